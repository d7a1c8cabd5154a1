/*
 * Checks the full and brief lines against literal text. Most settings come from encoding a typed
 * frequency, so a change in the encoder can fail these tests as well. The others are built
 * directly: the default one, one without a band, and the channel codes of each band for the length
 * limit.
 */
#include "panel/answer_line.h"

#include <gtest/gtest.h>

#include "engine/band_plan.h"
#include "engine/codec.h"

namespace korvan {
namespace {

// The typed text goes to the encoder and the asked value to AnswerLine, so both have to name the
// same number.
struct AnswerCase {
  const char* typed;
  double asked;
  const char* line;
};

TEST(AnswerLine, NamesTheSwitchesAndTheActualFrequencyWhereItDiffers) {
  const AnswerCase cases[] = {
      {"146.52", 146.52, "146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14"},
      {"155.1234", 155.1234,
       "155.1234 MHz (actual 155.1250 MHz): up 1 3 4 5 9 10 12 13 15; down 2 6 7 8 11 14"},
      {"27.1", 27.1, "27.1000 MHz: up 1 4 5 8 9 10 14 15; down 2 3 6 7 11 12 13"},
      {"10.745", 10.745, "10.7450 MHz: up 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; down none"},
      {"184.7", 184.7, "184.7000 MHz: up 15; down 1 2 3 4 5 6 7 8 9 10 11 12 13 14"},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.typed);
    const Encoding encoding = EncodeFrequency(c.typed);
    ASSERT_TRUE(encoding.IsEncoded());
    EXPECT_EQ(AnswerLine(c.asked, encoding.setting), c.line);
  }
}

TEST(AnswerLine, AnEmptyListSaysNone) {
  EXPECT_EQ(SwitchListText(SwitchSetting()), "up none; down 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15");
}

TEST(BriefLine, NamesTheFrequencyTheSwitchesGiveAndTheSwitchesUp) {
  const struct {
    const char* typed;
    const char* line;
  } cases[] = {
      {"146.52", "146.52: up 1 2 3 5 6 7 9 11 15"},
      {"155.1234", "155.125: up 1 3 4 5 9 10 12 13 15"},  // the channel it lands on
      {"10.745", "10.745: up 1-15"},
      {"146", "146: up 1-4 8-11 15"},
      {"51.7", "51.7: up 14 15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const Encoding encoding = EncodeFrequency(c.typed);
    ASSERT_TRUE(encoding.IsEncoded());
    EXPECT_EQ(BriefLine(encoding.setting), c.line);
  }
  SwitchSetting noBand;
  // Raising switch 1 shows that an UP switch alone does not make a band; 14 and 15 decide that.
  noBand.Flip(1);
  EXPECT_EQ(BriefLine(noBand), "No band: switches 14 and 15 are down");
}

// A 40-cell braille display shows every brief answer on one line.
TEST(BriefLine, FitsFortyCellsForEveryChannelOfEveryBand) {
  constexpr std::size_t kBrailleCells = 40;
  for (const Band& band : BandPlan()) {
    for (int code = 0; code <= kMaxChannelCode; ++code) {
      const std::string line = BriefLine(SwitchSetting(code, band));
      // ASSERT stops at the first line that is too long and prints it, where EXPECT would go on
      // through the remaining codes.
      ASSERT_LE(line.size(), kBrailleCells) << line;
    }
  }
}

}  // namespace
}  // namespace korvan
