#include "engine/exact_decimal.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/big_natural.h"

namespace korvan {
namespace {

constexpr int kMantissaBits = 53;
constexpr int kLowestExponent = -1074;  // the last place of the smallest subnormal
// Beyond 10^309 a value is above the largest double; below 10^-325 it is below
// half the smallest subnormal and rounds to 0.
constexpr std::int64_t kInfiniteFrom = 309;
constexpr std::int64_t kZeroBelow = -325;
// Every value halfway between two doubles has at most 767 significant digits,
// so the digits after the first 800 can only tell whether anything follows.
constexpr std::size_t kKeptDigits = 800;
// Up to 15 digits and 10^22 both convert exactly, so one correctly rounded
// multiplication or division gives the answer.
constexpr std::size_t kFastDigits = 15;
constexpr int kFastExponent = 22;

double ExactPowerOfTen(int exponent) {
  double power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

__extension__ using Wide = unsigned __int128;
constexpr int kWideBits = 128;

Wide PowerOfTenWide(int exponent) {
  Wide power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

std::uint64_t PowerOfTen(int exponent) {
  return static_cast<std::uint64_t>(PowerOfTenWide(exponent));
}

// Whether the remainder left by a division by `divisor` calls for rounding the
// quotient up: above half, or exactly half with an odd quotient.
bool RoundsUp(BigNatural remainder, const BigNatural& divisor, std::uint64_t quotient) {
  remainder.ShiftLeft(1);
  const int half = Compare(remainder, divisor);
  return half > 0 || (half == 0 && (quotient & 1) != 0);
}

// numerator / denominator, both whole, as the nearest double.
double NearestDouble(const BigNatural& numerator, const BigNatural& denominator) {
  // The quotient of numerator / (denominator x 2^shift) is wanted with 53
  // bits, or fewer when the value is subnormal.
  int shift = std::max(numerator.BitLength() - denominator.BitLength() - kMantissaBits,
                       kLowestExponent);
  for (;;) {
    BigNatural remainder = numerator;
    BigNatural divisor = denominator;
    if (shift < 0) {
      remainder.ShiftLeft(-shift);
    } else {
      divisor.ShiftLeft(shift);
    }
    std::uint64_t quotient = remainder.DivideKeepRemainder(divisor);
    if (quotient >> kMantissaBits != 0) {
      ++shift;
      continue;
    }
    if (quotient >> (kMantissaBits - 1) == 0 && shift > kLowestExponent) {
      --shift;
      continue;
    }
    if (RoundsUp(remainder, divisor, quotient)) ++quotient;
    return std::ldexp(static_cast<double>(quotient), shift);
  }
}

// A whole quotient and whether what it leaves calls for rounding it up.
struct Quotient {
  std::uint64_t value = 0;
  bool roundsUp = false;
};

// mantissa x 2^shift x 10^scale, cut to a whole number.
Quotient ScaledDown(std::uint64_t mantissa, int shift, int scale) {
  if (scale >= 0 && scale <= kFastExponent && shift < 0 && shift > -kWideBits) {
    // Every frequency lands here: the product fits 128 bits, and the binary
    // point is a shift.
    const Wide product = static_cast<Wide>(mantissa) * PowerOfTenWide(scale);
    const Wide rest = product & ((Wide{1} << -shift) - 1);
    const Wide half = Wide{1} << (-shift - 1);
    const auto quotient = static_cast<std::uint64_t>(product >> -shift);
    return {quotient, rest > half || (rest == half && (quotient & 1) != 0)};
  }
  BigNatural remainder(mantissa);
  BigNatural divisor(1);
  if (shift >= 0) {
    remainder.ShiftLeft(shift);
  } else {
    divisor.ShiftLeft(-shift);
  }
  if (scale >= 0) {
    remainder.MultiplyByPowerOfTen(scale);
  } else {
    divisor.MultiplyByPowerOfTen(-scale);
  }
  const std::uint64_t quotient = remainder.DivideKeepRemainder(divisor);
  return {quotient, RoundsUp(remainder, divisor, quotient)};
}

// A finite value as mantissa x 2^shift exactly, the mantissa of 53 bits;
// the value lies in [2^(binaryExponent - 1), 2^binaryExponent).
struct Binary {
  std::uint64_t mantissa = 0;
  int shift = 0;
  int binaryExponent = 0;
};

Binary BinaryParts(double value) {
  int binaryExponent = 0;
  const double fraction = std::frexp(value, &binaryExponent);
  return {static_cast<std::uint64_t>(std::ldexp(fraction, kMantissaBits)),
          binaryExponent - kMantissaBits, binaryExponent};
}

}  // namespace

double DecimalToDouble(std::string_view digits, std::int64_t exponent) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return 0;
  digits.remove_prefix(first);
  const std::size_t last = digits.find_last_not_of('0');
  exponent += static_cast<std::int64_t>(digits.size() - 1 - last);
  digits = digits.substr(0, last + 1);

  // digits x 10^exponent lies in [10^magnitude, 10^(magnitude + 1)).
  const std::int64_t magnitude = exponent + static_cast<std::int64_t>(digits.size()) - 1;
  if (magnitude >= kInfiniteFrom) return std::numeric_limits<double>::infinity();
  if (magnitude < kZeroBelow) return 0;

  if (digits.size() <= kFastDigits && exponent >= -kFastExponent && exponent <= kFastExponent) {
    double whole = 0;
    for (char c : digits) whole = whole * 10 + (c - '0');
    const int places = static_cast<int>(exponent);
    return places >= 0 ? whole * ExactPowerOfTen(places) : whole / ExactPowerOfTen(-places);
  }

  std::string kept(digits.substr(0, std::min(digits.size(), kKeptDigits)));
  if (kept.size() < digits.size()) {
    // The dropped digits end in a non-zero one: a 1 in their place keeps the
    // value on the same side of every halfway point.
    exponent += static_cast<std::int64_t>(digits.size() - kept.size()) - 1;
    kept += '1';
  }
  BigNatural numerator = BigNatural::FromDigits(kept);
  BigNatural denominator(1);
  if (exponent >= 0) {
    numerator.MultiplyByPowerOfTen(static_cast<int>(exponent));
  } else {
    denominator.MultiplyByPowerOfTen(static_cast<int>(-exponent));
  }
  return NearestDouble(numerator, denominator);
}

SignificantDigits RoundToSignificantDigits(double value, int count) {
  const auto [mantissa, shift, binaryExponent] = BinaryParts(value);

  const std::uint64_t lowest = PowerOfTen(count - 1);
  // A first guess from the binary exponent (log10 2 is about 78913 / 2^18),
  // which the loop corrects by a step or so.
  constexpr int kLog10Of2Times2To18 = 78913;
  int exponent = ((binaryExponent - 1) * kLog10Of2Times2To18) >> 18;
  for (;;) {
    // value x 10^(count - 1 - exponent) should have exactly `count` digits.
    Quotient scaled = ScaledDown(mantissa, shift, count - 1 - exponent);
    if (scaled.value >= lowest * 10) {
      ++exponent;
      continue;
    }
    if (scaled.value < lowest) {
      --exponent;
      continue;
    }
    if (scaled.roundsUp) ++scaled.value;
    if (scaled.value == lowest * 10) {  // 9.99... rounded up into a new place
      scaled.value = lowest;
      ++exponent;
    }
    return {std::to_string(scaled.value), exponent};
  }
}

std::uint64_t RoundScaled(double value, int places) {
  const Binary binary = BinaryParts(value);
  const Quotient scaled = ScaledDown(binary.mantissa, binary.shift, places);
  return scaled.value + (scaled.roundsUp ? 1 : 0);
}

}  // namespace korvan
