#include "sound/square_wave.h"

#include <algorithm>
#include <cmath>

namespace korvan {
namespace {

// About a quarter of full scale: a square wave carries all its energy at
// once and is loud at much less.
constexpr std::int16_t kAmplitude = 8000;

// The nearest sample, a half going up. Rounded by hand, as the maths
// library's rounding would be one more shared library to load.
std::size_t SampleAt(double ms, int sampleRate) {
  const double exact = std::max(ms, 0.0) * sampleRate / 1000.0;
  const double below = std::floor(exact);
  return static_cast<std::size_t>(exact - below < 0.5 ? below : below + 1);
}

}  // namespace

// Fills samples up to `end` with the wave, from the phase the last tone left.
void SquareWave::AppendTone(std::vector<std::int16_t>& samples, std::size_t end,
                            double frequencyHz) {
  const double periodsPerSample = frequencyHz / sampleRate_;
  std::size_t i = 0;
  for (; samples.size() < end; ++i) {
    const double phase = phase_ + static_cast<double>(i) * periodsPerSample;
    samples.push_back(phase - std::floor(phase) < 0.5 ? kAmplitude : -kAmplitude);
  }
  const double phase = phase_ + static_cast<double>(i) * periodsPerSample;
  phase_ = phase - std::floor(phase);
}

std::vector<std::int16_t> SquareWave::Next(const std::vector<ToneSpan>& tones) {
  std::vector<std::int16_t> samples;
  double atMs = 0;
  for (const ToneSpan& tone : tones) {
    atMs += tone.soundMs;
    const std::size_t soundEnd = SampleAt(atMs, sampleRate_);
    if (tone.frequencyHz > 0) {
      AppendTone(samples, soundEnd, tone.frequencyHz);
    } else if (soundEnd > samples.size()) {
      samples.resize(soundEnd, 0);
      Restart();
    }
    atMs += tone.silenceMs;
    const std::size_t silenceEnd = SampleAt(atMs, sampleRate_);
    if (silenceEnd > samples.size()) {
      samples.resize(silenceEnd, 0);
      Restart();
    }
  }
  return samples;
}

std::vector<std::int16_t> SynthesizeSquareWave(const std::vector<ToneSpan>& tones, int sampleRate) {
  return SquareWave(sampleRate).Next(tones);
}

std::vector<std::int16_t> SynthesizeTone(double frequencyHz, double durationMs, int sampleRate) {
  return SynthesizeSquareWave({{frequencyHz, durationMs, 0}}, sampleRate);
}

}  // namespace korvan
