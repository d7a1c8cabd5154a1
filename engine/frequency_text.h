// The texts in which KORVAN writes and reads frequencies.
#pragma once

#include <string>
#include <string_view>

namespace korvan {

// "###.####": whole MHz right-aligned in three places, four decimals, rounded.
std::string FormatFrequency(double frequency);

// Plain decimal text: 15 significant digits, no blanks, exponent or trailing
// zeros, no point when whole (146.52, 409.6625, 146).
std::string FrequencyText(double frequency);

// The decimal number a text spells; reading stops at the first character that
// cannot continue it, and a text without a number is 0.
double NumericValue(std::string_view text);

}  // namespace korvan
