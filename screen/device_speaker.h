// The speaker on the machine's sound device, opened at the first sound
// rather than at the start: a session that never sounds never loads the
// sound library and what it brings (SDL2 and its audio libraries, about
// 6 MB; on Windows a sound driver whose complaints, wine's with no sound
// system, would land on the screen). Every console back-end sounds through
// one; where there is no device it stays silent and says so.
#pragma once

#include <memory>
#include <vector>

#include "screen/speaker.h"
#include "sound/audio_output.h"

namespace korvan {

class DeviceSpeaker final : public Speaker {
 public:
  DeviceSpeaker();
  ~DeviceSpeaker() override;
  DeviceSpeaker(const DeviceSpeaker&) = delete;
  DeviceSpeaker& operator=(const DeviceSpeaker&) = delete;

  void Tone(int pitchHz, double durationMs) override;
  void PlayTones(const std::vector<ToneSpan>& tones) override;
  // Whether there is a device to sound on; opens it on the first ask.
  bool HasDevice() { return Device() != nullptr; }

 private:
  AudioOutput* Device();

  std::unique_ptr<AudioOutput> device_;
  bool opened_ = false;
};

}  // namespace korvan
