#include "engine/frequency_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace korvan {
namespace {

constexpr int kSignificantDigits = 15;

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
  char text[64];
  std::snprintf(text, sizeof text, "%8.4f", frequency);
  return text;
}

std::string FormatTwoColumns(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%2d", number);
  return text;
}

std::string FrequencyText(double frequency) {
  if (frequency == 0) return "0";
  // Scientific notation rounds to exactly 15 significant digits, whatever the
  // magnitude; the digits are then laid out without the exponent.
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, frequency,
                                          std::chars_format::scientific, kSignificantDigits - 1);
  const std::string scientific(buffer, error == std::errc() ? end : buffer);
  const auto e = scientific.find('e');
  if (e == std::string::npos) return scientific;  // inf, nan
  const bool negative = scientific[0] == '-';
  std::string digits = scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
  digits.erase(1, 1);  // the point after the first digit
  const std::string text = PlacePoint(digits, std::stoi(scientific.substr(e + 1)));
  return negative ? "-" + text : text;
}

double NumericValue(std::string_view text) {
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const std::size_t start = i;
  bool anyDigit = false, nonZeroWhole = false, point = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      anyDigit = true;
      nonZeroWhole = nonZeroWhole || (!point && text[i] != '0');
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return 0;
  double value = 0;
  const auto result = std::from_chars(text.data() + start, text.data() + i, value,
                                      std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) {
    value = nonZeroWhole ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -value : value;
}

}  // namespace korvan
