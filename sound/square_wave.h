// The PC speaker's voice as audio samples: a square wave that is either fully
// up or fully down, or nothing at all.
#pragma once

#include <cstdint>
#include <vector>

#include "sound/tone_span.h"

namespace korvan {

// A square wave that goes on where the last samples left it: a tone that
// follows another without a pause keeps the phase, so that the join has no
// half period cut short or drawn out. After a pause, and at first, a tone
// starts on its up half.
class SquareWave {
 public:
  explicit SquareWave(int sampleRate) : sampleRate_(sampleRate) {}

  // Mono 16-bit samples of the tones one after another: each sounds its
  // frequency for soundMs, then stays silent (zero) for silenceMs. Note edges
  // fall on the sample nearest to their time from the first tone's start, so
  // a long tune does not drift.
  std::vector<std::int16_t> Next(const std::vector<ToneSpan>& tones);
  // The samples handed out so far have ended: the next tone starts afresh.
  void Restart() { phase_ = 0; }

 private:
  void AppendTone(std::vector<std::int16_t>& samples, std::size_t end, double frequencyHz);

  int sampleRate_;
  double phase_ = 0;  // periods into the wave, 0 to 1
};

// The tones from a wave at rest.
std::vector<std::int16_t> SynthesizeSquareWave(const std::vector<ToneSpan>& tones, int sampleRate);

// One plain tone of the given length.
std::vector<std::int16_t> SynthesizeTone(double frequencyHz, double durationMs, int sampleRate);

}  // namespace korvan
