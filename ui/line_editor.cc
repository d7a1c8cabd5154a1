#include "ui/line_editor.h"

#include <algorithm>
#include <optional>

#include "screen/keys.h"

namespace korvan {
namespace {

constexpr char kBlank = ' ';

// One field while it is being edited. Each EditField call has its own, so a
// hot key that opens further fields does not disturb this one.
class Field {
 public:
  Field(Console& console, int row, int col, int width, std::string_view initial,
        HotKeyTargets* hotKeys)
      : console_(console),
        row_(row == 0 ? console.CursorRow() : row),
        col_(col == 0 ? console.CursorColumn() : col),
        width_(width),
        buffer_(static_cast<std::size_t>(width), kBlank),
        cursor_(static_cast<int>(std::min<std::size_t>(initial.size(), width)) + 1),
        // The keyboard's Insert lock gives the starting mode only.
        insert_(console.InsertLockOn()),
        hotKeys_(hotKeys) {
    Assign(initial);
  }

  // The key's own action; a value means the call ends with it.
  std::optional<std::string> Act(Key key);
  // Types the key into the field when it is one of the allowed characters.
  void Type(Key key, std::string_view allowed);
  void Redraw();

 private:
  void Assign(std::string_view text) {
    buffer_.assign(text.substr(0, static_cast<std::size_t>(width_)));
    buffer_.resize(static_cast<std::size_t>(width_), kBlank);
  }
  int TextLength() const {
    const std::size_t last = buffer_.find_last_not_of(kBlank);
    return last == std::string::npos ? 0 : static_cast<int>(last) + 1;
  }
  int StartLine() const { return insert_ ? 5 : 0; }
  void PlaceCursor() { console_.Locate(row_, col_ + cursor_ - 1, 1, StartLine(), 7); }
  void HideCursor() { console_.Locate(console_.CursorRow(), console_.CursorColumn(), 0, 0, 0); }
  // Removes the character at index (1-based); the rest moves left.
  void RemoveAt(int index) {
    buffer_.erase(static_cast<std::size_t>(index - 1), 1);
    buffer_.push_back(kBlank);
  }
  void Beep() { console_.Tone(100, 1); }
  std::optional<std::string> Enter();
  void Clear();
  // The editing and cursor keys; false for any other key.
  bool Edit(Key key);
  // The global keys, active only with hot keys on; a value ends the call.
  std::optional<std::string> HotKey(Key key);
  // Runs a hot-key target; the field is redrawn over whatever it left.
  void Hot(void (HotKeyTargets::*target)()) {
    (hotKeys_->*target)();
    Redraw();
  }

  Console& console_;
  const int row_, col_, width_;
  std::string buffer_;  // always width_ characters, blank-padded
  int cursor_;          // 1 to width_ + 1
  bool insert_;
  HotKeyTargets* hotKeys_;
};

void Field::Redraw() {
  console_.SetColor(14, 0);
  console_.Locate(row_, col_, 0, 0, 0);
  for (char c : buffer_) console_.PrintText(std::string(1, c));
  // Behind the last cell there is nothing to edit, so the cursor stays hidden.
  console_.Locate(row_, col_ + cursor_ - 1, cursor_ <= width_ ? 1 : 0, StartLine(), 7);
}

std::optional<std::string> Field::Enter() {
  if (TextLength() == 0 && hotKeys_ != nullptr) {
    hotKeys_->ShowRanges();
    Redraw();
    return std::nullopt;
  }
  HideCursor();
  const std::size_t first = buffer_.find_first_not_of(kBlank);
  if (first == std::string::npos) return "";
  return buffer_.substr(first, static_cast<std::size_t>(TextLength()) - first);
}

void Field::Clear() {
  Assign("");
  cursor_ = 1;
  console_.Locate(row_, col_, 0, 0, 0);
  console_.PrintText(buffer_);
  console_.Locate(row_, col_, 1, StartLine(), 7);
}

std::optional<std::string> Field::Act(Key key) {
  if (key == keys::kEnter) return Enter();
  if (Edit(key)) return std::nullopt;
  return HotKey(key);
}

bool Field::Edit(Key key) {
  if (key == keys::kBackspace) {
    if (cursor_ == 1) {
      Beep();
    } else {
      RemoveAt(--cursor_);
    }
    Redraw();
  } else if (key == keys::kEsc) {
    Clear();
  } else if (key == keys::kHome) {
    cursor_ = 1;
    PlaceCursor();
  } else if (key == keys::kEnd) {
    cursor_ = TextLength() + 1;
    PlaceCursor();
  } else if (key == keys::kLeft) {
    cursor_ = std::max(1, cursor_ - 1);
    PlaceCursor();
  } else if (key == keys::kRight) {
    // At most to the cell just behind the last non-blank character.
    if (cursor_ <= TextLength()) {
      ++cursor_;
      PlaceCursor();
    }
  } else if (key == keys::kIns) {
    insert_ = !insert_;
    PlaceCursor();
  } else if (key == keys::kDel) {
    if (cursor_ <= width_) RemoveAt(cursor_);
    Redraw();
  } else {
    return false;
  }
  return true;
}

std::optional<std::string> Field::HotKey(Key key) {
  if (hotKeys_ == nullptr) return std::nullopt;
  if (key == keys::kAltX) return kLeftByAltX;
  if (key == Key::Char('?')) Hot(&HotKeyTargets::ShowRanges);
  if (key == keys::kF1) Hot(&HotKeyTargets::ShowHelp);
  if (key == keys::kAltL) Hot(&HotKeyTargets::ToggleLogging);
  if (key == keys::kAltR) Hot(&HotKeyTargets::ReverseLookup);
  if (key == keys::kCtrlP) Hot(&HotKeyTargets::ViewProgramming);
  // There is nothing to save before the first frequency.
  if (key == keys::kCtrlS && hotKeys_->LastFrequency() != 0) Hot(&HotKeyTargets::SaveFrequency);
  return std::nullopt;
}

void Field::Type(Key key, std::string_view allowed) {
  const char typed = static_cast<char>(key.ch);
  if (key.IsExtended() || allowed.find(typed) == std::string_view::npos) return;
  if (cursor_ > width_) {
    Beep();
  } else {
    if (insert_) {
      buffer_.insert(static_cast<std::size_t>(cursor_ - 1), 1, typed);
      buffer_.resize(static_cast<std::size_t>(width_));
    } else {
      buffer_[static_cast<std::size_t>(cursor_ - 1)] = typed;
    }
    ++cursor_;
  }
  Redraw();
}

}  // namespace

std::string EditField(Console& console, int row, int col, int width, std::string_view allowed,
                      std::string_view initial, HotKeyTargets* hotKeys) {
  Field field(console, row, col, width, initial, hotKeys);
  field.Redraw();
  for (;;) {
    const std::optional<Key> key = console.PollKey();
    if (!key) continue;
    if (std::optional<std::string> result = field.Act(*key)) return *result;
    field.Type(*key, allowed);
  }
}

}  // namespace korvan
