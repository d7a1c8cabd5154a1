// KORVAN's screen, keyboard and bell on a real terminal, made of the parts
// of its jobs: the session with the shell (TerminalSession: curses, the
// modes, the program's screen), the display (TerminalDisplay: frames, the
// layout in the window, the cursor), the keyboard (TerminalKeyboard), the
// input modes asked of the terminal (InputModes) and the signals
// (TerminalSignals). The terminal is given back as it was on every way out:
// the destructor, Ctrl+Z (until the program is resumed), a fatal signal and
// a crash.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "screen/backend.h"
#include "screen/device_speaker.h"
#include "screen/machine_clock.h"
#include "term/input_modes.h"
#include "term/terminal_display.h"
#include "term/terminal_keyboard.h"
#include "term/terminal_session.h"
#include "term/terminal_signals.h"
#include "term/terminal_style.h"

namespace korvan {

class TerminalBackend : public Backend {
 public:
  // Takes over the terminal on standard input and output; nullptr with a
  // one-line reason when there is none or it cannot be used. NO_COLOR set
  // to anything but "" draws without colours (no-color.org); a terminal that
  // draws 24-bit colour gets the PC's own, unless the user asked for its
  // palette.
  static std::unique_ptr<TerminalBackend> Open(std::string* error, InputOptions input = {});
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // Once the terminal is given back, the rows of the last screen above the
  // cursor are printed as plain text, so that they outlive the program.
  void KeepScreenAfterExit() { keepScreen_ = true; }

  void WriteCell(int row, int col, std::uint8_t ch, std::uint8_t attr) override {
    display_.WriteCell(row, col, ch, attr);
  }
  void PlaceCursor(TextCursor cursor) override { display_.PlaceCursor(cursor); }
  void Flush() override { display_.Flush(); }
  bool NeedsFullRedraw() override { return display_.NeedsFullRedraw(); }

  std::optional<InputEvent> ReadInput(int timeoutMs) override;
  bool TerminationRequested() override;

  // The bell, and the sound device where there is one.
  void Tone(int pitchHz, double durationMs) override;
  void PlayTones(const std::vector<ToneSpan>& tones) override { speaker_.PlayTones(tones); }

  std::int64_t MonotonicMs() override { return clock_.MonotonicMs(); }
  WallTime LocalTime() override { return clock_.LocalTime(); }
  void Sleep(int ms) override;

 private:
  TerminalBackend(bool utf8, bool colors, InputOptions input);
  bool Start(std::string* error);
  ColorDepth ReadColorDepth() const;
  std::string CrashRestoreBytes() const;
  void SetCrashRestore();

  void HandleSignals();
  // Sends what the terminal's answers call for.
  void AnswerTerminal();
  void SendInputModes(const std::string& bytes);
  // Once the first answers are in, the cursor colour is settled.
  void SettleCursorColor();

  void GiveBack();
  void TakeBack();
  void Suspend();

  const bool utf8_;
  const bool colorsWanted_;
  const bool terminalPalette_;
  const bool mouse_;
  TerminalSignals signals_;
  TerminalSession session_;
  ColorDepth depth_ = ColorDepth::kNone;
  std::string bell_;  // terminfo "bel"
  TerminalDisplay display_;
  TerminalKeyboard keyboard_;
  InputModes inputModes_;
  DeviceSpeaker speaker_;
  MachineClock clock_;
  bool terminationRequested_ = false;
  bool keepScreen_ = false;
};

}  // namespace korvan
