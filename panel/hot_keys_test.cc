/*
 * Runs the main loop on scripted keys and clicks and checks what the frequency field's hook opens
 * or ignores. The input is queued before the loop starts, so its order must match the order in
 * which the field and the dialogs ask for it. Several tests run a second rig on a plainer script
 * and compare the two final screens, which shows that an input changed nothing or did the same as
 * another.
 */
#include "panel/hot_keys.h"

#include <gtest/gtest.h>

#include "channels/programming_sheet.h"
#include "channels/settings_file.h"
#include "testing/panel_rig.h"

namespace korvan {
namespace {

// After CTRL+S the script answers the dialog in turn: "y" to save, 3 for the slot, then the tag.
// The sheet file must match the text made from the channel memory after the save.
TEST(HotKeysTest, SaveDialogStoresTheLastFrequencyAndGivesTheEntryRowBack) {
  PanelRig rig;
  rig.Enter("146.52");
  rig.backend.AddKey(keys::kCtrlS);
  rig.backend.Type("y");
  rig.Enter("3");
  rig.Enter("Police");
  rig.backend.AddKey(keys::kAltX);
  EXPECT_EQ(MainLoop(rig.program), 0);
  EXPECT_DOUBLE_EQ(rig.state.channelMemory.Slot(3).frequency.Mhz(), 146.52);
  EXPECT_EQ(TrimBlanks(rig.state.channelMemory.Slot(3).tag), "Police");
  EXPECT_EQ(rig.files.ReadAll(kSheetFileName), ProgrammingSheetText(rig.state.channelMemory));
}

// The "y" would answer a save dialog if one had opened; it is not a character of the frequency
// field, so otherwise it leaves no trace.
TEST(HotKeysTest, CtrlSBeforeAnyFrequencyDoesNothing) {
  PanelRig before;
  before.Run();
  PanelRig rig;
  rig.backend.AddKey(keys::kCtrlS);
  rig.backend.Type("y");
  rig.Run();
  EXPECT_TRUE(Snapshot(rig.console) == Snapshot(before.console)) << ScreenRows(rig.console);
  EXPECT_TRUE(rig.backend.Tones().empty());
}

// In the frequency field a click on a switch opens the reverse lookup with
// that switch selected and flipped; a click elsewhere does nothing.
TEST(HotKeysTest, AClickOnASwitchOpensTheReverseLookupWithItFlipped) {
  PanelRig keyed;
  keyed.Enter("146.52");
  keyed.backend.AddKey(keys::kAltR);
  // Six steps to the right lead from switch 1 to switch 7, whose slot covers columns 35 to 38 and
  // so the click at row 9, column 37 below.
  for (int i = 1; i < 7; ++i) keyed.backend.AddKey(keys::kRight);
  keyed.backend.AddKey(keys::kSpace);
  keyed.Run();
  PanelRig clicked;
  clicked.Enter("146.52");
  clicked.backend.AddClick(9, 37);
  clicked.Run();
  EXPECT_TRUE(Snapshot(clicked.console) == Snapshot(keyed.console)) << ScreenRows(clicked.console);
  EXPECT_EQ(clicked.state.lastFrequency, keyed.state.lastFrequency);

  PanelRig before;
  before.Enter("146.52");
  before.Run();
  PanelRig missed;
  missed.Enter("146.52");
  missed.backend.AddClick(6, 37);  // switch 7's lamp
  missed.backend.AddClick(18, 56);  // the field itself
  missed.Run();
  EXPECT_TRUE(Snapshot(missed.console) == Snapshot(before.console)) << ScreenRows(missed.console);
}

// F2 and SHIFT+F1 open the same help as F1, on the panel and in the
// reverse lookup, for terminals that keep F1 for themselves.
TEST(HotKeysTest, F2AndShiftF1OpenTheHelpAsF1Does) {
  const auto helpAfter = [](ScriptKey help, bool inReverseLookup) {
    PanelRig rig;
    rig.Enter("146.52");
    if (inReverseLookup) rig.backend.AddKey(keys::kAltR);
    rig.backend.AddKey(help);
    rig.Run();
    return Snapshot(rig.console);
  };
  for (const bool inReverseLookup : {false, true}) {
    const auto f1 = helpAfter(keys::kF1, inReverseLookup);
    // ESC is the control: without it, help keys that all did nothing would still give equal
    // screens.
    EXPECT_FALSE(f1 == helpAfter(keys::kEsc, inReverseLookup));
    for (const Key second : {keys::kF2, keys::kShiftF1}) {
      EXPECT_TRUE(helpAfter(second, inReverseLookup) == f1)
          << "scan code " << int(second.scan) << (inReverseLookup ? " in the reverse lookup" : "");
    }
  }
}

TEST(HotKeysTest, AClickWhileABoxIsOpenDoesNothing) {
  for (const ScriptKey& opening : {ScriptKey(keys::kF1), ScriptKey("?"), ScriptKey(keys::kCtrlP)}) {
    PanelRig before;
    before.backend.AddKey(opening);
    before.backend.AddKey(keys::kEsc);
    before.Run();
    PanelRig rig;
    rig.backend.AddKey(opening);
    // This cell is in switch 7's slot, where a click would open the reverse lookup if the field
    // were in front.
    rig.backend.AddClick(10, 36);
    rig.backend.AddKey(keys::kEsc);
    rig.Run();
    EXPECT_TRUE(Snapshot(rig.console) == Snapshot(before.console)) << ScreenRows(rig.console);
    EXPECT_EQ(rig.state.currentSequence, before.state.currentSequence);
  }
}

TEST(HotKeysTest, DeclinedSaveAndClosedViewerLeaveThePanelAsItWas) {
  // Logging starts on, so a redraw of the entry row has to bring back ON in its own colour, 10 on
  // 0, which is read at column 24.
  PanelRig before({"/LOG"});
  before.Enter("146.52");
  before.Run();
  for (const std::vector<ScriptKey>& keys :
       {std::vector<ScriptKey>{keys::kCtrlS, "n"}, {keys::kCtrlP, keys::kEsc}}) {
    PanelRig rig({"/LOG"});
    rig.Enter("146.52");
    for (const ScriptKey& key : keys) rig.backend.AddKey(key);
    rig.Run();
    EXPECT_TRUE(Snapshot(rig.console) == Snapshot(before.console)) << ScreenRows(rig.console);
    EXPECT_EQ(rig.console.ReadCellAttr(18, 24), Attr(10, 0));
  }
}

}  // namespace
}  // namespace korvan
