// The machine's own clocks as a backend's clock: the steady milliseconds and
// the local wall time. Sleep waits on the processor's timer alone; a backend
// that must answer signals or events meanwhile waits its own way.
#pragma once

#include "screen/time_source.h"

namespace korvan {

class MachineClock : public TimeSource {
 public:
  std::int64_t MonotonicMs() override;
  WallTime LocalTime() override;
  void Sleep(int ms) override;
};

}  // namespace korvan
