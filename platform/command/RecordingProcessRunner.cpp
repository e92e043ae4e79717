#include "platform/command/OutputSink.h"
#include "platform/command/ProcessRunner.h"

namespace quorv {

std::string RecordingProcessRunner::Record::CommandText() const {
  if (kind == Kind::Shell) return "$SHELL in " + shellDirectory.string();
  std::string text = program.dosPath;
  for (const std::string& argument : program.arguments) text += " " + argument;
  return text;
}

void RecordingProcessRunner::SetStandIn(const std::string& dosFileName, StandIn standIn) {
  standIns_[dosFileName] = std::move(standIn);
}

int RecordingProcessRunner::Run(const ProgramLaunch& program, OutputSink& output,
                                OutputSink& errors, int) {
  records_.push_back(Record{Record::Kind::Program, program, {}});
  const std::string fileName = program.dosPath.substr(program.dosPath.find_last_of("\\:") + 1);
  if (const auto found = standIns_.find(fileName); found != standIns_.end())
    return found->second(program, output, errors);
  return 0;
}

std::vector<std::string> RecordingProcessRunner::RunInteractiveShell(
    const std::filesystem::path& directory,
    const std::vector<std::pair<std::string, std::string>>&) {
  records_.push_back(Record{Record::Kind::Shell, {}, directory});
  return shellFailure;
}

int RecordingProcessRunner::Replace(const ProgramLaunch& program) {
  records_.push_back(Record{Record::Kind::Replace, program, {}});
  throw ProgramReplaced{program.dosPath};
}

}  // namespace quorv
