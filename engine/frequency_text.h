// The texts in which KORVAN writes and reads frequencies, and the picture of
// the channel and switch numbers beside them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvan {

// "###.####": whole MHz right-aligned in three places, four decimals, rounded.
std::string FormatFrequency(double frequency);

// "##": a channel or switch number right-aligned in two columns.
std::string FormatTwoColumns(int number);

// Plain decimal text: 15 significant digits, no blanks, exponent or trailing
// zeros, no point when whole (146.52, 409.6625, 146).
std::string FrequencyText(double frequency);

// '0' to '9', the only digits KORVAN's texts are written in.
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal number a text spells; reading stops at the first character that
// cannot continue it, and a text without a number is 0. A number beyond the
// exact conversion (more than 15 significant digits, or a power of ten
// beyond 10^22 either side), which no frequency needs, is not a number: NaN,
// which every range and band refuses.
double NumericValue(std::string_view text);

// The number a frequency field spells in full: digits with at most one point
// and at least one digit, of any number, correctly rounded (the value a tool
// printed a double as with 17 digits is that double again); none for any
// other text.
std::optional<double> DecimalValue(std::string_view text);

}  // namespace korvan
