// The part of a backend that keeps time: its clocks and its waits.
#pragma once

#include <cstdint>

#include "pc/wall_time.h"

namespace korvan {

class TimeSource {
 public:
  virtual ~TimeSource() = default;

  virtual std::int64_t MonotonicMs() = 0;
  virtual WallTime LocalTime() = 0;
  // Let `ms` pass without burning the processor; a signal may end it sooner.
  virtual void Sleep(int /*ms*/) {}
};

}  // namespace korvan
