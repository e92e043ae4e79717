#pragma once

#include <sys/types.h>

// What /proc tells about a running program.
namespace quorv::bench {

// CPU time (user + system) in clock ticks of a process and all its
// descendants; -1 when the process is gone.
long CpuTicksOfTree(pid_t pid);
// The peak resident memory (VmHWM) of one process in KiB; -1 when unknown.
long PeakMemoryKb(pid_t pid);

}  // namespace quorv::bench
