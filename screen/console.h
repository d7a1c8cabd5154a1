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
#include "screen/colors.h"
#include "screen/field_kind.h"
#include "screen/input_event.h"
#include "screen/keys.h"
#include "screen/text_cursor.h"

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
  // Moves the cursor; whether it shows and its shape stay.
  void Locate(int row, int col);
  // The whole cursor: drawing keeps it hidden, only fields show it.
  void SetCursor(TextCursor cursor) { cursor_ = OnScreen(cursor); }
  void HideCursor() { SetCursor(HiddenAt(cursor_.row, cursor_.col)); }
  void SetColor(ColorPair colors) { attr_ = AttributeOf(colors); }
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
  // What the field being edited takes; the line editor sets it, the backend
  // is shown it with the cursor.
  void SetFieldKind(FieldKind kind) { fieldKind_ = kind; }
  FieldKind CurrentFieldKind() const { return fieldKind_; }

  // Keyboard and mouse. PollInput waits for the next key or click; it
  // answers nothing when the wait ended without one (the program was
  // suspended and resumed, or asked to end), so that its callers loop as they
  // would on a machine where it returns at once. PollKey is the same for the
  // modes that take no clicks: a click is read and answered as nothing.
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
  void Beep();
  // The notes of a tune, played from now on in the background.
  void PlayTones(const std::vector<ToneSpan>& notes) { backend_.PlayTones(notes); }

  // Clock.
  WallTime LocalTime() { return backend_.LocalTime(); }
  std::int64_t MonotonicMs() { return backend_.MonotonicMs(); }

  // Let the given time pass in a waiting loop that reads no key. Like
  // PollKey it returns at once once the program was asked to end.
  void IdleFor(int ms);
  // Hand the changed cells and the cursor to the backend.
  void Present();
  // Words beside the screen (screen/narration.h), handed on at once.
  void Narrate(const Narration& words) { backend_.Narrate(words); }

 private:
  Cell& At(int row, int col) { return cells_[(row - 1) * kColumns + (col - 1)]; }
  const Cell& At(int row, int col) const { return cells_[(row - 1) * kColumns + (col - 1)]; }
  void Put(std::uint8_t ch);
  void PresentIfDue();

  Backend& backend_;
  std::array<Cell, kRows * kColumns> cells_{};
  std::array<bool, kRows * kColumns> dirty_{};
  bool anyDirty_ = true;
  TextCursor cursor_;
  FieldKind fieldKind_ = FieldKind::kNone;
  std::uint8_t attr_ = 0x07;
  bool insertLock_ = false;
  bool endRequested_ = false;
  std::int64_t frameStartMs_ = 0;
};

}  // namespace korvan
