// Bursts of terminal input for robustness tests: random bytes mixed with
// pieces of real escape sequences, mouse reports, UTF-8 and typing, turned
// into keys and clicks by the real KeyDecoder on a fake clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/input_event.h"

namespace korvan::testing {

// About `byteCount` bytes, the same for the same seed.
std::string KeyBurstBytes(std::uint32_t seed, std::size_t byteCount);

// The keys and clicks a terminal would hand the program for `bytes`. Bytes
// arrive in clumps with pauses between them, some long enough for an
// unfinished sequence to settle, as a fast typist or a paste would send them.
// The interrupt and suspend signals are left out: they are not keys.
std::vector<InputEvent> DecodedInput(const std::string& bytes, bool utf8, std::uint32_t seed);

}  // namespace korvan::testing
