/*
 * Reads the file manager's EXECFILE.BAT and runs it line by line through a CommandInterpreter.
 * Before each line, RunExecFile tells TerminalHandOver whether that line's program gets the real
 * terminal, which is only the last line and only a native program. TerminalHandOver suspends the
 * backend, clears the screen and ignores SIGINT and SIGQUIT while that program runs.
 * AwaitKeyOnPage then waits for a key after the output.
 */
#include "companions/salvorn/BatchRunner.h"

#include <signal.h>
#include <unistd.h>

#include "platform/Console.h"
#include "platform/command/CommandLine.h"
#include "platform/command/OutputSink.h"
#include "platform/dos/ShortNames.h"

namespace quorv::salvorn {
namespace {

// The terminal itself as a program's standard output and errors.
class TerminalSink : public OutputSink {
 public:
  // Loops over partial writes and gives up silently on an error or a zero-byte write.
  void Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
      if (written <= 0) return;
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }
  int Descriptor() const override { return STDOUT_FILENO; }
};

// Ignores a signal for as long as it lives, as a shell does while its child runs.
class IgnoredSignal {
 public:
  explicit IgnoredSignal(int number) : number_(number) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // The previous disposition is kept in old_ so the destructor can restore it.
    sigaction(number_, &ignore, &old_);
  }
  ~IgnoredSignal() { sigaction(number_, &old_, nullptr); }
  IgnoredSignal(const IgnoredSignal&) = delete;
  IgnoredSignal& operator=(const IgnoredSignal&) = delete;

 private:
  int number_;
  struct sigaction old_ {};
};

}  // namespace

std::vector<std::string> ReadExecFile(dos::Dos& dos) {
  dos::DosFile file = dos.Open(kExecFile, dos::OpenMode::Input);
  std::vector<std::string> lines;
  while (!file.AtEnd()) {
    std::string line = file.ReadLine();
    // Text before the code-26 mark on its line is kept if not empty; later lines are ignored.
    if (const std::size_t end = line.find('\x1a'); end != std::string::npos) {
      line.resize(end);
      if (!line.empty()) lines.push_back(std::move(line));
      break;
    }
    lines.push_back(std::move(line));
  }
  file.Close();
  return lines;
}

bool StartsNativeProgram(const dos::Dos& dos, std::string_view line) {
  const std::string name = ParseCommandLine(line).name;
  // Keeps the part after the last backslash or colon: "C:\DOS\EDIT" gives "EDIT".
  const std::size_t cut = name.find_last_of("\\:");
  const std::string file = name.substr(cut == std::string::npos ? 0 : cut + 1);
  if (file.empty()) return false;
  if (const std::size_t dot = file.find('.'); dot != std::string::npos) {
    // "PROG.com" counts as native; "RUN.BAT" does not.
    const std::string extension = dos::ToUpperAscii(file.substr(dot + 1));
    return extension == "COM" || extension == "EXE";
  }
  // Without an extension DOS tries .COM, .EXE and .BAT, in that order.
  for (const char* extension : {".COM", ".EXE"}) {
    try {
      if (dos.Exists(name + extension)) return true;
    } catch (const DosError&) {
      // A path the Dos layer rejects counts as not native.
      return false;
    }
  }
  return false;
}

int TerminalHandOver::Run(const ProgramLaunch& program, OutputSink& output, OutputSink& errors,
                          int inputDescriptor) {
  // Passes through unchanged unless this program was chosen and its output has no descriptor of
  // its own.
  if (!giveTerminal_ || output.Descriptor() >= 0)
    return inner_.Run(program, output, errors, inputDescriptor);
  // Reset at once so that only one program gets the terminal.
  giveTerminal_ = false;
  backend_.Suspend();
  if (clearScreen_) clearScreen_();
  TerminalSink terminal;
  int status = 0;
  {
    // Scoped so both signals are restored before the status is looked at.
    const IgnoredSignal interrupt(SIGINT);
    const IgnoredSignal quit(SIGQUIT);
    status = inner_.Run(program, terminal, terminal,
                        inputDescriptor >= 0 ? inputDescriptor : STDIN_FILENO);
  }
  // On a negative status the backend is resumed and terminalUsed_ stays false.
  if (status < 0) {
    backend_.Resume();  // the interpreter's message about it goes on the page
    return status;
  }
  terminalUsed_ = true;
  return status;
}

void RunExecFile(CommandInterpreter& interpreter, TerminalHandOver& runner,
                 const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool last = i + 1 == lines.size();
    // Reset after every line, so only the last line can have the terminal.
    runner.GiveTerminalToNext(last && StartsNativeProgram(interpreter.DosState(), lines[i]));
    interpreter.RunShell(lines[i]);
    runner.GiveTerminalToNext(false);
  }
}

void AwaitKeyOnPage(Console& console) {
  Screen& screen = console.screen();
  screen.SetColor(7, 0);
  // Starts a fresh line if needed, then leaves one blank line before the prompt.
  if (screen.CursorColumn() != 1) screen.WriteLine();
  screen.WriteLine();
  screen.Write(kReturnPrompt);
  screen.ShowCursor(true);
  // Keys typed earlier are discarded; the loop waits until a key is actually read.
  console.FlushKeys();
  while (console.ReadKey().empty()) console.WaitForInput();
}

}  // namespace quorv::salvorn
