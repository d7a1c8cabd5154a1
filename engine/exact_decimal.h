// Exact conversions between decimal digits and doubles, done with whole-number
// arithmetic so that they give the same result on every platform, whatever
// its C++ library offers and whatever locale is set. They are exact within
// the reach of 64- and 128-bit arithmetic, which every frequency lies in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvan {

// digits x 10^exponent as the nearest double, for up to 15 significant
// digits and a power of ten within 10^-22 to 10^22, where one correctly
// rounded multiplication or division of exact values gives it; none beyond.
// `digits` holds only 0-9 (leading and trailing zeros allowed, "" is 0).
std::optional<double> DecimalToDouble(std::string_view digits, std::int64_t exponent);

// A positive value as d.ddd x 10^exponent.
struct SignificantDigits {
  std::string digits;
  int exponent = 0;
};

// A finite value above 0 rounded to `count` significant digits (1 to 17), by
// its exact binary value, a tie going to the even digit. Values that need
// more than 128 bits for it (below 10^-8 or from 10^15 on, for 15 digits)
// take the C library's rounding.
SignificantDigits RoundToSignificantDigits(double value, int count);

// A finite value from 0 up to 10^14, times 10^places (0 to 4), rounded to a
// whole number by its exact binary value, a tie going to the even one.
std::uint64_t RoundScaled(double value, int places);

}  // namespace korvan
