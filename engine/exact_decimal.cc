#include "engine/exact_decimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace korvan {
namespace {

constexpr int kMantissaBits = 53;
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

// A whole quotient and whether what it leaves calls for rounding it up:
// above half, or exactly half with an odd quotient.
struct Quotient {
  std::uint64_t value = 0;
  bool roundsUp = false;
};

// Whether mantissa x 2^shift x 10^scale can be cut to a whole number in 128
// bits: the product of a 53-bit mantissa and 10^22 fits, and the binary
// point is a shift.
bool FitsWide(int shift, int scale) { return scale >= 0 && scale <= kFastExponent && shift < 0; }

// mantissa x 2^shift x 10^scale, cut to a whole number; FitsWide must hold.
Quotient ScaledDown(std::uint64_t mantissa, int shift, int scale) {
  const Wide product = static_cast<Wide>(mantissa) * PowerOfTenWide(scale);
  // The product is below 2^127: shifted by 128 bits or more it is below half.
  if (-shift >= kWideBits) return {};
  const Wide rest = product & ((Wide{1} << -shift) - 1);
  const Wide half = Wide{1} << (-shift - 1);
  const auto quotient = static_cast<std::uint64_t>(product >> -shift);
  return {quotient, rest > half || (rest == half && (quotient & 1) != 0)};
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

// The C library's rounding to `count` digits, read back from its scientific
// text whatever the locale's decimal point.
SignificantDigits LibraryDigits(double value, int count) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", count - 1, value);
  SignificantDigits rounded;
  const char* c = text;
  for (; *c != 'e' && *c != '\0'; ++c) {
    if (*c >= '0' && *c <= '9') rounded.digits += *c;
  }
  if (*c == 'e') rounded.exponent = static_cast<int>(std::strtol(c + 1, nullptr, 10));
  return rounded;
}

}  // namespace

std::optional<double> DecimalToDouble(std::string_view digits, std::int64_t exponent) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return 0;
  digits.remove_prefix(first);
  const std::size_t last = digits.find_last_not_of('0');
  exponent += static_cast<std::int64_t>(digits.size() - 1 - last);
  digits = digits.substr(0, last + 1);
  if (digits.size() > kFastDigits || exponent < -kFastExponent || exponent > kFastExponent) {
    return std::nullopt;
  }
  double whole = 0;
  for (char c : digits) whole = whole * 10 + (c - '0');
  const int places = static_cast<int>(exponent);
  return places >= 0 ? whole * ExactPowerOfTen(places) : whole / ExactPowerOfTen(-places);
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
    const int scale = count - 1 - exponent;
    if (!FitsWide(shift, scale)) return LibraryDigits(value, count);
    Quotient scaled = ScaledDown(mantissa, shift, scale);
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
  // Below 10^14 every value has a binary point inside its mantissa.
  const Binary binary = BinaryParts(value);
  const Quotient scaled = ScaledDown(binary.mantissa, binary.shift, places);
  return scaled.value + (scaled.roundsUp ? 1 : 0);
}

}  // namespace korvan
