// Exact conversions between decimal digits and doubles, done with whole-number
// arithmetic so that they give the same result on every platform, whatever
// its C++ library offers and whatever locale is set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvan {

// digits x 10^exponent as the nearest double, a tie going to the even one;
// too large a value is infinity, too small a one 0. `digits` holds only 0-9
// (leading zeros allowed, "" is 0).
double DecimalToDouble(std::string_view digits, std::int64_t exponent);

// A positive value as d.ddd x 10^exponent.
struct SignificantDigits {
  std::string digits;
  int exponent = 0;
};

// A finite value above 0 rounded to `count` significant digits (1 to 17), by
// its exact binary value, a tie going to the even digit.
SignificantDigits RoundToSignificantDigits(double value, int count);

// A finite value from 0 up to 10^14, times 10^places (0 to 4), rounded to a
// whole number by its exact binary value, a tie going to the even one.
std::uint64_t RoundScaled(double value, int places);

}  // namespace korvan
