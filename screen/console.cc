#include "screen/console.h"

#include <algorithm>
#include <variant>

#include "screen/keys.h"

namespace korvan {
namespace {

// During long work the screen is handed over at most this often; a waiting
// program hands it over at once.
constexpr std::int64_t kFrameMs = 16;
constexpr double kMsPerTick = 1000.0 / 18.2;

}  // namespace

Console::Console(Backend& backend) : backend_(backend) {
  dirty_.fill(true);
  frameStartMs_ = backend_.MonotonicMs();
}

void Console::SetTextMode() {
  attr_ = 0x07;
  ClearScreen();
}

void Console::Locate(int row, int col) {
  cursor_.row = row;
  cursor_.col = col;
  cursor_ = OnScreen(cursor_);
}

void Console::Put(std::uint8_t ch) {
  Cell& cell = At(cursor_.row, cursor_.col);
  const Cell written{ch, attr_};
  if (!(cell == written)) {
    cell = written;
    dirty_[(cursor_.row - 1) * kColumns + (cursor_.col - 1)] = true;
    anyDirty_ = true;
  }
  // The screen never scrolls: the last cell of the last row keeps the cursor.
  if (cursor_.col < kColumns) {
    ++cursor_.col;
  } else if (cursor_.row < kRows) {
    cursor_.col = 1;
    ++cursor_.row;
  }
}

void Console::PrintText(std::string_view text) {
  for (char c : text) Put(static_cast<std::uint8_t>(c));
  PresentIfDue();
}

void Console::PrintLine(std::string_view text) {
  const int row = cursor_.row;
  PrintText(text);
  // A text that filled its row to column 80 has already moved on to the next.
  const bool wrapped = !text.empty() && cursor_.col == 1 && cursor_.row > row;
  if (!wrapped && cursor_.row < kRows) ++cursor_.row;
  cursor_.col = 1;
}

void Console::ClearScreen() {
  for (int i = 0; i < kRows * kColumns; ++i) {
    const Cell blank{' ', attr_};
    if (!(cells_[i] == blank)) {
      cells_[i] = blank;
      dirty_[i] = true;
      anyDirty_ = true;
    }
  }
  cursor_.row = 1;
  cursor_.col = 1;
}

int Console::ReadCellChar(int row, int col) const {
  return At(std::clamp(row, 1, kRows), std::clamp(col, 1, kColumns)).ch;
}

int Console::ReadCellAttr(int row, int col) const {
  return At(std::clamp(row, 1, kRows), std::clamp(col, 1, kColumns)).attr;
}

void Console::Present() {
  if (backend_.NeedsFullRedraw()) {
    dirty_.fill(true);
    anyDirty_ = true;
  }
  if (anyDirty_) {
    for (int i = 0; i < kRows * kColumns; ++i) {
      if (!dirty_[i]) continue;
      backend_.WriteCell(i / kColumns + 1, i % kColumns + 1, cells_[i].ch, cells_[i].attr);
      dirty_[i] = false;
    }
    anyDirty_ = false;
  }
  backend_.PlaceCursor(cursor_);
  backend_.ShowFieldKind(fieldKind_);
  backend_.Flush();
  frameStartMs_ = backend_.MonotonicMs();
}

void Console::PresentIfDue() {
  if (backend_.MonotonicMs() - frameStartMs_ >= kFrameMs) Present();
}

std::optional<InputEvent> Console::PollInput() {
  // Once the program was asked to end nothing more goes out before what the
  // way out draws.
  if (EndRequested()) return std::nullopt;
  Present();
  const std::optional<InputEvent> input = backend_.ReadInput(Backend::kUntilKey);
  if (EndRequested()) return std::nullopt;
  // The answer to a key starts a new frame: what it draws goes out in one
  // piece when the program next waits, not cut by a frame begun before the key.
  if (input) frameStartMs_ = backend_.MonotonicMs();
  // The console keeps the keyboard's Insert lock, as the PC keyboard does.
  const Key* key = input ? std::get_if<Key>(&*input) : nullptr;
  if (key != nullptr && *key == keys::kIns) insertLock_ = !insertLock_;
  return input;
}

std::optional<Key> Console::PollKey() {
  const std::optional<InputEvent> input = PollInput();
  const Key* key = input ? std::get_if<Key>(&*input) : nullptr;
  if (key == nullptr) return std::nullopt;
  return *key;
}

bool Console::EndRequested() {
  if (!endRequested_) endRequested_ = backend_.TerminationRequested();
  return endRequested_;
}

void Console::IdleFor(int ms) {
  if (EndRequested()) return;
  Present();
  backend_.Sleep(ms);
}

void Console::Beep() {
  // The PC's error beep: 100 Hz for one tick of its clock.
  constexpr int kBeepHz = 100;
  backend_.Tone(kBeepHz, kMsPerTick);
}

}  // namespace korvan
