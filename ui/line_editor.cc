#include "ui/line_editor.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "screen/field_kind.h"
#include "screen/keys.h"

namespace korvan {
namespace {

constexpr char kBlank = ' ';
// Every field is yellow on black.
constexpr ColorPair kFieldColors{PcColor::kYellow, PcColor::kBlack};
const FieldResult kLeft{FieldResult::Ending::kLeft, ""};

// The console shows what a field takes while it is edited; a field opened by
// another field's hook hands the cursor back to that one however it ends.
class FieldKindShown {
 public:
  FieldKindShown(Console& console, FieldKind kind)
      : console_(console), outer_(console.CurrentFieldKind()) {
    console.SetFieldKind(kind);
  }
  ~FieldKindShown() { console_.SetFieldKind(outer_); }
  FieldKindShown(const FieldKindShown&) = delete;
  FieldKindShown& operator=(const FieldKindShown&) = delete;

 private:
  Console& console_;
  const FieldKind outer_;
};

// One field while it is being edited. Each EditField call has its own, so an
// action of the hook that opens further fields does not disturb this one.
class Field {
 public:
  Field(Console& console, int row, int col, int width, std::string_view allowed,
        std::string_view initial, const FieldHook& hook)
      : console_(console),
        row_(row == 0 ? console.CursorRow() : row),
        col_(col == 0 ? console.CursorColumn() : col),
        width_(width),
        allowed_(allowed),
        kind_(FieldKindOf(allowed)),
        buffer_(static_cast<std::size_t>(width), kBlank),
        cursor_(static_cast<int>(std::min<std::size_t>(initial.size(), width)) + 1),
        // The keyboard's Insert lock gives the starting mode only.
        insert_(console.InsertLockOn()),
        hook_(hook) {
    Assign(initial);
  }

  // What the key or click does; a value means the call ends with it.
  std::optional<FieldResult> Act(const InputEvent& input);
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
  void PlaceCursor() { console_.SetCursor(ShownAt(row_, col_ + cursor_ - 1, StartLine(), 7)); }
  void HideCursor() { console_.HideCursor(); }
  // Removes the character at index (1-based); the rest moves left.
  void RemoveAt(int index) {
    buffer_.erase(static_cast<std::size_t>(index - 1), 1);
    buffer_.push_back(kBlank);
  }
  std::optional<FieldResult> Enter();
  void Clear();
  // The editing and cursor keys; false for any other key.
  bool Edit(Key key);
  // Types an allowed character; false for a key that is none.
  bool Type(Key key);
  // Hands the caller what the field has no use for, and redraws the field
  // over whatever the caller's action left.
  HookAnswer Offer(const InputEvent& input);

  Console& console_;
  const int row_, col_, width_;
  const std::string_view allowed_;
  const FieldKind kind_;
  std::string buffer_;  // always width_ characters, blank-padded
  int cursor_;          // 1 to width_ + 1
  bool insert_;
  const FieldHook& hook_;
};

void Field::Redraw() {
  console_.SetColor(kFieldColors);
  console_.SetCursor(HiddenAt(row_, col_));
  for (char c : buffer_) console_.PrintText(std::string(1, c));
  // Behind the last cell there is nothing to edit, so the cursor stays hidden.
  console_.SetCursor({.row = row_,
                      .col = col_ + cursor_ - 1,
                      .visible = cursor_ <= width_,
                      .startLine = StartLine(),
                      .stopLine = 7});
}

std::optional<FieldResult> Field::Enter() {
  if (TextLength() == 0) {
    // A blank field is the caller's to answer first.
    const HookAnswer answer = Offer(keys::kEnter);
    if (answer == HookAnswer::kLeaveField) return kLeft;
    if (answer == HookAnswer::kUsed) return std::nullopt;
  }
  HideCursor();
  const std::size_t first = buffer_.find_first_not_of(kBlank);
  if (first == std::string::npos) return FieldResult{};
  return FieldResult{FieldResult::Ending::kFinished,
                     buffer_.substr(first, static_cast<std::size_t>(TextLength()) - first)};
}

void Field::Clear() {
  Assign("");
  cursor_ = 1;
  console_.SetCursor(HiddenAt(row_, col_));
  console_.PrintText(buffer_);
  console_.SetCursor(ShownAt(row_, col_, StartLine(), 7));
}

std::optional<FieldResult> Field::Act(const InputEvent& input) {
  if (const Key* key = std::get_if<Key>(&input)) {
    if (*key == keys::kEnter) return Enter();
    if (Edit(*key) || Type(*key)) return std::nullopt;
  }
  if (Offer(input) == HookAnswer::kLeaveField) return kLeft;
  return std::nullopt;
}

bool Field::Edit(Key key) {
  if (key == keys::kBackspace) {
    if (cursor_ == 1) {
      console_.Beep();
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

bool Field::Type(Key key) {
  const char typed = static_cast<char>(key.ch);
  if (key.IsExtended() || allowed_.find(typed) == std::string_view::npos) return false;
  if (cursor_ > width_) {
    console_.Beep();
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
  return true;
}

HookAnswer Field::Offer(const InputEvent& input) {
  if (!hook_) return HookAnswer::kNotMine;
  // What the hook opens has the cursor now; its own fields say what they take.
  console_.SetFieldKind(FieldKind::kNone);
  const HookAnswer answer = hook_(input);
  console_.SetFieldKind(kind_);
  if (answer == HookAnswer::kUsed) Redraw();
  return answer;
}

}  // namespace

FieldResult EditField(Console& console, int row, int col, int width, std::string_view allowed,
                      std::string_view initial, const FieldHook& hook) {
  const FieldKindShown shown(console, FieldKindOf(allowed));
  Field field(console, row, col, width, allowed, initial, hook);
  field.Redraw();
  for (;;) {
    const std::optional<InputEvent> input = console.PollInput();
    if (!input) {
      if (console.EndRequested()) return kLeft;
      continue;
    }
    if (std::optional<FieldResult> result = field.Act(*input)) return *result;
  }
}

}  // namespace korvan
