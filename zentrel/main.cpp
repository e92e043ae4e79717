// zentrel: the two-pane file manager.
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "platform/Console.h"
#include "platform/LeavingMessage.h"
#include "platform/ShownText.h"
#include "platform/command/CommandInterpreter.h"
#include "platform/command/ProcessRunner.h"
#include "platform/dos/Dos.h"
#include "platform/terminal/TerminalBackend.h"
#include "zentrel/Program.h"
#include "zentrel/shell/DosLink.h"

namespace {

constexpr const char* kUsage =
    "Usage: zentrel\n"
    "A two-pane file manager for the text screen. It takes no arguments.\n"
    "Drives A: to E: map to host directories (QUORV_DRIVE_A .. QUORV_DRIVE_E,\n"
    "or ~/.config/quorv/drives.conf); run preva once to install the suite.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    if (std::strcmp(argv[1], "--version") == 0) {
      std::puts("zentrel " QUORV_VERSION);
      return 0;
    }
    std::fputs(kUsage, std::strcmp(argv[1], "--help") == 0 ? stdout : stderr);
    return std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
  }
  std::optional<quorv::dos::Dos> dos;
  try {
    dos.emplace(quorv::dos::Dos::FromEnvironment());
  } catch (const quorv::DosError& e) {
    std::fprintf(stderr, "zentrel: %s\n", quorv::ShownText(e.what()).c_str());
    return 1;
  }
  int status = 0;
  std::string leavingMessage;
  try {
    quorv::TerminalBackend backend;
    quorv::Screen screen;
    quorv::Console console(screen, backend);
    quorv::HostProcessRunner runner;
    quorv::CommandInterpreter interpreter(console, *dos, runner);
    quorv::zentrel::DosLink link(screen, *dos, interpreter);
    quorv::zentrel::Zentrel z{console, screen, link};
    status = quorv::zentrel::Run(z);
    leavingMessage = z.leavingMessage;
  } catch (const std::exception& e) {
    // No usable terminal, or it went away: the backend is gone by now, so the
    // terminal (if any) is back to normal.
    std::fprintf(stderr, "zentrel: %s\n", quorv::ShownText(e.what()).c_str());
    return 1;
  }
  // The terminal is given back by now, so the reason for leaving stays readable.
  if (!leavingMessage.empty()) quorv::WriteLeavingMessage(leavingMessage);
  return status;
}
