#pragma once

#include <cstdint>
#include <string>

namespace quorv::mavo {

// What MAVO reports about the machine it runs on.
struct MachineFacts {
  std::string processor;          // model name as the system gives it, "" when unknown
  int processors = 0;             // online processors
  std::uint64_t memoryTotal = 0;  // bytes
  std::uint64_t memoryFree = 0;   // bytes available for programs
  std::string system;             // "Linux 6.1.0-18-amd64"
  std::string machine;            // "x86_64"
  std::string hostName;
  std::string terminal;  // $TERM, "" when not set
};

// Asks the running system (uname, /proc/cpuinfo, /proc/meminfo, sysconf, the
// environment). Facts that cannot be found stay empty or 0.
MachineFacts GatherMachineFacts();

}  // namespace quorv::mavo
