#include "engine/frequency_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/exact_decimal.h"

namespace korvan {
namespace {

// A double keeps 15 decimal digits through a round trip, so 146.52 comes out as 146.52 without
// binary noise.
constexpr int kSignificantDigits = 15;
// RoundScaled takes values only below this; times 10^4 they stay under 10^18, which 64 bits hold.
constexpr double kLargestScaled = 1e14;

// Puts the decimal point into `digits` (d.ddd x 10^exponent) and drops the
// zeros that end the fraction, and the point itself when nothing follows it.
std::string PlacePoint(const std::string& digits, int exponent) {
  const int wholeDigits = exponent + 1;
  std::string text;
  if (wholeDigits <= 0) {
    // 1.5e-7 has wholeDigits -6: six zeros, then 15, give 0.00000015.
    text = "0." + std::string(-wholeDigits, '0') + digits;
  } else if (wholeDigits >= static_cast<int>(digits.size())) {
    // Leaves before the trimming below, which without a point would strip 1e20 down to 1.
    return digits + std::string(wholeDigits - digits.size(), '0');
  } else {
    text = digits.substr(0, wholeDigits) + "." + digits.substr(wholeDigits);
  }
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// The unsigned number at the start of `text`: its digits, the power of ten
// they are scaled by, and how many characters it takes.
struct LeadingNumber {
  std::string digits;
  std::int64_t exponent = 0;
  std::size_t length = 0;
};

LeadingNumber ReadLeadingNumber(std::string_view text) {
  LeadingNumber number;
  bool point = false;
  for (; number.length < text.size(); ++number.length) {
    const char c = text[number.length];
    if (IsDigit(c)) {
      number.digits += c;
      // 146.52 becomes digits 14652 with exponent -2.
      if (point) --number.exponent;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  return number;
}

// Digits with at most one point as the nearest double, correctly rounded
// however many digits there are. The C library's conversion does that on
// Linux and in the browser, and reads a point as the decimal point since
// the program never sets the locale of numbers; the C++ library's would
// make the program load the maths library there. The Windows C library
// rounds some long decimals wrongly: there the C++ library's, carried in the
// program. A value beyond a double is infinite, one below its smallest 0.
double CorrectlyRounded(std::string_view text) {
#if defined(_WIN32)
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value,
                                            std::chars_format::fixed);
  if (error != std::errc::result_out_of_range) return value;
  const bool large = text.find_first_not_of('0') < text.find('.');
  return large ? std::numeric_limits<double>::infinity() : 0.0;
#else
  return std::strtod(std::string(text).c_str(), nullptr);
#endif
}

}  // namespace

std::string FormatFrequency(double frequency) {
  constexpr int kDecimals = 4;
  constexpr std::uint64_t kScale = 10000;
  constexpr std::size_t kWidth = 8;
  // Beyond what any frequency reaches the C library's conversion is good enough.
  if (!(frequency >= 0 && frequency < kLargestScaled)) {
    // NaN fails both comparisons above and so comes here as well.
    char text[64];
    std::snprintf(text, sizeof text, "%8.4f", frequency);
    return text;
  }
  const std::uint64_t scaled = RoundScaled(frequency, kDecimals);
  std::string text = std::to_string(scaled / kScale);
  // Adding kScale keeps leading zeros: a remainder of 1 becomes 10001, and the text after its
  // first digit is 0001.
  const std::string decimals = std::to_string(kScale + scaled % kScale);
  text += '.';
  text.append(decimals, 1, kDecimals);
  if (text.size() < kWidth) text.insert(0, kWidth - text.size(), ' ');
  return text;
}

std::string FormatTwoColumns(int number) {
  std::string text = std::to_string(number);
  if (text.size() < 2) text.insert(0, 1, ' ');
  return text;
}

std::string FrequencyText(double frequency) {
  // Also takes -0.0, and RoundToSignificantDigits needs a value above 0.
  if (frequency == 0) return "0";
  const bool negative = std::signbit(frequency);
  const std::string sign = negative ? "-" : "";
  if (std::isnan(frequency)) return sign + "nan";
  if (std::isinf(frequency)) return sign + "inf";
  const SignificantDigits rounded =
      RoundToSignificantDigits(std::fabs(frequency), kSignificantDigits);
  return sign + PlacePoint(rounded.digits, rounded.exponent);
}

double NumericValue(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  const LeadingNumber number = ReadLeadingNumber(text);
  if (number.digits.empty()) return 0;
  const double value =
      DecimalToDouble(number.digits, number.exponent).value_or(std::numeric_limits<double>::quiet_NaN());
  return negative ? -value : value;
}

std::optional<double> DecimalValue(std::string_view text) {
  const LeadingNumber number = ReadLeadingNumber(text);
  if (number.digits.empty() || number.length != text.size()) return std::nullopt;
  if (const std::optional<double> exact = DecimalToDouble(number.digits, number.exponent)) return exact;
  return CorrectlyRounded(text);
}

}  // namespace korvan
