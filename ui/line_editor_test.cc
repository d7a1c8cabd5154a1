/*
 * Runs EditField against a scripted keyboard and checks the returned text, the cells, the cursor,
 * the beeps and what the hook was offered. A test queues its keys in the backend first and then
 * opens the field, because EditField keeps reading inside that one call until Enter, the hook or
 * the end of the script stops it. A recording hook plays the caller and deliberately spoils the
 * field's cells, which exposes a missing redraw. Console, backend and recorder last for a whole
 * test, so tones, calls and the keyboard's Insert lock carry over from one field to the next
 * within it.
 */
#include "ui/line_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <variant>
#include <vector>

#include "screen/keys.h"
#include "testing/headless_backend.h"
#include "testing/screen_text.h"

namespace korvan {
namespace {

using testing::Attr;
using testing::CellText;

// Neither "?" nor a letter nor a blank is in here, so those keys fall through to the hook; several
// tests below depend on that.
constexpr std::string_view kFrequencyChars = ".0123456789";
// The width is repeated by hand in the eight "#" of Record and in the padded strings the tests
// expect, so change them together.
constexpr int kRow = 18, kCol = 55, kWidth = 8;

// Stands for the caller: records what the field offers it and, for the keys
// it takes (as the panel takes its global keys), scribbles over the field, so
// that a field that is not redrawn afterwards shows. ALT+X leaves the field.
class RecordingHook {
 public:
  explicit RecordingHook(Console& console) : console_(console) {}

  // Each event is recorded before it is judged, so `offered` also holds what is then refused,
  // while `calls` holds only the names of keys found in kTaken.
  HookAnswer Answer(const InputEvent& input) {
    offered.push_back(input);
    const Key* pressed = std::get_if<Key>(&input);
    if (pressed == nullptr) return HookAnswer::kNotMine;
    if (*pressed == keys::kAltX) return HookAnswer::kLeaveField;
    for (const auto& [key, name] : kTaken) {
      if (*pressed != key) continue;
      Record(name);
      // Runs after the scribbling and still inside the outer field's hook call, so a field opened
      // here is nested in the one being edited. The test for an empty function is needed because
      // calling one throws.
      if (key == keys::kCtrlS && onSave) onSave();
      return HookAnswer::kUsed;
    }
    return HookAnswer::kNotMine;
  }

  std::vector<std::string> calls;
  std::vector<InputEvent> offered;
  std::function<void()> onSave;

 private:
  // Enter gets this far only from a blank field, and "?" only when the field does not allow it;
  // otherwise the field uses them itself.
  inline static const std::pair<Key, const char*> kTaken[] = {
      {keys::kF1, "help"},          {Key::Char('?'), "ranges"},      {keys::kEnter, "ranges"},
      {keys::kAltL, "logging"},     {keys::kAltR, "reverse"},        {keys::kCtrlP, "programming"},
      {keys::kCtrlS, "save"}};

  // Changes text, colours and cursor at once, so that a check of any of the three notices when the
  // field was not redrawn after kUsed.
  void Record(const char* name) {
    calls.push_back(name);
    console_.SetColor({PcColor::kLightGrey, PcColor::kBlue});
    console_.SetCursor(HiddenAt(kRow, kCol));
    console_.PrintText("########");
  }
  Console& console_;
};

class LineEditorTest : public ::testing::Test {
 protected:
  LineEditorTest() : console_(backend_), targets_(console_) {}

  void Press(const std::vector<ScriptKey>& keys) {
    for (const ScriptKey& key : keys) backend_.AddKey(key);
  }
  FieldResult EditResult(std::string_view initial = "", bool hotKeys = true,
                         std::string_view allowed = kFrequencyChars) {
    // With hotKeys off the hook stays an empty function, which the field treats as kNotMine for
    // everything.
    FieldHook hook;
    if (hotKeys) hook = [this](const InputEvent& input) { return targets_.Answer(input); };
    return EditField(console_, kRow, kCol, kWidth, allowed, initial, hook);
  }
  // The text of a field finished with Enter.
  std::string Edit(std::string_view initial = "", bool hotKeys = true,
                   std::string_view allowed = kFrequencyChars) {
    const FieldResult result = EditResult(initial, hotKeys, allowed);
    EXPECT_EQ(result.ending, FieldResult::Ending::kFinished);
    return result.text;
  }
  // For flows that keep editing: runs until the script is used up.
  void EditUntilTheKeysRunOut(std::string_view initial = "") {
    // The exception leaves EditField without passing through Enter, which would hide the cursor,
    // so cells and cursor stay as the last key left them for the checks that follow.
    EXPECT_THROW(Edit(initial), ScriptExhausted);
  }
  std::string FieldText() const { return CellText(console_, kRow, kCol, kWidth); }
  // `startLine` tells the mode: 0 for overwriting, 5 for inserting. It is compared only for a
  // visible cursor, but the column counts even for a hidden one.
  void ExpectCursor(int col, bool visible, int startLine) const {
    EXPECT_EQ(console_.CursorRow(), kRow);
    EXPECT_EQ(console_.CursorColumn(), col);
    EXPECT_EQ(console_.Cursor().visible, visible);
    if (visible) {
      EXPECT_EQ(console_.Cursor().startLine, startLine);
      EXPECT_EQ(console_.Cursor().stopLine, 7);
    }
  }

  // The order matters: the console is built on the backend and the recorder on the console, and
  // members are constructed in the order of declaration.
  HeadlessBackend backend_;
  Console console_;
  RecordingHook targets_;
};

struct EditCase {
  const char* name;
  std::string initial;
  std::vector<ScriptKey> keys;  // Enter is pressed after them
  std::string result;
  int beeps;
};

// GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EditingTest : public LineEditorTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditingTest, ReturnsTheEditedText) {
  const EditCase& c = GetParam();
  Press(c.keys);
  Press({keys::kEnter});
  EXPECT_EQ(Edit(c.initial), c.result);
  EXPECT_EQ(static_cast<int>(backend_.Tones().size()), c.beeps);
  for (const RecordedTone& tone : backend_.Tones()) EXPECT_EQ(tone.pitchHz, 100);
  // Holds only while every case ends with text in the field. On a blank one the final Enter would
  // go to the hook as "ranges", editing would go on and the script would run out.
  EXPECT_TRUE(targets_.calls.empty());
  EXPECT_FALSE(console_.Cursor().visible);
}

using keys::kBackspace, keys::kDel, keys::kEnd, keys::kEsc, keys::kHome, keys::kIns, keys::kLeft,
    keys::kRight;

// Cases start in overwrite mode with the cursor behind the initial text. In
// BackspaceRemovesLeftOfTheCursor two kLeft move it from 5 to 3, Backspace removes the "2" and
// leaves "134" with the cursor at 2, and "9" replaces the "3": "194". In
// InsertAtTheFrontDropsTheLast the buffer grows to "012345678" and is cut back to eight
// characters.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditingTest,
    ::testing::Values(
        EditCase{"Typed", "", {"1", "4", "6", ".", "5"}, "146.5", 0},
        EditCase{"NinthCharacterBeeps", "", {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
                 "12345678", 1},
        EditCase{"InsertAtTheFrontDropsTheLast", "12345678", {kHome, kIns, "0"}, "01234567", 0},
        EditCase{"OverwriteReplaces", "1234", {kHome, "9"}, "9234", 0},
        EditCase{"OtherCharactersAreDroppedSilently", "", {"1", "a", "-", " ", "2"}, "12", 0},
        EditCase{"BackspaceRemovesLeftOfTheCursor", "1234", {kLeft, kLeft, kBackspace, "9"},
                 "194", 0},
        EditCase{"BackspaceAtTheStartBeeps", "1234", {kHome, kBackspace}, "1234", 1},
        EditCase{"DelRemovesUnderTheCursor", "1234", {kHome, kRight, kDel, "9"}, "194", 0},
        EditCase{"DelBehindTheLastCellChangesNothing", "12345678", {kDel}, "12345678", 0},
        EditCase{"RightStopsBehindTheText", "12", {kHome, kRight, kRight, kRight, kRight, "9"},
                 "129", 0},
        EditCase{"LeftStopsAtTheFirstCell", "12", {kLeft, kLeft, kLeft, kIns, "9"}, "912", 0},
        EditCase{"EndGoesBehindTheText", "12", {kHome, kEnd, "3"}, "123", 0},
        EditCase{"EscClearsAndEditingGoesOn", "146", {kEsc, "5"}, "5", 0},
        EditCase{"InitialBlanksAreTrimmed", "  14", {}, "14", 0}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

// The cursor starts behind the "9" at position 2; two typed characters bring it to 4, which is
// column kCol + 3.
TEST_F(LineEditorTest, FieldIsYellowOnBlackWithTheCursorBehindTheText) {
  Press({"1", "4"});
  EditUntilTheKeysRunOut("9");
  EXPECT_EQ(FieldText(), "914     ");
  for (int col = kCol; col < kCol + kWidth; ++col) {
    EXPECT_EQ(console_.ReadCellAttr(kRow, col), 0x0E);
  }
  ExpectCursor(kCol + 3, true, 0);
}

TEST_F(LineEditorTest, InsertLockGivesTheStartingShapeAndInsFlipsIt) {
  EditUntilTheKeysRunOut();
  ExpectCursor(kCol, true, 0);

  Press({kIns});
  EditUntilTheKeysRunOut();
  ExpectCursor(kCol, true, 5);

  // The Ins key pressed above left the keyboard's lock on.
  ASSERT_TRUE(console_.InsertLockOn());
  EditUntilTheKeysRunOut();
  ExpectCursor(kCol, true, 5);
}

// End places the cursor visibly even at position 9 of 8, whereas a redraw hides it there. Del and
// a refused character both redraw, hence the hidden cursor in the last two runs; the single tone
// is the refused "9", so Del there is silent.
TEST_F(LineEditorTest, CursorBehindTheLastCellShowsOnlyWhenPlaced) {
  Press({kHome, kEnd});
  EditUntilTheKeysRunOut("12345678");
  ExpectCursor(kCol + kWidth, true, 0);

  Press({kDel});
  EditUntilTheKeysRunOut("12345678");
  ExpectCursor(kCol + kWidth, false, 0);

  Press({kHome, kEnd, "9"});
  EditUntilTheKeysRunOut("12345678");
  ExpectCursor(kCol + kWidth, false, 0);
  EXPECT_EQ(backend_.Tones().size(), 1u);
}

// Esc does not end the field: the helper expects the script to run out, which it could not if
// EditField had returned.
TEST_F(LineEditorTest, EscBlanksTheFieldAndShowsTheCursorInTheFirstCell) {
  Press({kEsc});
  EditUntilTheKeysRunOut("146.52");
  EXPECT_EQ(FieldText(), "        ");
  ExpectCursor(kCol, true, 0);
}

// Three blanks count as an empty field, so the first Enter is offered. The "1" then lands in the
// fourth cell and is trimmed on return; the second Enter finds text and is not offered, so
// "ranges" appears once.
TEST_F(LineEditorTest, EnterOnABlankFieldShowsTheRangesAndEditingGoesOn) {
  Press({keys::kEnter, "1", keys::kEnter});
  EXPECT_EQ(Edit("   "), "1");
  EXPECT_EQ(targets_.calls, std::vector<std::string>{"ranges"});
}

struct HotKeyCase {
  const char* name;
  ScriptKey key;
  const char* call;
};

void PrintTo(const HotKeyCase& c, std::ostream* os) { *os << c.name; }

class HotKeyTest : public LineEditorTest, public ::testing::WithParamInterface<HotKeyCase> {};

TEST_P(HotKeyTest, CallsTheTargetThenRedrawsAndGoesOn) {
  Press({"1", GetParam().key});
  EditUntilTheKeysRunOut();
  EXPECT_EQ(targets_.calls, std::vector<std::string>{GetParam().call});
  EXPECT_EQ(FieldText(), "1       ");
  // The last cell was never typed in, so its colours show that the redraw covers the full width.
  EXPECT_EQ(console_.ReadCellAttr(kRow, kCol + 7), 0x0E);
  ExpectCursor(kCol + 1, true, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, HotKeyTest,
                         ::testing::Values(HotKeyCase{"F1", keys::kF1, "help"},
                                           HotKeyCase{"QuestionMark", "?", "ranges"},
                                           HotKeyCase{"AltL", keys::kAltL, "logging"},
                                           HotKeyCase{"AltR", keys::kAltR, "reverse"},
                                           HotKeyCase{"CtrlP", keys::kCtrlP, "programming"},
                                           HotKeyCase{"CtrlS", keys::kCtrlS, "save"}),
                         [](const ::testing::TestParamInfo<HotKeyCase>& info) {
                           return info.param.name;
                         });

// What was typed so far is discarded, and the "2" left in the script shows that no further key was
// read.
TEST_F(LineEditorTest, AltXReturnsEscAtOnce) {
  Press({"1", keys::kAltX, "2"});
  EXPECT_EQ(EditResult(), (FieldResult{FieldResult::Ending::kLeft, ""}));
  EXPECT_EQ(backend_.KeysLeft(), 1u);
}

TEST_F(LineEditorTest, KeysAndClicksTheCallerDoesNotTakeChangeNothing) {
  Press({"1", keys::kUp, keys::kPgDn});
  backend_.AddClick(8, 39);
  Press({keys::kEnter});
  EXPECT_EQ(Edit(), "1");
  EXPECT_EQ(targets_.offered, (std::vector<InputEvent>{keys::kUp, keys::kPgDn, Click{8, 39}}));
  EXPECT_TRUE(targets_.calls.empty());
  EXPECT_TRUE(backend_.Tones().empty());
}

// The "x" proves that the recorder is listening. The closing "4" is needed because Esc has blanked
// the field, and Enter on a blank field would be offered.
TEST_F(LineEditorTest, TheFieldsOwnKeysAreNeverOffered) {
  Press({"1", "x", keys::kLeft, keys::kRight, keys::kHome, keys::kEnd, keys::kIns, keys::kDel,
         keys::kBackspace, keys::kEsc, "4", keys::kEnter});
  EXPECT_EQ(Edit(), "4");
  EXPECT_EQ(targets_.offered, std::vector<InputEvent>{Key::Char('x')});
}

// Without a hook even ALT+X cannot leave the field, and Enter on the blank field finishes it with
// an empty text.
TEST_F(LineEditorTest, WithHotKeysOffTheGlobalKeysAreIgnored) {
  Press(
      {keys::kF1, keys::kAltL, keys::kAltR, keys::kAltX, keys::kCtrlP, keys::kCtrlS, keys::kEnter});
  EXPECT_EQ(Edit("", false), "");
  EXPECT_TRUE(backend_.Tones().empty());
  EXPECT_FALSE(console_.Cursor().visible);
}

// A key is typed or acted on, never both: an allowed "?" is the field's.
TEST_F(LineEditorTest, QuestionMarkIsTypedWhenAllowed) {
  const std::string_view allowed = "?0123456789";
  Press({"?", keys::kEnter});
  EXPECT_EQ(Edit("", false, allowed), "?");
  Press({"?", keys::kEnter});
  // The hook would take "?" here, but the field tries to type a key before it offers it.
  EXPECT_EQ(Edit("", true, allowed), "?");
  EXPECT_TRUE(targets_.calls.empty());
}

TEST_F(LineEditorTest, RowAndColumnZeroMeanTheCursorPosition) {
  console_.Locate(5, 10);
  Press({"7", keys::kEnter});
  EXPECT_EQ(EditField(console_, 0, 0, 2, kFrequencyChars, "").text, "7");
  EXPECT_EQ(CellText(console_, 5, 10, 2), "7 ");
}

// Both fields read from the same script: the inner one takes "1", "2", the refused "3" and its own
// Enter. The outer one must still be in insert mode afterwards, since "9" at the front of "14"
// gives "914", while overwriting would give "94".
TEST_F(LineEditorTest, NestedFieldsKeepTheirOwnState) {
  std::string inner;
  targets_.onSave = [&] { inner = EditField(console_, 20, 10, 2, "0123456789", "").text; };
  Press({"1", "4", keys::kIns, keys::kCtrlS, "1", "2", "3", keys::kEnter, keys::kHome, "9",
         keys::kEnter});
  EXPECT_EQ(Edit(), "914");
  EXPECT_EQ(inner, "12");
  EXPECT_EQ(backend_.Tones().size(), 1u);  // the third digit of the inner field
  EXPECT_EQ(CellText(console_, 20, 10, 2), "12");
}

// A phone brings up its keyboard by what the field with the cursor takes:
// digits for the frequency and the channel, letters for the tag, none while
// the caller's action (a prompt, a box) waits for its keys.
TEST_F(LineEditorTest, TheBackendIsShownWhatTheFieldWithTheCursorTakes) {
  // Starts with a value other than the expected kNone, so the check fails if the hook never runs.
  FieldKind kindInHook = FieldKind::kText;
  targets_.onSave = [&] {
    kindInHook = console_.CurrentFieldKind();
    EditField(console_, 20, 10, 4, "ABC ", "");
  };
  Press({"1", keys::kCtrlS, "A", keys::kEnter, keys::kEnter});
  EXPECT_EQ(Edit(), "1");
  EXPECT_EQ(kindInHook, FieldKind::kNone);
  // One entry for each key read: "1" and CTRL+S in the outer field, "A" and Enter in the inner
  // one, and the last Enter in the outer field again, whose kind must be back by then.
  EXPECT_EQ(backend_.FieldKindsAtReads(),
            (std::vector<FieldKind>{FieldKind::kNumber, FieldKind::kNumber, FieldKind::kText,
                                    FieldKind::kText, FieldKind::kNumber}));
  EXPECT_EQ(console_.CurrentFieldKind(), FieldKind::kNone);
}

}  // namespace
}  // namespace korvan
