#include "engine/frequency_text.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/exact_decimal.h"

namespace korvan {
namespace {

constexpr int kSignificantDigits = 15;
constexpr double kLargestScaled = 1e14;

// Puts the decimal point into `digits` (d.ddd x 10^exponent) and drops the
// zeros that end the fraction, and the point itself when nothing follows it.
std::string PlacePoint(const std::string& digits, int exponent) {
  const int wholeDigits = exponent + 1;
  std::string text;
  if (wholeDigits <= 0) {
    text = "0." + std::string(-wholeDigits, '0') + digits;
  } else if (wholeDigits >= static_cast<int>(digits.size())) {
    return digits + std::string(wholeDigits - digits.size(), '0');
  } else {
    text = digits.substr(0, wholeDigits) + "." + digits.substr(wholeDigits);
  }
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

std::string FormatFrequency(double frequency) {
  constexpr int kDecimals = 4;
  constexpr std::uint64_t kScale = 10000;
  constexpr std::size_t kWidth = 8;
  // Beyond what any frequency reaches the C library's conversion is good enough.
  if (!(frequency >= 0 && frequency < kLargestScaled)) {
    char text[64];
    std::snprintf(text, sizeof text, "%8.4f", frequency);
    return text;
  }
  const std::uint64_t scaled = RoundScaled(frequency, kDecimals);
  std::string text = std::to_string(scaled / kScale);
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
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  std::string digits;
  std::int64_t exponent = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      digits += text[i];
      if (point) --exponent;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits.empty()) return 0;
  const double value = DecimalToDouble(digits, exponent);
  return negative ? -value : value;
}

}  // namespace korvan
