#include "engine/exact_decimal.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace korvan {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kSmallestSubnormal = std::numeric_limits<double>::denorm_min();

// The host's own conversions, correct to the last bit, as the reference.
double LibraryParse(const std::string& digits, int exponent) {
  const std::string text = digits + "e" + std::to_string(exponent);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) return exponent > 0 ? kInfinity : 0;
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

// factor x base^power in decimal digits, by schoolbook multiplication, to
// write down exact values that lie halfway between two doubles.
std::string DecimalProduct(std::uint64_t factor, int base, int power) {
  std::string digits = std::to_string(factor);
  for (int i = 0; i < power; ++i) {
    int carry = 0;
    for (auto d = digits.rbegin(); d != digits.rend(); ++d) {
      const int product = (*d - '0') * base + carry;
      *d = static_cast<char>('0' + product % 10);
      carry = product / 10;
    }
    if (carry != 0) digits.insert(digits.begin(), static_cast<char>('0' + carry));
  }
  return digits;
}

TEST(ExactDecimalTest, ReadsTheValuesWhereRoundingIsHardest) {
  // 2^-1075, half the smallest subnormal, is 5^1075 x 10^-1075.
  const std::string halfSubnormal = DecimalProduct(1, 5, 1075);
  // Halfway from the largest double to 2^1024: (2^54 - 1) x 2^970.
  const std::string halfAboveMax = DecimalProduct((std::uint64_t{1} << 54) - 1, 2, 970);
  const std::string belowHalfAboveMax = halfAboveMax.substr(0, halfAboveMax.size() - 1) +
                                        static_cast<char>(halfAboveMax.back() - 1);
  const struct {
    std::string digits;
    int exponent;
    double expected;
  } cases[] = {
      {"", 0, 0},
      {"0000", 5, 0},
      {"14652", -2, 146.52},
      {"0014652000", -5, 146.52},
      {"9007199254740993", 0, 9007199254740992.0},  // 2^53 + 1: a tie, to the even 2^53
      {"9007199254740995", 0, 9007199254740996.0},  // 2^53 + 3: a tie, to the even 2^53 + 4
      {"90071992547409930000000000000000000001", -22, 9007199254740994.0},  // past a tie
      {"22250738585072011", -324, 2.2250738585072011e-308},  // the edge of the normals
      {halfSubnormal, -1075, 0},                              // a tie, to the even 0
      {halfSubnormal + "1", -1076, kSmallestSubnormal},
      {halfAboveMax, 0, kInfinity},  // a tie: the largest double is odd, so up, to infinity
      {belowHalfAboveMax, 0, std::numeric_limits<double>::max()},
      {"1", 400, kInfinity},
      {"1", -400, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecimalToDouble(c.digits, c.exponent), c.expected)
        << c.digits << "e" << c.exponent;
  }
}

TEST(ExactDecimalTest, DigitsBeyondTheKeptOnesStillDecideATie) {
  // 2^53 + 1 is halfway between two doubles; anything after it, however far
  // behind a run of zeros, tips it up.
  const std::string tie = "9007199254740993";
  const std::string zeros(2000, '0');
  EXPECT_EQ(DecimalToDouble(tie + zeros, -2000), 9007199254740992.0);
  EXPECT_EQ(DecimalToDouble(tie + zeros + "1", -2001), 9007199254740994.0);
  EXPECT_EQ(DecimalToDouble(std::string(3000, '0') + "5", -1), 0.5);
}

TEST(ExactDecimalTest, ReadsLikeTheLibraryForRandomDigits) {
  std::mt19937_64 random(20261222);
  for (int i = 0; i < 20000; ++i) {
    const int length = 1 + static_cast<int>(random() % 30);
    std::string digits;
    for (int d = 0; d < length; ++d) digits += static_cast<char>('0' + random() % 10);
    // Half of them near the frequencies' own scale, half anywhere.
    const int exponent = i % 2 == 0 ? static_cast<int>(random() % 60) - 30
                                    : static_cast<int>(random() % 700) - 350;
    const double own = DecimalToDouble(digits, exponent);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(own),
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
