// What a fuzz target does when an invariant fails: stop at once, so that
// libFuzzer keeps the input that broke it.
#pragma once

#include <cstdlib>

namespace korvan {

inline void FuzzCheck(bool invariantHolds) {
  if (!invariantHolds) std::abort();
}

}  // namespace korvan
