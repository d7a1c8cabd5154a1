/*
 * Has the voice turn tones into samples, telling it how many still wait in the device, then queues
 * the result.
 */
#include "sound/audio_output.h"

namespace korvan {

void AudioOutput::Play(const std::vector<ToneSpan>& tones) {
  Queue(voice_.Tune(tones, QueuedSamples()));
}

void AudioOutput::Tone(int pitchHz, double durationMs) {
  Queue(voice_.Tone(pitchHz, durationMs, QueuedSamples()));
}

}  // namespace korvan
