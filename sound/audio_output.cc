#include "sound/audio_output.h"

#include "sound/square_wave.h"

namespace korvan {

void AudioOutput::Play(const std::vector<ToneSpan>& tones) {
  Queue(SynthesizeSquareWave(tones, sampleRate_));
}

void AudioOutput::Tone(int pitchHz, double durationMs) {
  Queue(SynthesizeTone(pitchHz, durationMs, sampleRate_));
}

}  // namespace korvan
