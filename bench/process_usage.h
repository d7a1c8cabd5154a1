// What the kernel has counted for a running process: the CPU time of all its
// threads, how often its main thread was woken, how many writes it made and
// the memory it holds.
#pragma once

#include <sys/types.h>

#include <optional>

namespace korvan {

struct ProcessUsage {
  double cpuSeconds = 0;     // user + system time, in clock ticks turned into seconds
  long contextSwitches = 0;  // of the main thread, voluntary and not
  double residentMb = 0;     // pages in memory now (VmRSS)
  long writeCalls = 0;       // write system calls of all its threads
};

// nullopt once the process has gone.
std::optional<ProcessUsage> ReadProcessUsage(pid_t pid);

}  // namespace korvan
