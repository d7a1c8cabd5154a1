// What goes to the sound device for each beep and tune: the square wave, and
// the rule that keeps beeps from piling up. The device tells how many of the
// samples it was given still wait to be heard.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/square_wave.h"
#include "sound/tone_span.h"

namespace korvan {

class SpeakerVoice {
 public:
  explicit SpeakerVoice(int sampleRate) : wave_(sampleRate), sampleRate_(sampleRate) {}

  // The samples of a beep; none while a beep already waits behind the one
  // that sounds, so that forty quick refused keys do not buzz on for seconds
  // after the last of them.
  std::vector<std::int16_t> Tone(double frequencyHz, double durationMs, std::size_t queuedSamples);
  // A tune is queued whole, whatever waits before it.
  std::vector<std::int16_t> Tune(const std::vector<ToneSpan>& tones, std::size_t queuedSamples);

 private:
  // Samples that follow samples still queued go on with the wave's phase.
  void Continue(std::size_t queuedSamples);

  SquareWave wave_;
  int sampleRate_;
};

}  // namespace korvan
