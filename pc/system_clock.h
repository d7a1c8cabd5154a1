// The machine's clocks as the backends hand them to the console: a steady
// count of milliseconds and the local wall-clock time.
#pragma once

#include <cstdint>

#include "pc/wall_time.h"

namespace korvan {

std::int64_t SteadyMilliseconds();
WallTime LocalWallTime();

}  // namespace korvan
