#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command/CommandLine.h"
#include "platform/command/OutputSink.h"
#include "platform/command/ProcessRunner.h"
#include "platform/dos/Dos.h"

namespace quorv {

class Console;
class Printer;

// The command interpreter: our own, never /bin/sh, so a file name can never
// become a command. It knows the built-ins CLS, COPY, ERASE/DEL, VER,
// CHDIR/CD, MKDIR/MD, RMDIR/RD, ECHO, REM, CALL, EXIT and the drive change
// "C:", does "> file", ">> file" and "< file" (NUL, CON and PRN included),
// and runs .BAT files line by line. Any other word is a program found as DOS
// finds it (the given path, else the current directory, then the search path,
// which holds \QUORV; .COM, .EXE, .BAT in that order when no extension is
// typed); a native program runs as a child process in the host directory of
// the current DOS directory, with the DOS state (drives, current drive and
// directories) in its environment and its output going to the redirection or
// onto the active page at the cursor. Messages follow MS-DOS. Changes of the
// current drive and directory persist in the Dos given.
class CommandInterpreter {
 public:
  // The version line VER writes between two empty lines.
  static constexpr std::string_view kVersionLine = "Quorv DOS Version 6.22";

  CommandInterpreter(Console& console, dos::Dos& dos, ProcessRunner& runner);
  ~CommandInterpreter();
  CommandInterpreter(const CommandInterpreter&) = delete;
  CommandInterpreter& operator=(const CommandInterpreter&) = delete;

  // Runs one command line and waits for it. An empty line hands the terminal
  // to the user's $SHELL in the host directory of the current DOS directory
  // (the backend is suspended around it; /bin/sh when $SHELL cannot start);
  // "exit" there comes back. Failures show only as the interpreter's messages.
  void RunShell(std::string_view line);
  // After an empty line: true when no shell could be started (the page then
  // says why, "Cannot start a shell:" and a line for each shell tried).
  bool ShellFailed() const { return !shellFailure_.empty(); }
  // The error number of a failed write (61 for a full disk) that cut short the
  // redirected output of the last RunShell line, 0 when it was written whole;
  // a caller that reads the file back must not take a cut file for a whole one.
  int RedirectFailure() const { return redirectFailure_; }

  // Ends the caller and starts the program at a DOS path in its place, after
  // the terminal is restored. Returns never; throws DosError (53 when the
  // program is missing) when it cannot be started, with the terminal taken back.
  [[noreturn]] void RunProgram(std::string_view path);

  // Directories searched for programs after the current one (DOS paths).
  void SetSearchPath(std::vector<std::string> directories) { searchPath_ = std::move(directories); }
  const std::vector<std::string>& SearchPath() const { return searchPath_; }

  // The printer behind PRN; without one, the setting in force is used.
  void SetPrinter(Printer* printer) { printer_ = printer; }

  dos::Dos& DosState() { return dos_; }

 private:
  struct Io {
    OutputSink& out;  // standard output: redirectable
    OutputSink& err;  // the screen, whatever the redirection
    int input = -1;   // "< file", -1 for none
  };
  struct FoundProgram {
    std::string dosPath;
    std::filesystem::path host;
    bool isBatch = false;
  };
  // The state of one running batch file.
  struct Batch {
    std::vector<std::string> parameters;  // %0 (the name as typed) to %9
    bool echo = true;
    bool exit = false;  // EXIT, or control passed on to another batch file
    std::optional<std::pair<FoundProgram, std::vector<std::string>>> chain;
    int depth = 0;  // CALL nesting
  };

  void RunLine(std::string_view line, Io& parent, Batch* batch);
  void Execute(const CommandLine& command, Io& io, Batch* batch);
  // The file or device of a redirection. A file that is not appended to is
  // emptied in place, as a shell's ">" does, so that a program holding it open
  // goes on writing into the same file. The suite's own work files in the
  // install directory (the listing, the reports), which nothing else holds,
  // are replaced by new empty ones where nothing can tell the difference -
  // emptying in place waits for the file system's journal - but not while the
  // command reads an input file, which could be the same.
  std::unique_ptr<OutputSink> OpenOutput(const std::string& target, bool append, bool readsInput);
  bool IsInstallDirectoryFile(const std::string& target) const;
  Printer& ThePrinter();

  // Built-ins.
  void Cls();
  void Ver(Io& io);
  void ChangeDirectory(const CommandLine& command, Io& io);
  void ChangeDrive(char drive, Io& io);
  void MakeDirectory(const CommandLine& command, Io& io);
  void RemoveDirectory(const CommandLine& command, Io& io);
  void Erase(const CommandLine& command, Io& io);
  void Copy(const CommandLine& command, Io& io);
  void Echo(const CommandLine& command, Io& io, Batch* batch);

  // Programs.
  std::optional<FoundProgram> FindProgram(const std::string& word) const;
  void RunChild(const FoundProgram& program, const CommandLine& command, Io& io);
  void RunBatch(FoundProgram program, std::vector<std::string> parameters, Io& io, Batch* caller);
  ProgramLaunch LaunchOf(const FoundProgram& program, std::vector<std::string> arguments) const;
  std::filesystem::path CurrentHostDirectory() const;
  void InteractiveShell();

  // "Not ready reading drive A" and the other DOS texts for a failure.
  std::string Message(const DosError& error, std::string_view path, bool writing) const;
  bool Confirm(std::string_view question, Io& io);

  Console& console_;
  dos::Dos& dos_;
  ProcessRunner& runner_;
  int redirectFailure_ = 0;
  std::vector<std::string> shellFailure_;
  std::vector<std::string> searchPath_{"\\QUORV"};
  Printer* printer_ = nullptr;
  std::unique_ptr<Printer> ownPrinter_;
};

}  // namespace quorv
