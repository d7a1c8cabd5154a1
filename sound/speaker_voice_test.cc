#include "sound/speaker_voice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

namespace korvan {
namespace {

constexpr int kRate = 44100;
constexpr double kBeepMs = 1000.0 / 18.2;  // Tone(100, 1): one clock tick
constexpr std::size_t kBeepSamples = 2423;  // 54.9 ms at 44.1 kHz

// A device that plays its queue in real time: `Elapse` hears samples away.
class FakeDevice {
 public:
  void Queue(const std::vector<std::int16_t>& samples) { queued_ += samples.size(); }
  void Elapse(std::size_t samples) { queued_ -= std::min(queued_, samples); }
  std::size_t Queued() const { return queued_; }

 private:
  std::size_t queued_ = 0;
};

TEST(SpeakerVoice, AtMostOneBeepWaitsBehindTheOneSounding) {
  SpeakerVoice voice(kRate);
  FakeDevice device;
  int heard = 0;
  // Forty beeps asked for 5 ms apart: the first sounds, the second waits,
  // and from then on one more is taken each time the queue has room again.
  for (int i = 0; i < 40; ++i) {
    const std::vector<std::int16_t> samples = voice.Tone(100, kBeepMs, device.Queued());
    if (!samples.empty()) {
      EXPECT_EQ(samples.size(), kBeepSamples);
      ++heard;
    }
    device.Queue(samples);
    EXPECT_LE(device.Queued(), 2 * kBeepSamples) << "beep " << i;
    device.Elapse(kRate * 5 / 1000);
  }
  // 200 ms of asking: the beeps heard fill about that time, plus the one waiting.
  EXPECT_GE(heard, 4);
  EXPECT_LE(heard, 6);
}

TEST(SpeakerVoice, ABeepOnAQuietDeviceIsAlwaysHeard) {
  SpeakerVoice voice(kRate);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(voice.Tone(100, kBeepMs, 0).size(), kBeepSamples);
}

TEST(SpeakerVoice, ATuneIsQueuedWholeBehindWhatWaits) {
  SpeakerVoice voice(kRate);
  const std::vector<ToneSpan> tune = {{440, 100, 10}, {880, 50, 0}};
  EXPECT_EQ(voice.Tune(tune, 10 * kBeepSamples), SynthesizeSquareWave(tune, kRate));
}

// A beep that follows one still sounding goes on with its phase; one on a
// quiet device starts on the wave's up half.
TEST(SpeakerVoice, ABeepBehindAnotherKeepsThePhase) {
  SpeakerVoice voice(kRate);
  std::vector<std::int16_t> both = voice.Tone(100, kBeepMs, 0);
  const std::vector<std::int16_t> second = voice.Tone(100, kBeepMs, 1000);
  both.insert(both.end(), second.begin(), second.end());
  EXPECT_EQ(both, SynthesizeTone(100, 2 * kBeepSamples * 1000.0 / kRate, kRate));

  EXPECT_EQ(voice.Tone(100, kBeepMs, 0), SynthesizeTone(100, kBeepMs, kRate));
}

}  // namespace
}  // namespace korvan
