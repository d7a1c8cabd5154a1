/*
 * Feeds scripted keys and clicks to the lookup and compares the resulting cells, lamps, LED text
 * and state. Where two ways of working must agree, two rigs run and their screens are compared.
 * The expected numbers with switch 15 UP follow one scale: switches 1 to 13 form a binary code
 * with switch 1 as the highest bit, and each unit lowers the frequency by 0.005 MHz. The count
 * starts at 184.7 with switch 14 DOWN and at 51.7 with it UP.
 */
#include "panel/reverse_lookup.h"

#include <gtest/gtest.h>

#include "testing/panel_rig.h"
#include "testing/program_title.h"
#include "testing/switch_positions.h"

namespace korvan {
namespace {

using testing::Positions;

// Keys that, from switch 1 selected and all switches DOWN, set `sequence`
// switch by switch from 1 to 15.
std::vector<ScriptKey> KeysSetting(const std::string& sequence) {
  // Space flips rather than sets, so the result equals `sequence` only from all DOWN. The Right
  // after switch 15 wraps, which leaves switch 1 selected again.
  std::vector<ScriptKey> keys{keys::kHome};
  for (char position : sequence) {
    if (position == '1') keys.push_back(keys::kSpace);
    keys.push_back(keys::kRight);
  }
  return keys;
}

// The highest bit comes first, to match switch 1: 7740 is 4096 + 2048 + 1024 + 512 + 32 + 16 + 8 +
// 4 and gives 1111000111100.
std::string Code13(int code) {
  std::string bits;
  for (int bit = 12; bit >= 0; --bit) bits += (code >> bit & 1) ? '1' : '0';
  return bits;
}

void AddKeys(PanelRig& rig, const std::vector<ScriptKey>& keys) {
  for (const ScriptKey& key : keys) rig.backend.AddKey(key);
}

TEST(SplitForLedTest, WholeMhzAndFourDecimals) {
  struct Case {
    double frequency;
    const char* integer;
    const char* decimals;
  };
  // 146 has no decimals to keep, 51.7 needs three zeros added, and 146.005 must keep its leading
  // zeros, giving 0050.
  for (const Case& c :
       {Case{146, "146", "0000"}, Case{51.7, "51", "7000"}, Case{409.6625, "409", "6625"},
        Case{10.745, "10", "7450"}, Case{146.005, "146", "0050"}}) {
    const LedDigits digits = SplitForLed(c.frequency);
    EXPECT_EQ(digits.integerText, c.integer) << c.frequency;
    EXPECT_EQ(digits.decimalText, c.decimals) << c.frequency;
  }
}

TEST(ReverseLookupTest, EntryShowsTheTitleAndSelectsSwitchOne) {
  PanelRig rig;
  rig.backend.AddKey(keys::kAltR);
  rig.Run();
  EXPECT_EQ(Positions(rig.state.currentSequence), std::string(15, '0'));
  // The blanks count too: 17 + 18 + 17 cells make up the 52 that the title clears, from column 15
  // to 66.
  EXPECT_EQ(Cells(rig.console, 18, 15, 66),
            std::string(17, ' ') + "■ Reverse Lookup ■" + std::string(17, ' '));
  EXPECT_EQ(rig.console.ReadCellAttr(18, 32), Attr(14, 0));
  EXPECT_EQ(rig.console.ReadCellAttr(18, 15), Attr(14, 0));
  EXPECT_EQ(Cells(rig.console, 8, 11, 14), "[ 1]");
  EXPECT_EQ(rig.Led().substr(3), ".101 ");  // the LED window waits for the first toggle
}

TEST(ReverseLookupTest, TogglesShowTheFrequencyOfTheSwitches) {
  struct Case {
    std::string sequence;
    const char* led;
    double frequency;
  };
  // Worked through: code 7740 lowers 184.7 by 38.7 to 146, and thirteen ones are 8191, which
  // lowers 51.7 by 40.955 to 10.745. The last case has switches 14 and 15 DOWN, so no frequency
  // results although switch 1 is UP.
  const Case cases[] = {
      {std::string(13, '0') + "11", " 51.7000", 51.7},
      {std::string(13, '0') + "01", "184.7000", 184.7},
      {std::string(13, '0') + "10", "512.0500", 512.05},
      {std::string(13, '1') + "11", " 10.7450", 10.745},
      {Code13(7740) + "01", "146.0000", 146},
      {"100000000000000", "000.0000", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequence);
    // A new rig for each case gives KeysSetting the all-DOWN start that it needs.
    PanelRig rig;
    rig.backend.AddKey(keys::kAltR);
    AddKeys(rig, KeysSetting(c.sequence));
    rig.Run();
    EXPECT_EQ(rig.Led(), c.led);
    EXPECT_EQ(Positions(rig.state.currentSequence), c.sequence);
    EXPECT_EQ(rig.Lamps(), c.sequence);
    EXPECT_NEAR(rig.state.lastFrequency.Mhz(), c.frequency, 1e-9);
  }
}

TEST(ReverseLookupTest, SelectionWrapsAroundAndHomeEndJump) {
  struct Case {
    std::vector<ScriptKey> keys;
    int selected;
  };
  // Each script starts with switch 1 selected. The doubled Home and End check that selecting the
  // selected switch again keeps its mark.
  const Case cases[] = {
      {{keys::kLeft}, 15},
      {{keys::kLeft, keys::kRight}, 1},
      {{keys::kEnd, keys::kRight}, 1},
      {{keys::kRight, keys::kRight, keys::kHome, keys::kHome}, 1},
      {{keys::kEnd, keys::kEnd}, 15},
      {{keys::kRight, keys::kRight, keys::kLeft}, 2},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    rig.backend.AddKey(keys::kAltR);
    AddKeys(rig, c.keys);
    rig.Run();
    for (int n = 1; n <= 15; ++n) {
      // The label of switch n begins at column 4n + 7: 11 for switch 1, 35 for switch 7 and 67 for
      // switch 15.
      const bool bracketed = rig.console.ReadCellChar(8, 4 * n + 7) == '[';
      EXPECT_EQ(bracketed, n == c.selected) << "switch " << n << ", expected " << c.selected;
    }
  }
}

TEST(ReverseLookupTest, EscRestoresTheEntryRowAndKeepsTheSwitches) {
  PanelRig rig;
  rig.backend.AddKey(keys::kAltR);
  AddKeys(rig, KeysSetting(Code13(7740) + "01"));
  rig.backend.AddKey(keys::kEsc);
  rig.Run();
  // A rig that never opened the lookup supplies the expected entry row.
  PanelRig bare;
  bare.Run();
  EXPECT_EQ(Cells(rig.console, 18, 7, 74), Cells(bare.console, 18, 7, 74));
  for (int n = 1; n <= 15; ++n) EXPECT_NE(rig.console.ReadCellChar(8, 4 * n + 7), '[') << n;
  EXPECT_EQ(rig.Lamps(), Code13(7740) + "01");
  EXPECT_EQ(rig.Led(), "146.0000");
  EXPECT_EQ(rig.state.lastFrequency, 146.0);
}

TEST(ReverseLookupTest, StartsFromTheEnteredSwitchesAndWipesTheActualLineOnAToggle) {
  // Opening and closing without a flip must leave the read-out alone. The entered 146.0026 shows
  // as 146.0050, the value of code 7739: 184.7 - 38.695.
  PanelRig kept;
  kept.Enter("146.0026");
  kept.backend.AddKey(keys::kAltR);
  kept.backend.AddKey(keys::kEsc);
  kept.Run();
  EXPECT_EQ(kept.Lamps(), Positions(kept.state.currentSequence));
  EXPECT_EQ(Cells(kept.console, 13, 49, 69), "  Actual: 146.0050   ");

  PanelRig noBand;  // switch 15 DOWN too: no band, the read-out stays
  noBand.Enter("146.0026");
  noBand.backend.AddKey(keys::kAltR);
  noBand.backend.AddKey(keys::kEnd);
  noBand.backend.AddKey(keys::kSpace);
  noBand.Run();
  EXPECT_EQ(noBand.Led(), "000.0000");
  EXPECT_FALSE(noBand.state.lastFrequency);
  EXPECT_EQ(Cells(noBand.console, 13, 49, 69), "  Actual: 146.0050   ");

  // Flipping switch 1 takes 4096 off the code and so gives another valid frequency, 166.485, for
  // which the old read-out would be wrong.
  PanelRig wiped;
  wiped.Enter("146.0026");
  wiped.backend.AddKey(keys::kAltR);
  wiped.backend.AddKey(keys::kSpace);
  wiped.Run();
  EXPECT_EQ(Cells(wiped.console, 13, 49, 69), std::string(21, ' '));
  std::string flipped = Code13(7739) + "01";
  flipped[0] = flipped[0] == '1' ? '0' : '1';
  EXPECT_EQ(Positions(wiped.state.currentSequence), flipped);
  EXPECT_EQ(wiped.Lamps(), flipped);
}

TEST(ReverseLookupTest, OtherKeysDoNothingAndF1ShowsItsHelp) {
  PanelRig before;
  before.Enter("146.52");
  before.backend.AddKey(keys::kAltR);
  // The reference stops with the lookup open, so the comparison also shows that ESC in the other
  // rig closed only the help box and not the lookup beneath it.
  before.Run();
  PanelRig rig;
  rig.Enter("146.52");
  rig.backend.AddKey(keys::kAltR);
  for (const ScriptKey& key : std::initializer_list<ScriptKey>{"a", "7", keys::kAltL, keys::kCtrlS,
                                 keys::kCtrlP, keys::kEnter, keys::kUp}) {
    rig.backend.AddKey(key);
  }
  rig.backend.AddKey(keys::kF1);
  rig.backend.AddKey(keys::kEsc);
  rig.Run();
  EXPECT_TRUE(Snapshot(rig.console) == Snapshot(before.console)) << ScreenRows(rig.console);
  EXPECT_FALSE(rig.state.loggingOn);
  EXPECT_EQ(rig.state.currentSequence, before.state.currentSequence);

  // The script ends while the box is still open, so its text can be read from the screen.
  PanelRig help;
  help.backend.AddKey(keys::kAltR);
  help.backend.AddKey(keys::kF1);
  help.Run();
  EXPECT_NE(Cells(help.console, 6, 1, 80).find("LEFT/RIGHT"), std::string::npos);
}

// The keys that select switch n from switch 1 and flip it.
std::vector<ScriptKey> KeysFlipping(int n) {
  // Switch 7 takes six Rights and a Space. `n` must be at least 1, since the count of Rights is n
  // - 1; the caller leaves out the 0 that stands for no switch.
  std::vector<ScriptKey> keys(n - 1, keys::kRight);
  keys.push_back(keys::kSpace);
  return keys;
}

// `name` becomes part of the test's name, so it may hold only letters, digits and underscores, and
// must differ from row to row.
struct SwitchCell {
  const char* name;
  int row, col;
  int switchNumber;  // 0: no switch there
};

// GoogleTest finds this through the type's namespace and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const SwitchCell& c, std::ostream* out) { *out << c.name; }

// Every cell of a switch's label and slot, and the cells just beside them.
const SwitchCell kSwitchCells[] = {
    {"Switch7Label", 8, 35, 7},         {"Switch7SlotTopRight", 9, 38, 7},
    {"Switch7Knob", 11, 36, 7},         {"Switch7SlotBottomLeft", 12, 35, 7},
    {"Switch1Edge", 10, 11, 1},         {"Switch15Edge", 12, 70, 15},
    {"LeftOfSwitch1", 10, 10, 0},       {"RightOfSwitch15", 10, 71, 0},
    {"AboveALabel", 7, 36, 0},          {"BelowASlot", 13, 36, 0},
    {"TheLedWindow", 15, 40, 0},        {"TheTitle", 18, 40, 0},
};

class ClickOnTheLookup : public ::testing::TestWithParam<SwitchCell> {};

// A click on a switch selects it and flips it, as moving there and pressing
// Space would; anywhere else it does nothing.
TEST_P(ClickOnTheLookup, IsMovingThereAndPressingSpace) {
  const SwitchCell& cell = GetParam();
  PanelRig keyed;
  keyed.Enter("146.52");
  keyed.backend.AddKey(keys::kAltR);
  // For a cell without a switch the keyed rig only opens the lookup, so the click must change
  // nothing at all.
  if (cell.switchNumber != 0) AddKeys(keyed, KeysFlipping(cell.switchNumber));
  keyed.Run();
  PanelRig clicked;
  clicked.Enter("146.52");
  clicked.backend.AddKey(keys::kAltR);
  clicked.backend.AddClick(cell.row, cell.col);
  clicked.Run();
  // Comparing whole screens also catches a mark left on switch 1 or a toggle drawn in the wrong
  // place.
  EXPECT_TRUE(Snapshot(clicked.console) == Snapshot(keyed.console)) << ScreenRows(clicked.console);
  EXPECT_EQ(clicked.state.currentSequence, keyed.state.currentSequence);
  EXPECT_EQ(clicked.state.lastFrequency, keyed.state.lastFrequency);
}

INSTANTIATE_TEST_SUITE_P(Cells, ClickOnTheLookup, ::testing::ValuesIn(kSwitchCells),
                         [](const ::testing::TestParamInfo<SwitchCell>& info) {
                           return info.param.name;
                         });

TEST(ReverseLookupTest, AClickOnSwitch7ShowsTheNewFrequency) {
  PanelRig rig;
  rig.backend.AddKey(keys::kAltR);
  // Sets switches 15 and 14 UP, which gives 51.7. The click then adds switch 7, worth 64 units or
  // 0.32 MHz, and the LED shows 51.38.
  AddKeys(rig, {keys::kEnd, keys::kSpace, keys::kLeft, keys::kSpace});
  rig.backend.AddClick(10, 36);
  rig.Run();
  EXPECT_EQ(rig.Led(), " 51.3800");
  EXPECT_EQ(Cells(rig.console, 8, 35, 38), "[ 7]");
  EXPECT_TRUE(rig.LampLit(7));
}

TEST(ReverseLookupTest, AClickWhileTheHelpIsOpenDoesNothing) {
  PanelRig before;
  before.backend.AddKey(keys::kAltR);
  before.backend.AddKey(keys::kF1);
  before.backend.AddKey(keys::kEsc);
  before.Run();
  PanelRig rig;
  rig.backend.AddKey(keys::kAltR);
  rig.backend.AddKey(keys::kF1);
  // The cell belongs to switch 7, so without the box this click would flip it.
  rig.backend.AddClick(10, 36);
  rig.backend.AddKey(keys::kEsc);
  rig.Run();
  EXPECT_TRUE(Snapshot(rig.console) == Snapshot(before.console)) << ScreenRows(rig.console);
  EXPECT_EQ(Positions(rig.state.currentSequence), std::string(15, '0'));
}

TEST(ReverseLookupTest, AnUnfinishedSettingStartsAllDown) {
  PanelRig rig;
  rig.state.currentSequence.reset();
  rig.backend.AddKey(keys::kSpace);
  // Called directly, the lookup has no end of its own here: after the Space it polls on until the
  // script runs out and throws. The flip made before that is already in the state.
  EXPECT_THROW(ReverseLookup(rig.program), ScriptExhausted);
  EXPECT_EQ(Positions(rig.state.currentSequence), "1" + std::string(14, '0'));
}

TEST(ReverseLookupTest, AltXLeavesTheProgram) {
  PanelRig rig;
  rig.backend.AddKey(keys::kAltR);
  rig.backend.AddKey(keys::kAltX);
  EXPECT_EQ(MainLoop(rig.program), 0);
  EXPECT_TRUE(rig.files.Exists("KORVSET.TXT"));
  // The position counts from 0, so 23 means that the title starts in column 24 of row 1, where the
  // credits put it.
  EXPECT_EQ(Cells(rig.console, 1, 1, 80).find(testing::kProgramTitleLine), 23u);
}

}  // namespace
}  // namespace korvan
