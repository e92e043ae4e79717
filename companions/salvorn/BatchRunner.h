#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Backend.h"
#include "platform/command/CommandInterpreter.h"
#include "platform/command/ProcessRunner.h"
#include "platform/dos/Dos.h"

namespace quorv {
class Console;
}

// SALVORN, the batch runner: runs the batch file the file manager leaves in
// \QUORV\EXECFILE.BAT, lets its output be read and starts the file manager again.
namespace quorv::salvorn {

inline constexpr std::string_view kExecFile = "\\QUORV\\EXECFILE.BAT";
inline constexpr std::string_view kReturnPrompt = "Press any key to return to Zentrel . . .";

// The command lines of EXECFILE.BAT, up to its end-of-file mark (code 26).
// Throws DosError when the file cannot be read.
std::vector<std::string> ReadExecFile(dos::Dos& dos);

// Whether a command line starts a native program (a .COM or .EXE file, as the
// interpreter finds it) rather than a batch file or a built-in.
bool StartsNativeProgram(const dos::Dos& dos, std::string_view line);

// Runs programs through another runner, but hands the terminal itself (input,
// output and errors) to the one program it is told to, when that program's
// output would go to the screen: the program the user chose to run gets the
// terminal as it would from a command prompt. The backend is suspended for it
// and stays so afterwards, with the program's output left in view; salvorn's
// own interrupt and quit keys are ignored while it runs. clearScreen, when
// given, clears the terminal first, as the file manager cleared the screen for
// the program.
class TerminalHandOver : public ProcessRunner {
 public:
  TerminalHandOver(ProcessRunner& inner, Backend& backend,
                   std::function<void()> clearScreen = nullptr)
      : inner_(inner), backend_(backend), clearScreen_(std::move(clearScreen)) {}

  void GiveTerminalToNext(bool give) { giveTerminal_ = give; }
  // True once a program ran on the terminal (the backend is suspended then).
  bool TerminalUsed() const { return terminalUsed_; }

  int Run(const ProgramLaunch& program, OutputSink& output, OutputSink& errors,
          int inputDescriptor) override;
  std::vector<std::string> RunInteractiveShell(
      const std::filesystem::path& directory,
      const std::vector<std::pair<std::string, std::string>>& environment) override {
    return inner_.RunInteractiveShell(directory, environment);
  }
  int Replace(const ProgramLaunch& program) override { return inner_.Replace(program); }

 private:
  ProcessRunner& inner_;
  Backend& backend_;
  std::function<void()> clearScreen_;
  bool giveTerminal_ = false;
  bool terminalUsed_ = false;
};

// Runs the lines one by one, each as a command line of its own (never as a
// batch file of its own, so nothing in a name is taken for a parameter). The
// program on the last line gets the terminal when it is a native program.
void RunExecFile(CommandInterpreter& interpreter, TerminalHandOver& runner,
                 const std::vector<std::string>& lines);

// Writes the prompt below the output on the active page and waits for a key
// (keys typed before the prompt do not count).
void AwaitKeyOnPage(Console& console);

}  // namespace quorv::salvorn
