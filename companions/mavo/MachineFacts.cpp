/*
 * Fills a MachineFacts from /proc/cpuinfo, /proc/meminfo, sysconf, uname and $TERM. Each fact is
 * looked up on its own, and a source that fails leaves its fields at their defaults.
 */
#include "companions/mavo/MachineFacts.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace quorv::mavo {
namespace {

// The value after "key:" on the first line of a /proc file that starts with key.
std::string ProcValue(const char* file, std::string_view key) {
  // An unopenable file makes the first getline fail, so the result is "".
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(key)) continue;
    const std::size_t colon = line.find(':');
    // A matching line without a colon is skipped and the search goes on; a colon followed only by
    // blanks gives "".
    if (colon == std::string::npos) continue;
    const std::size_t from = line.find_first_not_of(" \t", colon + 1);
    return from == std::string::npos ? std::string() : line.substr(from);
  }
  return {};
}

// "16314372 kB" in bytes.
std::uint64_t KilobytesOf(const std::string& value) {
  // strtoull stops at the blank, so "16314372 kB" gives 16314372 * 1024 = 16705916928; an empty
  // value gives 0.
  return std::strtoull(value.c_str(), nullptr, 10) * 1024;
}

}  // namespace

MachineFacts GatherMachineFacts() {
  MachineFacts facts;
  facts.processor = ProcValue("/proc/cpuinfo", "model name");
  // When no "model name" line exists, a "Model" line is tried.
  if (facts.processor.empty()) facts.processor = ProcValue("/proc/cpuinfo", "Model");
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  // sysconf returns -1 on failure, which is kept as 0.
  facts.processors = online > 0 ? static_cast<int>(online) : 0;

  facts.memoryTotal = KilobytesOf(ProcValue("/proc/meminfo", "MemTotal"));
  facts.memoryFree = KilobytesOf(ProcValue("/proc/meminfo", "MemAvailable"));
  // Only the total has a sysconf fallback; memoryFree stays 0 without MemAvailable.
  if (facts.memoryTotal == 0) {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
      facts.memoryTotal = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
  }

  utsname names{};
  // When uname fails, system, machine and hostName stay empty.
  if (uname(&names) == 0) {
    facts.system = std::string(names.sysname) + " " + names.release;
    facts.machine = names.machine;
    facts.hostName = names.nodename;
  }
  if (const char* term = std::getenv("TERM")) facts.terminal = term;
  return facts;
}

}  // namespace quorv::mavo
