// The speaker heard through the machine's sound device: tones and tunes as a
// PC-speaker square wave. Optional: without a sound library in the build, or
// without a device, there is no AudioOutput and the program stays silent.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sound/tone_span.h"

namespace korvan {

class AudioOutput {
 public:
  // The default sound device, or nullptr when there is none. Prints nothing
  // either way, and leaves the terminal and the signal handlers alone.
  static std::unique_ptr<AudioOutput> Open();

  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Both queue their sound behind whatever still plays and return at once.
  void Play(const std::vector<ToneSpan>& tones);
  void Tone(int pitchHz, double durationMs);

 private:
  AudioOutput(std::uint32_t device, int sampleRate) : device_(device), sampleRate_(sampleRate) {}
  void Queue(const std::vector<std::int16_t>& samples);

  std::uint32_t device_;
  int sampleRate_;
};

}  // namespace korvan
