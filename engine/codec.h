// Frequency <-> switch setting and the accept test; the frequency texts come
// along from frequency_text.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/band_plan.h"
#include "engine/frequency_text.h"

namespace korvan {

// The switch setting that enters the frequency written in `text` (digits with
// at most one point): 15 positions; 13 DOWN positions when the whole MHz lie in
// no band; "" when no 13-bit code reaches it.
SwitchSequence EncodeFrequency(std::string_view text);

// The channel code of `frequency` in `band`: Base - frequency x steps + 1/2,
// truncated toward zero, worked out on the exact value of the double with no
// rounding on the way. Codes outside 0..8191 mean the band cannot reach it.
std::int64_t ChannelCodeOf(const Band& band, double frequency);

// The frequency a setting enters, or 0 when switches 14 and 15 name no band.
double DecodeSequence(std::string_view sequence);

// True inside 10.745-51.7, 143.745-184.7 or 409.6625-512.05 MHz, bounds included.
bool IsFrequencyAccepted(double frequency);

}  // namespace korvan
