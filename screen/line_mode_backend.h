// What a run without the screen needs of the machine: the clock, and the
// speaker where there is a sound device. Plain mode's console stands on it;
// nothing is drawn and no key is read through it, the lines go through the
// standard streams.
#pragma once

#include <vector>

#include "screen/backend.h"
#include "screen/device_speaker.h"
#include "screen/machine_clock.h"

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
  void Tone(int pitchHz, double durationMs) override { speaker_.Tone(pitchHz, durationMs); }
  void PlayTones(const std::vector<ToneSpan>& tones) override { speaker_.PlayTones(tones); }
  std::int64_t MonotonicMs() override { return clock_.MonotonicMs(); }
  WallTime LocalTime() override { return clock_.LocalTime(); }
  void Sleep(int ms) override { clock_.Sleep(ms); }

 private:
  DeviceSpeaker speaker_;
  MachineClock clock_;
  [[maybe_unused]] unsigned savedCodePage_ = 0;  // the Windows console's, to put back
};

}  // namespace korvan
