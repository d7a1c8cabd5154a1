// What plain mode and its console need of the machine without a screen: the
// clock, and the speaker where there is a sound device. Nothing is drawn and
// no key is read through it; the lines go through the standard streams.
#pragma once

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "screen/backend.h"
#include "screen/system_clock.h"
#include "sound/audio_output.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace korvan {

class LineModeBackend final : public Backend {
 public:
#ifdef _WIN32
  // The lines are UTF-8, as on every other platform; the console shows them
  // so while plain mode runs.
  LineModeBackend() : outputCodePage_(GetConsoleOutputCP()) { SetConsoleOutputCP(CP_UTF8); }
  ~LineModeBackend() override {
    if (outputCodePage_ != 0) SetConsoleOutputCP(outputCodePage_);
  }
#endif

  // No bell: a pipe or a braille display would get it as a stray byte.
  void Tone(int pitchHz, double durationMs) override {
    if (AudioOutput* audio = Audio()) audio->Tone(pitchHz, durationMs);
  }
  void PlayTones(const std::vector<ToneSpan>& tones) override {
    if (AudioOutput* audio = Audio()) audio->Play(tones);
  }
  std::int64_t MonotonicMs() override { return SteadyMilliseconds(); }
  WallTime LocalTime() override { return LocalWallTime(); }
  void Sleep(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

 private:
  // Opened at the first sound, as on the terminal: a run that never sounds
  // loads no sound library.
  AudioOutput* Audio() {
    if (!audioOpened_) {
      audio_ = AudioOutput::Open();
      audioOpened_ = true;
    }
    return audio_.get();
  }

  std::unique_ptr<AudioOutput> audio_;
  bool audioOpened_ = false;
#ifdef _WIN32
  const unsigned outputCodePage_;
#endif
};

}  // namespace korvan
