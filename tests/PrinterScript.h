#pragma once

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/TempDir.h"

namespace quorv::testing {

// Shell scripts to stand in as printer commands, in a directory of their own.
// Each notes its process id in the file "pids" when it starts, so that a test
// can check afterwards that the command was ended.
class PrinterScripts {
 public:
  // A script that never reads its input.
  static constexpr const char* kStuck = "exec sleep 60\n";

  // Writes the script and returns its path.
  std::filesystem::path Make(const std::string& name, const std::string& body) const {
    const auto file = dir_.path() / name;
    std::ofstream(file) << "#!/bin/sh\necho $$ >> '" << PidFile().string() << "'\n" << body;
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    return file;
  }
  std::filesystem::path PidFile() const { return dir_.path() / "pids"; }
  const std::filesystem::path& Dir() const { return dir_.path(); }

  // The process ids noted so far, waiting up to 5 seconds for `count` of them.
  std::vector<pid_t> Pids(std::size_t count = 1) const {
    std::vector<pid_t> pids;
    for (const auto end = Clock::now() + std::chrono::seconds(5); Clock::now() < end;) {
      pids.clear();
      std::ifstream in(PidFile());
      for (pid_t pid = 0; in >> pid;) pids.push_back(pid);
      if (pids.size() >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return pids;
  }

  // Whether every noted process has ended (gone, or dead and not yet reaped
  // by its parent), looking for up to 3 seconds. False when none was noted.
  bool AllEnded() const {
    const std::vector<pid_t> pids = Pids();
    for (const pid_t pid : pids)
      if (!Ended(pid)) return false;
    return !pids.empty();
  }

  static bool Ended(pid_t pid) {
    for (const auto end = Clock::now() + std::chrono::seconds(3); Clock::now() < end;) {
      if (kill(pid, 0) != 0 && errno == ESRCH) return true;
      std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
      const std::string text((std::istreambuf_iterator<char>(stat)),
                             std::istreambuf_iterator<char>());
      if (const auto close = text.rfind(") "); close != std::string::npos && text[close + 2] == 'Z')
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

 private:
  using Clock = std::chrono::steady_clock;
  TempDir dir_{"quorv-printer"};
};

}  // namespace quorv::testing
