// A batch run as main starts it, on the in-memory files, with what it printed.
#pragma once

#include <string>
#include <vector>

#include "modes/batch_mode.h"

namespace korvan {

inline const WallTime kBatchToday{2026, 12, 22, 10, 30, 0, 0};

struct BatchOutcome {
  int status;
  std::string out;
  std::string err;
};

inline BatchOutcome RunBatch(const std::vector<std::string>& arguments, FileSystem& files,
                             ChannelMemory& memory) {
  KeptText out, err;
  BatchContext context{files, memory, kBatchToday, out, err};
  const int status = RunBatchCommand(ReadCommandLine(arguments), context);
  return {status, out.Text(), err.Text()};
}

}  // namespace korvan
