// The PC speaker's voice as audio samples: a square wave that is either fully
// up or fully down, or nothing at all.
#pragma once

#include <cstdint>
#include <vector>

#include "sound/tone_span.h"

namespace korvan {

// Mono 16-bit samples of the tones one after another: each sounds its
// frequency for soundMs, then stays silent (zero) for silenceMs. Note edges
// fall on the sample nearest to their time from the start, so a long tune
// does not drift.
std::vector<std::int16_t> SynthesizeSquareWave(const std::vector<ToneSpan>& tones, int sampleRate);

// One plain tone of the given length.
std::vector<std::int16_t> SynthesizeTone(double frequencyHz, double durationMs, int sampleRate);

}  // namespace korvan
