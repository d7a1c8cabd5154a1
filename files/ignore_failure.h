// A failed file step that loses nothing the user relies on is met in
// silence: a log line that cannot be appended, a leftover that cannot be
// removed, a file read from that does not close. Where a step's result is
// dropped on purpose, the call says so through this helper, with the
// reason, so that a reader can tell a deliberate silence from a forgotten
// check; every other failure is told to the user with its reason.
#pragma once

#include <string_view>

namespace korvan {

inline void IgnoreFailure(bool /*succeeded*/, std::string_view /*why*/) {}

}  // namespace korvan
