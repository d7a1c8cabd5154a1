#include "screen/console.h"

#include <algorithm>
#include <variant>

#include "screen/keys.h"

namespace korvan {
namespace {

// During long work the screen is handed over at most this often; a waiting
// program hands it over at once.
constexpr std::int64_t kFrameMs = 16;
// Idle's step when no tune plays: the loops that call it then wait for
// something the console does not know of.
constexpr int kIdleMs = 5;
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

void Console::Locate(int row, int col, int visible, int startLine, int stopLine) {
  cursor_ = OnScreen({row, col, visible != 0, startLine, stopLine});
}

void Console::SetColor(int fg, int bg) {
  // Foregrounds 16-31 blink; the attribute keeps blinking in bit 7.
  const int blink = (fg & 16) ? 0x80 : 0;
  attr_ = static_cast<std::uint8_t>(blink | ((bg & 7) << 4) | (fg & 15));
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

void Console::Idle() {
  const std::optional<std::int64_t> untilNote = MsUntilNextNote();
  IdleFor(untilNote ? static_cast<int>(*untilNote) : kIdleMs);
}

void Console::IdleFor(int ms) {
  if (EndRequested()) return;
  Present();
  backend_.Sleep(ms);
}

std::optional<std::int64_t> Console::MsUntilNextNote() {
  const std::int64_t now = backend_.MonotonicMs();
  // The starts are in order, and the last entry marks the end of the tune.
  const auto next = std::upper_bound(noteStartsMs_.begin(), noteStartsMs_.end(), now);
  if (next == noteStartsMs_.end()) return std::nullopt;
  return *next - now;
}

void Console::Tone(int pitchHz, int ticks) {
  backend_.Tone(pitchHz, ticks * kMsPerTick);
}

void Console::PlayMusic(std::string_view macro) {
  std::vector<ToneSpan> notes = ParseMusicMacro(macro, music_);
  if (notes.empty()) return;
  // A new tune queues behind whatever still plays, and the notes of the old
  // one that have not started yet stay pending.
  const std::int64_t now = backend_.MonotonicMs();
  std::int64_t start = now;
  if (!noteStartsMs_.empty()) {
    start = std::max(start, noteStartsMs_.back());
    noteStartsMs_.pop_back();  // the end mark of the old tune
    std::erase_if(noteStartsMs_, [now](std::int64_t t) { return t <= now; });
  }
  double at = static_cast<double>(start);
  for (const ToneSpan& note : notes) {
    noteStartsMs_.push_back(static_cast<std::int64_t>(at + 0.5));
    at += note.soundMs + note.silenceMs;
  }
  noteStartsMs_.push_back(static_cast<std::int64_t>(at + 0.5));  // end of the tune
  backend_.PlayTones(notes);
  if (!music_.background) {
    while (!EndRequested() && backend_.MonotonicMs() < noteStartsMs_.back()) Idle();
  }
}

int Console::MusicNotesPending() {
  if (noteStartsMs_.size() < 2) return 0;
  const std::int64_t now = backend_.MonotonicMs();
  // The last entry marks the end of the tune, not a note.
  return static_cast<int>(std::count_if(noteStartsMs_.begin(), noteStartsMs_.end() - 1,
                                        [now](std::int64_t t) { return t > now; }));
}

}  // namespace korvan
