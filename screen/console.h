// KORVAN's text console: a 25 x 80 screen of code page 437 cells that the
// program owns and reads back, the keyboard, the speaker and the clock.
// A Backend presents it; the console hands over only what changed.
#pragma once

#include <array>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/backend.h"
#include "screen/colours.h"
#include "screen/input_event.h"
#include "screen/keys.h"
#include "screen/text_cursor.h"
#include "sound/music_macro.h"

namespace korvan {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

class Console {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  explicit Console(Backend& backend);

  // Screen.
  void SetTextMode();
  void Locate(int row, int col);
  void Locate(int row, int col, int visible, int startLine, int stopLine);
  // Where the cursor stands; drawing keeps it hidden, only fields show it.
  void HideCursor() { Locate(cursor_.row, cursor_.col, 0, 0, 0); }
  // fg 16-31 blink.
  void SetColor(int fg, int bg);
  void SetColor(ColourPair colours) {
    SetColor(static_cast<int>(colours.foreground), static_cast<int>(colours.background));
  }
  void PrintText(std::string_view text);
  void PrintLine(std::string_view text);
  void ClearScreen();
  int ReadCellChar(int row, int col) const;
  int ReadCellAttr(int row, int col) const;
  int CursorRow() const { return cursor_.row; }
  int CursorColumn() const { return cursor_.col; }
  // The whole cursor: where it stands, whether it shows, its shape.
  const TextCursor& Cursor() const { return cursor_; }
  int CurrentAttr() const { return attr_; }

  // Keyboard and mouse. PollInput waits for the next key or click; it
  // answers nothing when the wait ended without one (the program was
  // suspended and resumed), so that its callers loop as they would on a
  // machine where it returns at once. PollKey is the same for the modes that
  // take no clicks: a click is read and answered as nothing.
  std::optional<InputEvent> PollInput();
  std::optional<Key> PollKey();
  // True once the user or the system asked the program to end (Ctrl+C,
  // SIGTERM, SIGHUP, the page's stop). From then on every wait returns at
  // once with nothing, and each waiting loop leaves on seeing it, out to the
  // main loop, which ends the run the way ALT+X does.
  bool EndRequested();
  bool InsertLockOn() const { return insertLock_; }

  // Speaker. Beep is the one sound of an error: a typed character with no
  // room left, a refused save, the error boxes.
  void Tone(int pitchHz, int ticks);
  void Beep() { Tone(100, 1); }
  void PlayMusic(std::string_view macro);
  int MusicNotesPending();

  // Clock.
  WallTime LocalTime() { return backend_.LocalTime(); }
  std::int64_t MonotonicMs() { return backend_.MonotonicMs(); }

  // Let time pass in a waiting loop that reads no key: Idle until the tune's
  // next note starts (a short step when none plays), IdleFor the given time.
  // Like PollKey they return at once once the program was asked to end.
  void Idle();
  void IdleFor(int ms);
  // Hand the changed cells and the cursor to the backend.
  void Present();

 private:
  Cell& At(int row, int col) { return cells_[(row - 1) * kColumns + (col - 1)]; }
  const Cell& At(int row, int col) const { return cells_[(row - 1) * kColumns + (col - 1)]; }
  void Put(std::uint8_t ch);
  void PresentIfDue();
  // Milliseconds until the tune's next note starts or it ends; none when quiet.
  std::optional<std::int64_t> MsUntilNextNote();

  Backend& backend_;
  std::array<Cell, kRows * kColumns> cells_{};
  std::array<bool, kRows * kColumns> dirty_{};
  bool anyDirty_ = true;
  TextCursor cursor_;
  std::uint8_t attr_ = 0x07;
  bool insertLock_ = false;
  bool endRequested_ = false;
  std::int64_t frameStartMs_ = 0;
  MusicState music_;
  std::vector<std::int64_t> noteStartsMs_;
};

}  // namespace korvan
