#include "sound/square_wave.h"

#include <algorithm>
#include <cmath>

namespace korvan {
namespace {

// About a quarter of full scale: a square wave carries all its energy at
// once and is loud at much less.
constexpr std::int16_t kAmplitude = 8000;

std::size_t SampleAt(double ms, int sampleRate) {
  return static_cast<std::size_t>(std::llround(std::max(ms, 0.0) * sampleRate / 1000.0));
}

// Fills samples [begin, end) with a square wave starting on its up half.
void AppendSquare(std::vector<std::int16_t>& samples, std::size_t end, double frequencyHz,
                  int sampleRate) {
  const double halfPeriodsPerSample = 2.0 * frequencyHz / sampleRate;
  for (std::size_t i = 0; samples.size() < end; ++i) {
    const auto halfPeriod = static_cast<long long>(std::floor(i * halfPeriodsPerSample));
    samples.push_back(halfPeriod % 2 == 0 ? kAmplitude : -kAmplitude);
  }
}

}  // namespace

std::vector<std::int16_t> SynthesizeSquareWave(const std::vector<ToneSpan>& tones, int sampleRate) {
  std::vector<std::int16_t> samples;
  double atMs = 0;
  for (const ToneSpan& tone : tones) {
    atMs += tone.soundMs;
    const std::size_t soundEnd = SampleAt(atMs, sampleRate);
    if (tone.frequencyHz > 0) {
      AppendSquare(samples, soundEnd, tone.frequencyHz, sampleRate);
    } else if (soundEnd > samples.size()) {
      samples.resize(soundEnd, 0);
    }
    atMs += tone.silenceMs;
    const std::size_t silenceEnd = SampleAt(atMs, sampleRate);
    if (silenceEnd > samples.size()) samples.resize(silenceEnd, 0);
  }
  return samples;
}

std::vector<std::int16_t> SynthesizeTone(double frequencyHz, double durationMs, int sampleRate) {
  return SynthesizeSquareWave({{frequencyHz, durationMs, 0}}, sampleRate);
}

}  // namespace korvan
