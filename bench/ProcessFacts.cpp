/*
 * Reads per-process numbers from Linux /proc. CpuTicksOfTree takes one snapshot of every
 * /proc/PID/stat through ReadStat, then walks parent links down from the given process and sums
 * user and system ticks. PeakMemoryKb scans one process's status file.
 */
#include "bench/ProcessFacts.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace quorv::bench {
namespace {

struct StatLine {
  pid_t parent = 0;
  long ticks = -1;
};

// Fields 4 (ppid), 14 (utime) and 15 (stime) of /proc/PID/stat; the command
// name in parentheses may hold spaces, so counting starts after its ")".
StatLine ReadStat(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(file, line)) return {};
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return {};
  // close + 2 skips ") ", so values[0] is field 3, values[1] is field 4, and values[11] and
  // values[12] are fields 14 and 15.
  std::istringstream fields(line.substr(close + 2));
  std::vector<std::string> values;
  for (std::string value; fields >> value && values.size() < 13;) values.push_back(value);
  if (values.size() < 13) return {};
  return {static_cast<pid_t>(std::stol(values[1])), std::stol(values[11]) + std::stol(values[12])};
}

}  // namespace

long CpuTicksOfTree(pid_t pid) {
  std::map<pid_t, StatLine> all;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t each = static_cast<pid_t>(std::stol(name));
    if (StatLine stat = ReadStat(each); stat.ticks >= 0) all[each] = stat;
  }
  // -1 when the process was not in the snapshot, for example because it had already ended.
  if (!all.contains(pid)) return -1;
  long ticks = 0;
  std::vector<pid_t> pending = {pid};
  while (!pending.empty()) {
    const pid_t here = pending.back();
    pending.pop_back();
    // Each popped process scans the whole snapshot for its children, so the cost is the tree size
    // times the process count.
    ticks += all[here].ticks;
    for (const auto& [each, stat] : all)
      if (stat.parent == here) pending.push_back(each);
  }
  return ticks;
}

// std::stol on the text after the label skips the spaces and stops at the " kB" unit; -1 when the
// file cannot be opened or has no VmHWM line.
long PeakMemoryKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  return -1;
}

}  // namespace quorv::bench
