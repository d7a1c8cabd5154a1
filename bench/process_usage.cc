#include "bench/process_usage.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace korvan {
namespace {

std::string ProcFile(pid_t pid, const char* name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// utime and stime are fields 14 and 15 of /proc/PID/stat. The command name
// in field 2 may hold blanks and parentheses, so counting starts after the
// last ")".
std::optional<double> CpuSeconds(pid_t pid) {
  const std::string stat = ProcFile(pid, "stat");
  const std::size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(nameEnd + 1));
  std::string skipped;
  for (int field = 3; field < 14; ++field) fields >> skipped;
  long long userTicks = 0, systemTicks = 0;
  if (!(fields >> userTicks >> systemTicks)) return std::nullopt;
  return static_cast<double>(userTicks + systemTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The number after the colon of each line of /proc/PID/status that holds
// `field`, added up.
long StatusSum(const std::string& status, std::string_view field) {
  std::istringstream lines(status);
  long total = 0;
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find(field) == std::string::npos) continue;
    total += std::stol(line.substr(line.find(':') + 1));
  }
  return total;
}

// "syscw" of /proc/PID/io, which a parent may read of its child.
long WriteCalls(pid_t pid) {
  std::istringstream io(ProcFile(pid, "io"));
  std::string line;
  while (std::getline(io, line)) {
    if (line.rfind("syscw:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

}  // namespace

std::optional<ProcessUsage> ReadProcessUsage(pid_t pid) {
  const std::optional<double> cpu = CpuSeconds(pid);
  if (!cpu) return std::nullopt;
  const std::string status = ProcFile(pid, "status");
  constexpr double kKbPerMb = 1024;
  return ProcessUsage{*cpu, StatusSum(status, "ctxt_switches:"),
                      static_cast<double>(StatusSum(status, "VmRSS:")) / kKbPerMb, WriteCalls(pid)};
}

}  // namespace korvan
