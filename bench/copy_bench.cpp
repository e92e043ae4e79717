// copy-bench: one COPY command line run through the command interpreter, for
// timing against cp side by side (hyperfine, /usr/bin/time).
//
//   copy-bench HOST_DIR "COPY C:\BIG.DAT C:\OUT"
//
// Drive C: is HOST_DIR (the install directory is not needed). What the
// interpreter writes goes to standard output; the exit status is 0 when it
// reported one file copied.
#include <cstdio>
#include <string>

#include "platform/Backend.h"
#include "platform/Console.h"
#include "platform/command/CommandInterpreter.h"
#include "platform/command/ProcessRunner.h"
#include "platform/dos/Dos.h"

namespace {

using namespace quorv;

// A screen nobody looks at: no input, no time passing, no sound.
class NoTerminal : public Backend {
 public:
  void Present(const Page&, int, int, int) override {}
  std::optional<InputEvent> Wait(double) override { return std::nullopt; }
  void Pause(double) override {}
  double Monotonic() override { return 0; }
  LocalClock Now() override { return {}; }
  bool HasMouse() override { return false; }
  void Sound(int, double) override {}
  void Suspend() override {}
  void Resume() override {}
};

std::string PageLines(const Page& page) {
  std::string text;
  for (int row = 1; row <= kRows; ++row) {
    std::string line;
    for (int column = 1; column <= kColumns; ++column)
      line += static_cast<char>(page.at(row, column).ch);
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) text += line + "\n";
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: copy-bench HOST_DIR \"COPY C:\\SOURCE C:\\TARGET\"\n");
    return 2;
  }
  dos::DriveMap drives;
  drives.Root('C') = argv[1];
  dos::Dos dos(drives);
  NoTerminal terminal;
  Screen screen;
  Console console(screen, terminal);
  RecordingProcessRunner runner;  // COPY is a built-in: nothing is started
  CommandInterpreter interpreter(console, dos, runner);

  interpreter.RunShell(argv[2]);
  const std::string shown = PageLines(screen.page(screen.ActivePage()));
  std::fputs(shown.c_str(), stdout);
  return shown.find("        1 File(s) copied") != std::string::npos ? 0 : 1;
}
