// Frequency <-> switch setting, the accept test and the two frequency texts.
#pragma once

#include <string>
#include <string_view>

#include "engine/band_plan.h"

namespace korvan {

// The switch setting that enters the frequency written in `text` (digits with
// at most one point): 15 positions; 13 DOWN positions when the whole MHz lie in
// no band; "" when no 13-bit code reaches it.
SwitchSequence EncodeFrequency(std::string_view text);

// The frequency a setting enters, or 0 when switches 14 and 15 name no band.
double DecodeSequence(std::string_view sequence);

// True inside 10.745-51.7, 143.745-184.7 or 409.6625-512.05 MHz, bounds included.
bool IsFrequencyAccepted(double frequency);

// "###.####": whole MHz right-aligned in three places, four decimals, rounded.
std::string FormatFrequency(double frequency);

// Plain decimal text: 15 significant digits, no blanks, exponent or trailing
// zeros, no point when whole (146.52, 409.6625, 146).
std::string FrequencyText(double frequency);

// The decimal number a text spells; reading stops at the first character that
// cannot continue it, and a text without a number is 0.
double NumericValue(std::string_view text);

}  // namespace korvan
