// SALVORN: the batch runner. The file manager writes \QUORV\EXECFILE.BAT (the
// drive, a CHDIR and the program to run) and hands over; salvorn runs it
// through the command interpreter, waits for a key so that the output can be
// read, and starts the file manager again with the DOS state the batch left.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "companions/salvorn/BatchRunner.h"
#include "companions/salvorn/LazyTerminal.h"
#include "companions/salvorn/PlainKeyWait.h"
#include "companions/salvorn/ZentrelPath.h"
#include "platform/Console.h"
#include "platform/LeavingMessage.h"
#include "platform/Screen.h"
#include "platform/ShownText.h"
#include "platform/dos/StartingDos.h"

namespace {

constexpr const char* kUsage =
    "Usage: salvorn\n"
    "Runs \\QUORV\\EXECFILE.BAT, as the file manager zentrel leaves it, then starts\n"
    "zentrel again: the one QUORV_ZENTREL names, else the one beside salvorn, else\n"
    "the first on PATH.\n";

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
  quorv::dos::Dos dos = quorv::dos::StartingDos();
  {
    quorv::salvorn::LazyTerminal terminal;
    try {
      RunBatch(dos, terminal);
    } catch (const std::runtime_error& error) {
      terminal.Close();
      std::fprintf(stderr, "salvorn: %s\n", quorv::ShownText(error.what()).c_str());
    }
  }  // the terminal is given back before the file manager takes it

  quorv::WriteLeavingMessage(quorv::salvorn::ReturnToZentrel(dos, "salvorn"));
  return 1;
}
