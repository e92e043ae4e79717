#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quorv {

class OutputSink;

// A native program to start, with everything it needs to see the same DOS.
struct ProgramLaunch {
  std::string dosPath;                 // "C:\QUORV\ZR.EXE" (the name a log shows)
  std::filesystem::path hostPath;      // the executable
  std::vector<std::string> arguments;  // after the program name
  std::filesystem::path workingDirectory;
  // Set on top of the interpreter's own environment (the DOS state).
  std::vector<std::pair<std::string, std::string>> environment;
};

// Starts the programs the interpreter runs. The host implementation forks and
// execs (never a shell); the recording one, for tests, only writes down what
// would have run.
class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;

  // Runs a program to its end. Its standard output goes to `output`, its errors
  // to `errors` (both may be the same sink); its input comes from
  // `inputDescriptor`, or from nothing when that is -1. Returns the exit status,
  // or -1 with errno set when the program could not be started.
  virtual int Run(const ProgramLaunch& program, OutputSink& output, OutputSink& errors,
                  int inputDescriptor) = 0;

  // The user's interactive shell ($SHELL, else the one of the user's account)
  // in a host directory; returns when it ends. A shell that cannot be started
  // makes way for /bin/sh, with a note on standard error. Returns why no shell
  // could be started at all, one line for each tried, or nothing when one ran.
  virtual std::vector<std::string> RunInteractiveShell(
      const std::filesystem::path& directory,
      const std::vector<std::pair<std::string, std::string>>& environment) = 0;

  // Replaces the process with the program. Returns only on failure, with the
  // errno value.
  virtual int Replace(const ProgramLaunch& program) = 0;
};

// Runs programs for real: posix_spawn/execve with the environment and working
// directory of the launch; output that goes to the screen comes through a pipe.
class HostProcessRunner : public ProcessRunner {
 public:
  int Run(const ProgramLaunch& program, OutputSink& output, OutputSink& errors,
          int inputDescriptor) override;
  std::vector<std::string> RunInteractiveShell(
      const std::filesystem::path& directory,
      const std::vector<std::pair<std::string, std::string>>& environment) override;
  int Replace(const ProgramLaunch& program) override;
};

// Thrown by the recording runner where the real one would have replaced the
// process: the test run ends there.
struct ProgramReplaced {
  std::string dosPath;
};

// For tests: records every program and shell instead of running it. A test may
// give a stand-in for a program (by its DOS file name, "ZR.EXE"), which then
// runs in-process with the launch and the sinks and returns the exit status.
class RecordingProcessRunner : public ProcessRunner {
 public:
  struct Record {
    enum class Kind { Program, Shell, Replace };
    Kind kind = Kind::Program;
    ProgramLaunch program;                 // Program and Replace
    std::filesystem::path shellDirectory;  // Shell
    // The command line as DOS would show it: program path and arguments.
    std::string CommandText() const;
  };
  using StandIn = std::function<int(const ProgramLaunch&, OutputSink& output, OutputSink& errors)>;

  void SetStandIn(const std::string& dosFileName, StandIn standIn);

  int Run(const ProgramLaunch& program, OutputSink& output, OutputSink& errors,
          int inputDescriptor) override;
  // Records the shell; answers `shellFailure` (nothing: a shell ran).
  std::vector<std::string> RunInteractiveShell(
      const std::filesystem::path& directory,
      const std::vector<std::pair<std::string, std::string>>& environment) override;
  std::vector<std::string> shellFailure;
  // Records the program and throws ProgramReplaced.
  int Replace(const ProgramLaunch& program) override;

  const std::vector<Record>& records() const { return records_; }

 private:
  std::vector<Record> records_;
  std::map<std::string, StandIn> standIns_;
};

}  // namespace quorv
