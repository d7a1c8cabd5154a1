#include "sound/square_wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace korvan {
namespace {

constexpr int kRate = 44100;

// A square wave of f Hz changes sign 2f times a second.
int SignChanges(const std::vector<std::int16_t>& samples, std::size_t begin, std::size_t end) {
  int changes = 0;
  for (std::size_t i = begin + 1; i < end; ++i) {
    if ((samples[i - 1] < 0) != (samples[i] < 0)) ++changes;
  }
  return changes;
}

class SquareWavePitch : public testing::TestWithParam<double> {};

TEST_P(SquareWavePitch, ChangesSignTwiceAPeriod) {
  const double hz = GetParam();
  const std::vector<std::int16_t> samples = SynthesizeTone(hz, 1000, kRate);
  ASSERT_EQ(samples.size(), static_cast<std::size_t>(kRate));
  EXPECT_NEAR(SignChanges(samples, 0, samples.size()), 2 * hz, 2 * hz * 0.01 + 1);
  EXPECT_TRUE(std::none_of(samples.begin(), samples.end(), [](std::int16_t s) { return s == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Pitches, SquareWavePitch, testing::Values(32.7, 100, 440, 1000, 3951),
                         [](const testing::TestParamInfo<double>& info) {
                           // 32.7 Hz is "Hz32_7".
                           std::string name = "Hz" + testing::PrintToString(info.param);
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

TEST(SquareWave, SoundThenSilenceForEachTone) {
  const std::vector<std::int16_t> samples =
      SynthesizeSquareWave({{500, 100, 50}, {0, 0, 20}, {1000, 30, 0}}, kRate);
  // 100 ms of 500 Hz, 70 ms of silence, 30 ms of 1000 Hz.
  ASSERT_EQ(samples.size(), static_cast<std::size_t>(kRate / 5));
  const std::size_t silenceBegin = kRate / 10, silenceEnd = kRate * 17 / 100;
  EXPECT_NEAR(SignChanges(samples, 0, silenceBegin), 100, 1);
  EXPECT_TRUE(std::all_of(samples.begin() + silenceBegin, samples.begin() + silenceEnd,
                          [](std::int16_t s) { return s == 0; }));
  EXPECT_NEAR(SignChanges(samples, silenceEnd, samples.size()), 60, 1);
  EXPECT_NE(samples.back(), 0);
}

TEST(SquareWave, LongTuneKeepsItsLengthToTheSample) {
  // Each note lasts 221.5 samples: rounded one by one they would drift by
  // half a sample a note.
  const double ms = 221.5 * 1000 / kRate;
  const std::vector<ToneSpan> tones(1000, ToneSpan{440, ms / 2, ms / 2});
  EXPECT_EQ(SynthesizeSquareWave(tones, kRate).size(), 221500u);
}

// A tone split into two back to back, wherever the join falls, is the same
// wave as the whole tone: no half period is cut short or drawn out.
class SquareWaveJoin : public testing::TestWithParam<double> {};

TEST_P(SquareWaveJoin, BackToBackTonesKeepThePhase) {
  const double joinMs = GetParam();
  const std::vector<std::int16_t> whole = SynthesizeTone(440, 40, kRate);
  EXPECT_EQ(SynthesizeSquareWave({{440, joinMs, 0}, {440, 40 - joinMs, 0}}, kRate), whole);

  // Also when the second tone comes in samples of its own.
  SquareWave wave(kRate);
  std::vector<std::int16_t> joined = wave.Next({{440, joinMs, 0}});
  const std::vector<std::int16_t> rest = wave.Next({{440, 40 - joinMs, 0}});
  joined.insert(joined.end(), rest.begin(), rest.end());
  EXPECT_EQ(joined, whole);
}

// 0.5 ms is inside the first up half, 1.6 ms inside the first down half.
INSTANTIATE_TEST_SUITE_P(Joins, SquareWaveJoin, testing::Values(0.5, 1.6, 7.3, 20));

TEST(SquareWave, AToneAfterAPauseOrARestartStartsOnItsUpHalf) {
  SquareWave wave(kRate);
  const std::vector<std::int16_t> fresh = wave.Next({{440, 10, 0}});
  ASSERT_EQ(fresh.size(), 441u);
  // 1.6 ms ends in a down half; after 0.5 ms of silence the next tone starts afresh.
  const std::vector<std::int16_t> afterPause = wave.Next({{440, 1.6, 0.5}, {440, 10, 0}});
  EXPECT_EQ(std::vector<std::int16_t>(afterPause.end() - 441, afterPause.end()), fresh);
  wave.Next({{440, 1.6, 0}});
  wave.Restart();
  EXPECT_EQ(wave.Next({{440, 10, 0}}), fresh);
}

TEST(SquareWave, NothingToPlayGivesNoSamples) {
  EXPECT_TRUE(SynthesizeSquareWave({}, kRate).empty());
  EXPECT_TRUE(SynthesizeTone(440, 0, kRate).empty());
  EXPECT_TRUE(SynthesizeTone(440, -5, kRate).empty());
}

}  // namespace
}  // namespace korvan
