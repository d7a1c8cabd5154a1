#include "sound/speaker_voice.h"

#include <cmath>

namespace korvan {

void SpeakerVoice::Continue(std::size_t queuedSamples) {
  if (queuedSamples == 0) wave_.Restart();
}

std::vector<std::int16_t> SpeakerVoice::Tone(double frequencyHz, double durationMs,
                                             std::size_t queuedSamples) {
  // More queued than this beep's own length: the one sounding has another
  // waiting behind it already.
  const double toneSamples = durationMs * sampleRate_ / 1000.0;
  if (static_cast<double>(queuedSamples) > std::ceil(toneSamples)) return {};
  Continue(queuedSamples);
  return wave_.Next({{frequencyHz, durationMs, 0}});
}

std::vector<std::int16_t> SpeakerVoice::Tune(const std::vector<ToneSpan>& tones,
                                             std::size_t queuedSamples) {
  Continue(queuedSamples);
  return wave_.Next(tones);
}

}  // namespace korvan
