// KORVAN's screen, keyboard and bell on a real terminal. Curses (ncursesw)
// sets the terminal's modes, switches to the program's screen and back, and
// reads the terminfo entry; the frames are KORVAN's own (FrameWriter), one
// write each. Where the terminal has no screen of its own for programs (the
// Linux console, GNU screen by default), the shell's lines are moved up into
// the scrollback first, and the window is left blank in the terminal's own
// colours afterwards. The keys are read as bytes and decoded by KeyDecoder. The
// terminal is given back as it was on every way out: the destructor, Ctrl+Z
// (until the program is resumed) and a crash.
#pragma once

#include <termios.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screen/backend.h"
#include "sound/audio_output.h"
#include "term/frame_writer.h"
#include "term/input_modes.h"
#include "term/kept_screen.h"
#include "term/key_decoder.h"
#include "term/terminal_signals.h"
#include "term/terminal_style.h"
#include "term/window_layout.h"

struct screen;  // curses' SCREEN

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

  void WriteCell(int row, int col, std::uint8_t ch, std::uint8_t attr) override;
  void PlaceCursor(TextCursor cursor) override;
  void Flush() override;
  bool NeedsFullRedraw() override;

  std::optional<InputEvent> ReadInput(int timeoutMs) override;
  bool TerminationRequested() override;

  // The bell, and the sound device where there is one.
  void Tone(int pitchHz, double durationMs) override;
  void PlayTones(const std::vector<ToneSpan>& tones) override;

  std::int64_t MonotonicMs() override;
  WallTime LocalTime() override;
  // The same clock without a backend open, for the batch modes' date.
  static WallTime CurrentLocalTime();
  void Sleep(int ms) override;

 private:
  TerminalBackend(bool utf8, bool colors, InputOptions input);
  bool Start(std::string* error);
  // Scrolls the shell's lines above the cursor out of the window, so that
  // drawing over the window loses none of them.
  void PushShellLinesUp();
  void SetInputMode();
  void ReadOutputCapabilities();
  TerminalTraits Traits() const;
  std::string CrashRestoreBytes() const;
  // The sound device, from the first sound on (nullptr when there is none).
  AudioOutput* Audio();

  // Curses' own screen stays blank; updating it once switches the terminal
  // to the program's screen, at the start and after a resume, where it has one.
  void EnterProgramScreen();
  void FitToWindow();
  // Hands every cell of the window to the frame writer: the screen where the
  // layout puts it, black around it, or the notice.
  void PlaceAll();
  void PlaceNotice();
  void AppendCursor(std::string& out);
  void WriteToTerminal(const std::string& bytes);

  void HandleSignals();
  // Waits up to `waitMs` for bytes or a signal; false when the time ran out.
  bool WaitForInput(int waitMs);
  void ReadBytes();
  // Sends what the terminal's answers call for.
  void AnswerTerminal();
  void SendInputModes(const std::string& bytes);
  // Once the first answers are in: how the user's cursor colour is put back
  // (the colour the terminal answered, else its terminfo reset), or that it
  // is left alone.
  void SettleCursorColor();
  // The screen's cell under a click in the terminal's rows and columns.
  std::optional<Click> ScreenClick(Click terminalCell) const;

  void GiveBack();
  void TakeBack();
  void Suspend();

  const bool utf8_;
  const bool colorsWanted_;
  const bool terminalPalette_;
  bool altScreen_ = true;          // the terminal keeps the shell's screen apart from ours
  TerminalSignals signals_;
  screen* screen_ = nullptr;
  termios shellMode_{};
  ColorDepth depth_ = ColorDepth::kNone;
  std::optional<FrameWriter> frame_;
  WindowLayout layout_;
  int windowRows_ = 0, windowColumns_ = 0;
  std::string pending_;  // bytes for the next frame besides the cells: the bell
  std::string bell_;               // terminfo "bel"
  std::string hideCursor_;         // "civis"
  std::string showCursor_;         // "cnorm"
  std::string setCursorStyle_;     // "Ss", with the style as parameter
  std::string resetCursorStyle_;   // "Se": the user's own cursor
  std::string setCursorColor_;     // "Cs", with the colour as parameter
  std::string resetCursorColor_;   // "Cr": the user's own cursor colour
  // From the answers to each take of the terminal:
  bool cursorColorSettled_ = false;
  std::string userCursorColor_;     // as the terminal answered; "" when it did not
  std::string restoreCursorColor_;  // "": the cursor colour is left alone
  int emittedStyle_ = -1;          // -1: to be asked for anew
  int emittedColor_ = -1;          // likewise
  bool styleChanged_ = false;      // the user's own style must be put back
  bool colorChanged_ = false;      // and the user's own cursor colour
  int shownVisible_ = -1;          // -1: unknown

  ScreenCells shown_{};
  TextCursor cursor_;
  bool unflushed_ = true;  // cells or cursor changed since the last flush
  bool needsFullRedraw_ = false;
  bool terminationRequested_ = false;
  bool keepScreen_ = false;
  const bool mouse_;
  const std::vector<Key> altKeys_;
  KeyDecoder decoder_;
  InputModes inputModes_;
  std::unique_ptr<AudioOutput> audio_;
  bool audioOpened_ = false;
};

}  // namespace korvan
