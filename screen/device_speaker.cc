/*
 * Passes each sound to the device that Device() opens on first use, or drops it when there is
 * none.
 */
#include "screen/device_speaker.h"

namespace korvan {

DeviceSpeaker::DeviceSpeaker() = default;
DeviceSpeaker::~DeviceSpeaker() = default;

void DeviceSpeaker::Tone(int pitchHz, double durationMs) {
  if (AudioOutput* device = Device()) device->Tone(pitchHz, durationMs);
}

void DeviceSpeaker::PlayTones(const std::vector<ToneSpan>& tones) {
  if (AudioOutput* device = Device()) device->Play(tones);
}

AudioOutput* DeviceSpeaker::Device() {
  if (!opened_) {
    device_ = AudioOutput::Open();
    // Set even when no device was opened, so opening is tried once.
    opened_ = true;
  }
  return device_.get();
}

}  // namespace korvan
