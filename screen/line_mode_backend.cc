/*
 * Gives a run without a screen its clock, its sleep and its sound. Both sound calls go through one
 * accessor that opens the device on first use; when it yields null, the sound is dropped.
 */
#include "screen/line_mode_backend.h"

#include <chrono>
#include <thread>

#include "pc/system_clock.h"

namespace korvan {

void LineModeBackend::Tone(int pitchHz, double durationMs) {
  if (AudioOutput* audio = Audio()) audio->Tone(pitchHz, durationMs);
}

void LineModeBackend::PlayTones(const std::vector<ToneSpan>& tones) {
  if (AudioOutput* audio = Audio()) audio->Play(tones);
}

std::int64_t LineModeBackend::MonotonicMs() { return SteadyMilliseconds(); }

WallTime LineModeBackend::LocalTime() { return LocalWallTime(); }

void LineModeBackend::Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

AudioOutput* LineModeBackend::Audio() {
  if (!audioOpened_) {
    audio_ = AudioOutput::Open();
    // Set even when opening gave null, so that a missing device is looked for once and not at
    // every sound.
    audioOpened_ = true;
  }
  return audio_.get();
}

}  // namespace korvan
