// SALVORN: the batch runner. The file manager writes \QUORV\EXECFILE.BAT (the
// drive, a CHDIR and the program to run) and hands over; salvorn runs it
// through the command interpreter, waits for a key so that the output can be
// read, and starts the file manager again with the DOS state the batch left.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "companions/salvorn/BatchRunner.h"
#include "companions/salvorn/LazyTerminal.h"
#include "companions/salvorn/PlainKeyWait.h"
#include "companions/salvorn/ZentrelPath.h"
#include "platform/Console.h"
#include "platform/LeavingMessage.h"
#include "platform/Screen.h"

namespace {

constexpr const char* kUsage =
    "Usage: salvorn\n"
    "Runs \\QUORV\\EXECFILE.BAT, as the file manager zentrel leaves it, then starts\n"
    "zentrel again: the one QUORV_ZENTREL names, else the one beside salvorn, else\n"
    "the first on PATH.\n";

quorv::dos::Dos OpenDos() {
  try {
    return quorv::dos::Dos::FromEnvironment();
  } catch (const quorv::DosError&) {
    // Started outside every drive: the install directory is still reachable.
    return quorv::dos::Dos(quorv::dos::LoadDriveMap());
  }
}

std::filesystem::path HostDirectoryOf(const quorv::dos::Dos& dos) {
  try {
    return dos.HostPath(dos.CurrentDirectory());
  } catch (const quorv::DosError&) {
  }
  const std::filesystem::path& root = dos.Drives().Root(dos.CurrentDrive());
  return root.empty() ? std::filesystem::path("/") : root;
}

// Home and erase the display: the screen as the program finds it.
void ClearTerminal() {
  constexpr std::string_view kClear = "\x1b[H\x1b[2J";
  if (isatty(STDOUT_FILENO) && write(STDOUT_FILENO, kClear.data(), kClear.size()) < 0) {
    // Nothing to do: the program then starts below what was there.
  }
}

// Runs the batch file and waits for the key.
void RunBatch(quorv::dos::Dos& dos, quorv::salvorn::LazyTerminal& terminal) {
  quorv::Screen screen;
  quorv::Console console(screen, terminal);
  quorv::HostProcessRunner host;
  quorv::salvorn::TerminalHandOver runner(host, terminal, ClearTerminal);
  quorv::CommandInterpreter interpreter(console, dos, runner);
  screen.SetColor(7, 0);
  screen.ClearScreen();
  try {
    quorv::salvorn::RunExecFile(interpreter, runner, quorv::salvorn::ReadExecFile(dos));
  } catch (const quorv::DosError&) {
    screen.WriteLine("Batch file missing");
  }
  if (runner.TerminalUsed()) {
    quorv::salvorn::AwaitKeyOnTerminal(quorv::salvorn::kReturnPrompt);
  } else {
    quorv::salvorn::AwaitKeyOnPage(console);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    if (std::strcmp(argv[1], "--version") == 0) {
      std::puts("salvorn " QUORV_VERSION);
      return 0;
    }
    std::fputs(kUsage, std::strcmp(argv[1], "--help") == 0 ? stdout : stderr);
    return std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
  }
  quorv::dos::Dos dos = OpenDos();
  {
    quorv::salvorn::LazyTerminal terminal;
    try {
      RunBatch(dos, terminal);
    } catch (const std::runtime_error& error) {
      terminal.Close();
      std::fprintf(stderr, "salvorn: %s\n", error.what());
    }
  }  // the terminal is given back before the file manager takes it

  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::optional<std::filesystem::path> zentrel =
      quorv::salvorn::FindZentrel(std::getenv("QUORV_ZENTREL"), self, std::getenv("PATH"));
  if (!zentrel) {
    quorv::WriteLeavingMessage(
        "salvorn: cannot find zentrel to return to; set QUORV_ZENTREL to its path.");
    return 1;
  }
  quorv::HostProcessRunner host;
  const quorv::ProgramLaunch launch{
      "zentrel", *zentrel, {}, HostDirectoryOf(dos), dos.ChildEnvironment()};
  const int failure = host.Replace(launch);
  quorv::WriteLeavingMessage("salvorn: cannot start " + zentrel->string() + ": " +
                             std::strerror(failure));
  return 1;
}
