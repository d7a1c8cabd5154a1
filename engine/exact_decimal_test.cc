#include "engine/exact_decimal.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace korvan {
namespace {

constexpr double kSmallestSubnormal = std::numeric_limits<double>::denorm_min();

// The host's own conversions, correct to the last bit, as the reference.
double LibraryParse(const std::string& digits, int exponent) {
  const std::string text = digits + "e" + std::to_string(exponent);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string LibraryDigits(double value, int count) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value,
                                    std::chars_format::scientific, count - 1);
  std::string scientific(text, result.ptr);
  const auto e = scientific.find('e');
  std::string digits = scientific.substr(0, e);
  if (digits.size() > 1) digits.erase(1, 1);
  return digits + " e" + std::to_string(std::stoi(scientific.substr(e + 1)));
}

std::string OwnDigits(double value, int count) {
  const SignificantDigits rounded = RoundToSignificantDigits(value, count);
  return rounded.digits + " e" + std::to_string(rounded.exponent);
}

// Within 15 digits and 10^22 the conversion is one correctly rounded
// operation on exact values; beyond, it gives no value rather than a near one.
TEST(ExactDecimalTest, ReadsWithinTheFastPathsAndRefusesBeyond) {
  const struct {
    std::string digits;
    int exponent;
    std::optional<double> expected;
  } cases[] = {
      {"", 0, 0.0},
      {"0000", 5, 0.0},
      {"0000", 500, 0.0},
      {"14652", -2, 146.52},
      {"0014652000", -5, 146.52},
      {"146520000000000000000000", -21, 146.52},  // trailing zeros are no digits to round
      {"999999999999999", 0, 999999999999999.0},
      {"1", 22, 1e22},
      {"1", -22, 1e-22},
      {"300025", -4, 30.0025},  // the double lies above 30.0025, as the encoder relies on
      {"1000000000000001", 0, std::nullopt},  // 16 significant digits
      {"146520000000000000000000000001", -27, std::nullopt},
      {"1", 23, std::nullopt},
      {"1", -23, std::nullopt},
      {"1", 400, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecimalToDouble(c.digits, c.exponent), c.expected)
        << c.digits << "e" << c.exponent;
  }
}

TEST(ExactDecimalTest, ReadsLikeTheLibraryForRandomDigits) {
  std::mt19937_64 random(20261222);
  for (int i = 0; i < 20000; ++i) {
    const int length = 1 + static_cast<int>(random() % 15);
    std::string digits;
    for (int d = 1; d < length; ++d) digits += static_cast<char>('0' + random() % 10);
    digits += static_cast<char>('1' + random() % 9);  // so that the exponent is the one drawn
    // Half of them near the frequencies' own scale, half anywhere the fast
    // paths reach.
    const int exponent = i % 2 == 0 ? static_cast<int>(random() % 12) - 8
                                    : static_cast<int>(random() % 45) - 22;
    const std::optional<double> own = DecimalToDouble(digits, exponent);
    ASSERT_TRUE(own.has_value()) << digits << "e" << exponent;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(*own),
              std::bit_cast<std::uint64_t>(LibraryParse(digits, exponent)))
        << digits << "e" << exponent;
  }
}

TEST(ExactDecimalTest, RoundsTiesToTheEvenDigit) {
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {100000000000000.5, "100000000000000 e14"},  // exactly halfway: stays even
      {100000000000001.5, "100000000000002 e14"},
      {100000000000000.515625, "100000000000001 e14"},  // just past halfway
      {999999999999999.5, "100000000000000 e15"},       // carries into a new place
      {146.52, "146520000000000 e2"},
      {kSmallestSubnormal, "494065645841247 e-324"},
      {std::numeric_limits<double>::max(), "179769313486232 e308"},
  };
  for (const auto& c : cases) EXPECT_EQ(OwnDigits(c.value, 15), c.expected) << c.value;
}

TEST(ExactDecimalTest, RoundsLikeTheLibraryForRandomDoubles) {
  std::mt19937_64 random(20261223);
  std::uniform_real_distribution<double> frequencies(0, 1000);
  for (int i = 0; i < 20000; ++i) {
    // Half of them frequencies, half any positive finite double.
    const double value =
        i % 2 == 0 ? frequencies(random) : std::bit_cast<double>(random() >> 1);
    if (!std::isfinite(value) || value == 0) continue;
    for (int count : {1, 15, 17}) {
      ASSERT_EQ(OwnDigits(value, count), LibraryDigits(value, count)) << std::hexfloat << value;
    }
  }
}

}  // namespace
}  // namespace korvan
