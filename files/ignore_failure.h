// KORVAN meets most failed file steps in silence: the step has no effect and
// the work goes on, as the user expects of a scanner tool whose files are
// only its notes. Where a step's result is dropped on purpose, the call says
// so through this helper, with the reason, so that a reader can tell a
// deliberate silence from a forgotten check.
#pragma once

#include <string_view>

namespace korvan {

inline void IgnoreFailure(bool /*succeeded*/, std::string_view /*why*/) {}

}  // namespace korvan
