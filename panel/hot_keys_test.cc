#include "panel/hot_keys.h"

#include <gtest/gtest.h>

#include "channels/programming_sheet.h"
#include "channels/settings_file.h"
#include "testing/panel_rig.h"

namespace korvan {
namespace {

TEST(HotKeysTest, SaveDialogStoresTheLastFrequencyAndGivesTheEntryRowBack) {
  PanelRig rig;
  rig.Enter("146.52");
  rig.backend.AddKey(keys::kCtrlS);
  rig.backend.Type("y");
  rig.Enter("3");
  rig.Enter("Police");
  rig.backend.AddKey(keys::kAltX);
  EXPECT_THROW(MainLoop(rig.program), ProgramExit);
  EXPECT_DOUBLE_EQ(rig.state.channelMemory.Slot(3).frequency, 146.52);
  EXPECT_EQ(TrimBlanks(rig.state.channelMemory.Slot(3).tag), "Police");
  EXPECT_EQ(rig.files.ReadAll(kSheetFileName), ProgrammingSheetText(rig.state.channelMemory));
}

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

TEST(HotKeysTest, DeclinedSaveAndClosedViewerLeaveThePanelAsItWas) {
  PanelRig before("/LOG");
  before.Enter("146.52");
  before.Run();
  for (const std::vector<ScriptKey>& keys :
       {std::vector<ScriptKey>{keys::kCtrlS, "n"}, {keys::kCtrlP, keys::kEsc}}) {
    PanelRig rig("/LOG");
    rig.Enter("146.52");
    for (const ScriptKey& key : keys) rig.backend.AddKey(key);
    rig.Run();
    EXPECT_TRUE(Snapshot(rig.console) == Snapshot(before.console)) << ScreenRows(rig.console);
    EXPECT_EQ(rig.console.ReadCellAttr(18, 24), Attr(10, 0));
  }
}

}  // namespace
}  // namespace korvan
