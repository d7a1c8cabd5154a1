/*
 * Construction and destruction touch no terminal state here; only the members are set up and
 * released.
 */
#include "screen/line_mode_backend.h"

namespace korvan {

LineModeBackend::LineModeBackend() = default;
LineModeBackend::~LineModeBackend() = default;

}  // namespace korvan
