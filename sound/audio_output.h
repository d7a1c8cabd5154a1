// The speaker heard through the machine's sound device: tones and tunes as a
// PC-speaker square wave. Optional: without a sound library in the build, or
// without a device, there is no AudioOutput and the program stays silent.
// The device is the platform's: SDL on Unix (audio_output_posix.cc), waveOut
// on Windows (audio_output_win32.cc).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "sound/speaker_voice.h"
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

  // Both queue their sound behind whatever still plays and return at once;
  // a beep is dropped while another already waits (SpeakerVoice).
  void Play(const std::vector<ToneSpan>& tones);
  void Tone(int pitchHz, double durationMs);

 private:
  struct Device;  // the platform's open sound device

  AudioOutput(std::unique_ptr<Device> device, int sampleRate);
  void Queue(const std::vector<std::int16_t>& samples);
  // Samples handed to the device that it has not played yet.
  std::size_t QueuedSamples() const;

  std::unique_ptr<Device> device_;
  SpeakerVoice voice_;
};

}  // namespace korvan
