/*
 * ZentrelWorld sets up a temporary tree holding a drive C directory and an install directory, then
 * runs the preva installer into that install directory before any test starts. File writes test
 * files under drive C. Start runs zentrel in a tmux session through a shell script, with
 * Environment pointing the program at these directories and at a printer file. The script saves
 * the stty modes from before and after the run, the exit status and the final directory as files
 * in the top directory, which Read returns, and then prints DONE.
 */
#include "tests/zentrel/e2e/ZentrelSession.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace quorv::e2e {

namespace fs = std::filesystem;

namespace {

// The script takes the program as $1, the top directory as $2 and the start directory as $3.
// Because of trap : INT, Ctrl+C ends only the program and not this shell, so the lines after it
// still run. The final sleep keeps the pane alive so it can still be captured.
const char* const kRecordingShell = R"(trap : INT
cd "$3" || exit 1
stty -g > "$2/before"
"$1"
echo $? > "$2/status"
stty -g > "$2/after"
pwd > "$2/where"
echo DONE
sleep 30)";

}  // namespace

ZentrelWorld::ZentrelWorld()
    : top_("zentrel-e2e"), c_(top_.path() / "c"), install_(top_.path() / "quorv") {
  fs::create_directories(c_);
  // The installer takes its target from QUORV_HOME, which preva inherits.
  setenv("QUORV_HOME", install_.c_str(), 1);
  RunProcess({std::string(QUORV_BIN) + "/preva", "--from", QUORV_BIN});
  if (!fs::exists(install_ / "ZR.EXE")) throw std::runtime_error("preva did not install ZR.EXE");
}

void ZentrelWorld::File(const std::string& relative, const std::string& contents) {
  const fs::path path = c_ / relative;
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << contents;
}

std::unique_ptr<TmuxSession> ZentrelWorld::Start(
    const std::string& start, const std::vector<std::pair<std::string, std::string>>& environment) {
  TmuxSession::Options options;
  // The "sh" entry becomes $0, so the three values after it are $1, $2 and $3.
  options.command = {"/bin/sh",
                     "-c",
                     kRecordingShell,
                     "sh",
                     std::string(QUORV_BIN) + "/zentrel",
                     top_.path().string(),
                     (c_ / start).string()};
  options.environment = Environment();
  // Entries passed in by the caller are added after the defaults.
  options.environment.insert(options.environment.end(), environment.begin(), environment.end());
  return std::make_unique<TmuxSession>(options);
}

std::vector<std::pair<std::string, std::string>> ZentrelWorld::Environment() const {
  return {{"LC_ALL", "C.UTF-8"},
          {"QUORV_HOME", install_.string()},
          {"QUORV_DRIVE_C", c_.string()},
          {"XDG_CONFIG_HOME", (top_.path() / "config").string()},
          {"QUORV_PRINTER", "file:" + (top_.path() / "printer.txt").string()}};
}

std::string ZentrelWorld::Read(const std::string& name) const {
  return top_.Read(name);
}

}  // namespace quorv::e2e
