// What a run without the screen needs of the machine: the clock, and the
// speaker where there is a sound device. Plain mode's console stands on it;
// nothing is drawn and no key is read through it, the lines go through the
// standard streams.
#pragma once

#include <memory>
#include <vector>

#include "screen/backend.h"
#include "sound/audio_output.h"

namespace korvan {

class LineModeBackend final : public Backend {
 public:
  // On the Windows console the lines, UTF-8 as everywhere, show as such
  // while it is open; elsewhere the terminal is left as it is.
  LineModeBackend();
  ~LineModeBackend() override;
  LineModeBackend(const LineModeBackend&) = delete;
  LineModeBackend& operator=(const LineModeBackend&) = delete;

  // No bell: a pipe or a braille display would get it as a stray byte.
  void Tone(int pitchHz, double durationMs) override;
  void PlayTones(const std::vector<ToneSpan>& tones) override;
  std::int64_t MonotonicMs() override;
  WallTime LocalTime() override;
  void Sleep(int ms) override;

 private:
  // Opened at the first sound, as on the terminal: a run that never sounds
  // loads no sound library.
  AudioOutput* Audio();

  std::unique_ptr<AudioOutput> audio_;
  bool audioOpened_ = false;
  unsigned savedCodePage_ = 0;  // the Windows console's, to put back
};

}  // namespace korvan
