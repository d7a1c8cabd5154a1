#include "engine/frequency_text.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace korvan {
namespace {

TEST(FrequencyTextTest, FormatsThePicture) {
  const struct {
    double frequency;
    const char* expected;
  } cases[] = {
      {146.52, "146.5200"}, {27.1, " 27.1000"},   {512.05, "512.0500"}, {409.6625, "409.6625"},
      {10.745, " 10.7450"}, {146.00006, "146.0001"}, {146.99996, "147.0000"},
      {0, "  0.0000"},
      // Exactly halfway in binary: the tie goes to the even digit, as C's printf has it.
      {0.03125, "  0.0312"}, {0.09375, "  0.0938"},
      {123456.5, "123456.5000"},  // wider than the picture, as printf widens it
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFrequency(c.frequency), c.expected);
}

TEST(FrequencyTextTest, NumbersStandRightAlignedInTwoColumns) {
  const struct {
    int number;
    const char* expected;
  } cases[] = {{1, " 1"}, {9, " 9"}, {10, "10"}, {16, "16"}};
  for (const auto& c : cases) EXPECT_EQ(FormatTwoColumns(c.number), c.expected);
}

// 1e20 needs zeros after its 15 digits and 1.5e-7 zeros before them, the two ends of PlacePoint.
TEST(FrequencyTextTest, WritesFifteenSignificantDigitsWithoutExponentOrTrailingZeros) {
  const struct {
    double frequency;
    const char* expected;
  } cases[] = {
      {146.52, "146.52"},
      {409.6625, "409.6625"},
      {146, "146"},
      {10.745, "10.745"},
      {0, "0"},
      {0.1 + 0.2, "0.3"},                   // 0.30000000000000004 to 15 digits
      {99.99999999999999, "100"},           // rounding carries into a new place
      {123.456789012345678, "123.456789012346"},
      {1e20, "100000000000000000000"},
      {1.5e-7, "0.00000015"},
      {-2.5, "-2.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(FrequencyText(c.frequency), c.expected) << c.frequency;
}

// Blanks are not skipped, so a leading one gives 0 at once, while trailing characters merely end
// the number. Trailing zeros do not count toward the 15 digits.
TEST(FrequencyTextTest, ReadsTheNumberATextSpells) {
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {"146.52", 146.52},
      {"146", 146},
      {"146.", 146},
      {".5", 0.5},
      {"0030.0025", 30.0025},
      {"146.52abc", 146.52},
      {"1.2.3", 1.2},
      {"12 3", 12},
      {"-3.5", -3.5},
      {"+2", 2},
      {"", 0},
      {".", 0},
      {"abc", 0},
      {" 5", 0},
      {"1e5", 1},  // no exponent in frequency texts
      {"146.520000000000000000000000000", 146.52},
      {"0.300000000000000", 0.3},
  };
  for (const auto& c : cases) EXPECT_EQ(NumericValue(c.text), c.expected) << '"' << c.text << '"';
}

// A number longer than any frequency is not read as a near one: every range
// and band test refuses what it gives.
TEST(FrequencyTextTest, NumbersBeyondTheExactConversionAreNotNumbers) {
  // The first two have too many significant digits, the zeros before a last 1 included; the others
  // have one digit but a power of ten near 400 either side.
  const std::string texts[] = {"146.520000000000000000000000001", "0.30000000000000004",
                               "1" + std::string(400, '0'), "-1" + std::string(400, '0'),
                               "0." + std::string(400, '0') + "1"};
  for (const std::string& text : texts) {
    // NaN equals nothing, itself included, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(NumericValue(text))) << text;
  }
}

TEST(FrequencyTextTest, DecimalValueTakesOnlyAWholeFieldOfDigits) {
  const struct {
    std::string text;
    std::optional<double> expected;
  } cases[] = {
      {"146.52", 146.52},         {"146", 146.0},          {"146.", 146.0},
      {".5", 0.5},                {"146.520000", 146.52},  {"000146.520", 146.52},
      {"123456789012345", 123456789012345.0},  // 15 significant digits
      {"", std::nullopt},         {".", std::nullopt},     {"146.5.2", std::nullopt},
      {"146.52 ", std::nullopt},  {"-146.52", std::nullopt}, {"+146", std::nullopt},
      {"146,52", std::nullopt},
      // Beyond 15 digits, correctly rounded: what a tool prints a double as.
      {"1234567890123456", 1234567890123456.0},
      {"146.52000000000001", 146.52},  {"154.44499999999999", 154.445},
      {"146.520000000000000000000000001", 146.52},
      {"0.1000000000000000055511151231257827", 0.1},
      {"1" + std::string(400, '0'), std::numeric_limits<double>::infinity()},
      {"0." + std::string(400, '0') + "1", 0.0},
  };
  for (const auto& c : cases) EXPECT_EQ(DecimalValue(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
}  // namespace korvan
