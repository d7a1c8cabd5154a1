// KORVAN's screen, keyboard and bell on a real terminal, through ncursesw.
// Curses does the diffing and the cursor motion; the keys are read as bytes
// and decoded by KeyDecoder. The terminal is given back as it was on every
// way out: the destructor, Ctrl+Z (until the program is resumed) and a crash.
#pragma once

#include <termios.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screen/backend.h"
#include "sound/audio_output.h"
#include "term/input_modes.h"
#include "term/kept_screen.h"
#include "term/key_decoder.h"
#include "term/terminal_signals.h"

struct screen;  // curses' SCREEN

namespace korvan {

class TerminalBackend : public Backend {
 public:
  // Takes over the terminal on standard input and output; nullptr with a
  // one-line reason when there is none or it cannot be used.
  static std::unique_ptr<TerminalBackend> Open(std::string* error, InputOptions input = {});
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // Once the terminal is given back, the rows of the last screen above the
  // cursor are printed as plain text, so that they outlive the program.
  void KeepScreenAfterExit() { keepScreen_ = true; }

  void WriteCell(int row, int col, std::uint8_t ch, std::uint8_t attr) override;
  void PlaceCursor(int row, int col, bool visible, int startLine, int stopLine) override;
  void Flush() override;
  bool NeedsFullRedraw() override;

  std::optional<InputEvent> ReadInput(int timeoutMs) override;
  bool TerminationRequested() override;

  // The bell, and the sound device where there is one.
  void Tone(int pitchHz, double durationMs) override;
  void PlayTones(const std::vector<ToneSpan>& tones) override;

  std::int64_t MonotonicMs() override;
  WallTime LocalTime() override;
  void Sleep(int ms) override;

 private:
  TerminalBackend(bool utf8, InputOptions input);
  bool Start(std::string* error);
  void SetInputMode();
  void ReadCursorCapabilities();
  std::string CrashRestoreBytes() const;

  void DrawCell(int row, int col);
  short PairFor(int foreground, int background);
  void ShowCursor(bool visible);
  void FitToWindow();
  void Repaint();
  void DrawNotice();

  void HandleSignals();
  // Waits up to `waitMs` for bytes or a signal; false when the time ran out.
  bool WaitForInput(int waitMs);
  void ReadBytes();
  // Sends what the terminal's answers call for.
  void AnswerTerminal();
  void SendInputModes(const std::string& bytes);
  // The screen's cell under a click in the terminal's rows and columns.
  std::optional<Click> ScreenClick(Click terminalCell) const;

  void GiveBack();
  void TakeBack();
  void Suspend();

  const bool utf8_;
  TerminalSignals signals_;
  screen* screen_ = nullptr;
  termios shellMode_{};
  bool hasColors_ = false;
  bool sixteenColors_ = false;
  short pairs_[16][8] = {};
  short nextPair_ = 1;
  std::string setCursorStyle_;    // terminfo "Ss", with the style as parameter
  std::string resetCursorStyle_;  // terminfo "Se": the user's own cursor
  int emittedStyle_ = -1;         // -1: to be asked for anew
  bool styleChanged_ = false;     // the user's own style must be put back
  int shownVisible_ = -1;         // -1: unknown

  ScreenCells shown_{};
  int cursorRow_ = 1, cursorCol_ = 1;
  bool cursorVisible_ = false;
  int cursorStart_ = 6, cursorStop_ = 7;
  bool tooSmall_ = false;
  bool unflushed_ = true;  // cells or cursor changed since the last flush
  bool needsFullRedraw_ = false;
  bool terminationRequested_ = false;
  bool keepScreen_ = false;
  const bool mouse_;
  const std::vector<Key> altKeys_;
  KeyDecoder decoder_;
  InputModes inputModes_;
  std::unique_ptr<AudioOutput> audio_;
};

}  // namespace korvan
