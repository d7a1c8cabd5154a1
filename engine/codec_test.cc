#include "engine/codec.h"

#include <charconv>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "testing/switch_positions.h"

namespace korvan {
namespace {

using testing::SettingOf;

const Band& kLow = BandPlan()[0];
const Band& kMiddle = BandPlan()[1];
const Band& kHigh = BandPlan()[2];
const Encoding kCannotEncode = Encoding::CannotEncode();
const Encoding kNoBand = Encoding::OutsideEveryBand();

Encoding Setting(int code, const Band& band) {
  return Encoding::Encoded(SwitchSetting(code, band));
}
// A setting written as its 15 positions, '1' UP, switch 1 first.
Encoding Setting(const char* positions) { return Encoding::Encoded(SettingOf(positions)); }

// The channel frequency (base - code) / steps as its exact decimal text with
// four decimals: 10000 is a multiple of both step counts.
std::string ChannelDecimal(const Band& band, int code) {
  const int tenThousandths = (band.base - code) * (10000 / band.stepsPerMhz);
  char text[32];
  std::snprintf(text, sizeof text, "%d.%04d", tenThousandths / 10000, tenThousandths % 10000);
  return text;
}

double ParsedDouble(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

TEST(CodecTest, EveryChannelOfEveryBandDecodesAndEncodesBack) {
  for (const Band& band : BandPlan()) {
    for (int code = 0; code <= kMaxChannelCode; ++code) {
      const Encoding encoded = Setting(code, band);
      const std::string decimal = ChannelDecimal(band, code);
      const double frequency = DecodeSequence(encoded.setting).Mhz();
      ASSERT_EQ(frequency, ParsedDouble(decimal)) << band.name << " code " << code;
      ASSERT_EQ(NumericValue(FrequencyText(frequency)), frequency) << decimal;
      ASSERT_EQ(EncodeFrequency(FrequencyText(frequency)), encoded) << decimal;
      ASSERT_EQ(EncodeFrequency(decimal), encoded) << decimal;
      ASSERT_TRUE(IsFrequencyAccepted(frequency)) << decimal;
    }
  }
}

struct EncodeCase {
  const char* text;
  Encoding expected;
};

TEST(CodecTest, EncodesEdgesTiesAndOddTexts) {
  const EncodeCase cases[] = {
      {"10.745", Setting("111111111111111")},
      {"10.74", kCannotEncode},  // code 8192
      {"10", kCannotEncode},     // code 8340
      {"51.7", Setting("000000000000011")},
      {"51.9", kCannotEncode},  // code -39
      {"146.52", Setting("111011101010001")},
      {"146", Setting(7740, kMiddle)},
      {"146.0", Setting(7740, kMiddle)},
      {"146.", Setting(7740, kMiddle)},
      {"0146.52", Setting("111011101010001")},
      {"184.7", Setting("000000000000001")},
      {"143.745", Setting("111111111111101")},
      {"512.05", Setting("000000000000010")},
      {"409.6625", Setting("111111111111110")},
      {"460.0125", Setting("100000100001110")},
      {"409.5", kCannotEncode},  // code 8204
      // Half steps go by the side on which the nearest double lies.
      {"30.0025", Setting(4339, kLow)},
      {"146.0025", Setting(7740, kMiddle)},
      // Truncation toward zero keeps values just above the top on code 0.
      {"512.06", Setting(0, kHigh)},
      {"512.0625", Setting(0, kHigh)},
      {"512.068", Setting(0, kHigh)},
      {"512.06875", kCannotEncode},
      {"512.04375", Setting(0, kHigh)},
      {"512.0437", Setting(1, kHigh)},
      {"512.07", kCannotEncode},
      {"51.7075", kCannotEncode},
      {"51.7074", Setting(0, kLow)},
      {"51.6976", Setting(0, kLow)},
      {"51.6975", Setting(1, kLow)},
      {"51", Setting(140, kLow)},
      {"184.74", kCannotEncode},
      {"512.99", kCannotEncode},
      // Whole MHz outside every window: no band to look for a code in.
      {".5", kNoBand},
      {".146", kNoBand},
      {"0", kNoBand},
      {"60", kNoBand},
      {"9.999", kNoBand},
      {"185.0", kNoBand},
      {"513", kNoBand},
      {"", kNoBand},
      {"abc", kNoBand},
      // Reading stops at the first character that cannot continue the number.
      {"146.52abc", Setting("111011101010001")},
      {"146x.9", Setting(7740, kMiddle)},
      {"146.52.7", Setting("111011101010001")},
  };
  for (const EncodeCase& c : cases) {
    EXPECT_EQ(EncodeFrequency(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(CodecTest, ChannelCodeIsExactFarOutsideTheBands) {
  const Band& low = BandPlan()[0];
  EXPECT_EQ(ChannelCodeOf(low, 0), 10340);
  EXPECT_EQ(ChannelCodeOf(low, 1e-300), 10340);
  // The doubles of 0.0025 and 0.0075 lie just above and just below the half
  // steps; plain double arithmetic would round 200 x 0.0025 to 0.5 and give 10340.
  EXPECT_EQ(ChannelCodeOf(low, 0.0025), 10339);
  EXPECT_EQ(ChannelCodeOf(low, 0.0075), 10339);
  EXPECT_EQ(ChannelCodeOf(low, 1e6), 10340 - 200000000 + 1);
  EXPECT_LT(ChannelCodeOf(low, 1e300), 0);
  EXPECT_GT(ChannelCodeOf(low, -1e300), kMaxChannelCode);
  EXPECT_EQ(ChannelCodeOf(low, -2), 10740);
}

struct DecodeCase {
  const char* sequence;
  Frequency expected;
};

TEST(CodecTest, DecodesBandEdgesAndRejectsMissingBands) {
  const DecodeCase cases[] = {
      {"111111111111111", 10.745},  {"000000000000011", 51.7},
      {"000000000000001", 184.7},   {"000000000000010", 512.05},
      {"111111111111110", 409.6625}, {"111011101010001", 146.52},
      {"111111111111100", {}},      {"000000000000000", {}},
      {"100000000000000", {}},
      // Codes with few switches UP: the switches that are not set count as DOWN.
      {"000110000000011", (10340 - 512 - 256) / 200.0},
      {"110000000000011", (10340 - 4096 - 2048) / 200.0},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(DecodeSequence(SettingOf(c.sequence)), c.expected) << c.sequence;
  }
  EXPECT_FALSE(DecodeSequence(SwitchSetting()));
}

TEST(CodecTest, AcceptRangesIncludeTheirBoundsOnly) {
  const struct {
    double frequency;
    bool accepted;
  } cases[] = {
      {10.745, true},    {51.7, true},      {143.745, true},   {184.7, true},
      {409.6625, true},  {512.05, true},    {146.52, true},    {10.7449, false},
      {51.7001, false},  {143.7449, false}, {184.7001, false}, {409.6624, false},
      {512.0501, false}, {100, false},      {0, false},        {-146.52, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsFrequencyAccepted(c.frequency), c.accepted) << c.frequency;
  }
}

}  // namespace
}  // namespace korvan
