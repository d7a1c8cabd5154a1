// The machine's local wall-clock time, for the terminal backend and for the
// batch modes, which run without one.
#pragma once

#include "screen/backend.h"

namespace korvan {

WallTime LocalWallTime();

}  // namespace korvan
