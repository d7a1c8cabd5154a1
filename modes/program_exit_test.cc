#include "modes/program_exit.h"

#include <gtest/gtest.h>

#include "channels/html_sheet.h"
#include "channels/programming_sheet.h"
#include "channels/settings_file.h"
#include "panel/front_panel.h"
#include "pc/code_page_437.h"
#include "testing/panel_rig.h"
#include "testing/program_title.h"

namespace korvan {
namespace {

// The credits on rows 1 to 6, from row 8 on the files that could not be
// written, the rest of the screen empty and the cursor under the last line.
void ExpectCredits(const Console& console, const std::vector<std::string>& problems = {}) {
  std::string lines[6];
  for (int row = 1; row <= 6; ++row) {
    lines[row - 1] = TrimBlanks(Cells(console, row, 1, 80));
    const int length =
        static_cast<int>(Utf8ToCp437(lines[row - 1]).size());  // cells, not UTF-8 bytes
    const int start = (82 - length) / 2;
    EXPECT_EQ(Cells(console, row, 1, start - 1), std::string(start - 1, ' ')) << row;
    EXPECT_EQ(console.ReadCellAttr(row, start), row == 3 || row == 5 ? Attr(15, 0) : Attr(14, 0))
        << row;
  }
  EXPECT_EQ(lines[0], testing::kProgramTitleLine);
  EXPECT_EQ(lines[1], kCopyrightNotice);
  const std::size_t recommendation = Utf8ToCp437(lines[3]).size();
  std::string rule;
  for (std::size_t i = 0; i < recommendation; ++i) rule += "─";
  EXPECT_EQ(lines[2], rule);
  EXPECT_EQ(lines[4], rule);
  for (const std::string& address : {lines[3], lines[5]}) {
    EXPECT_NE(address.find(".example"), std::string::npos) << address;
  }
  const int firstEmpty = 8 + static_cast<int>(problems.size());
  for (int row = 7; row <= 25; ++row) {
    const bool told = row >= 8 && row < firstEmpty;
    EXPECT_EQ(TrimBlanks(Cells(console, row, 1, 80)), told ? problems[row - 8] : "") << row;
  }
  EXPECT_EQ(console.CursorRow(), firstEmpty);
  EXPECT_EQ(console.CursorColumn(), 1);
  EXPECT_EQ(console.CurrentAttr(), Attr(15, 0));
}

TEST(ProgramExitTest, AltXWritesTheSheetShowsTheCreditsAndEndsWithStatusZero) {
  PanelRig rig;
  rig.Enter("146.52");
  rig.backend.AddKey(keys::kAltX);
  EXPECT_EQ(MainLoop(rig.program), 0);
  ExpectCredits(rig.console);
  EXPECT_EQ(rig.files.ReadAll(kSheetFileName), ProgrammingSheetText(ChannelMemory{}));
  // The drawn sheet beside it, dated by the run's clock.
  EXPECT_EQ(rig.files.ReadAll(kHtmlSheetFileName),
            HtmlSheetText(ChannelMemory{}, rig.console.LocalTime()));
}

// The credits still come, with the files that could not be written under
// them, and the status says the run did not end well.
TEST(ProgramExitTest, FilesThatCannotBeWrittenAreShownUnderTheCredits) {
  PanelRig rig;
  rig.files.SetReadOnly(true);
  rig.backend.AddKey(keys::kAltX);
  EXPECT_EQ(MainLoop(rig.program), 1);
  ExpectCredits(rig.console, {"KORVSET.TXT could not be written: Read-only file system.",
                              "KORVSET.HTML could not be written: Read-only file system."});
  EXPECT_FALSE(rig.files.Exists(kSheetFileName));
  EXPECT_FALSE(rig.files.Exists(kHtmlSheetFileName));
}

// A channel whose save failed is written at the exit once the disk has
// room again; one that still cannot be written is named.
TEST(ProgramExitTest, TheExitWritesAChannelASaveCouldNotWrite) {
  for (const bool roomAtTheExit : {true, false}) {
    SCOPED_TRACE(roomAtTheExit ? "room at the exit" : "still read-only");
    PanelRig rig;
    rig.files.SetFile(kSettingsFileName, SettingsFileText(ChannelMemory{}));
    if (roomAtTheExit) {
      rig.files.FailWriteBesideNumber(1);  // the save's, and no other
    } else {
      rig.files.SetReadOnly(true);
    }
    rig.Enter("146.52");
    rig.backend.AddKey(keys::kCtrlS);
    rig.backend.Type("y5\rFire\r");
    rig.backend.AddKey(keys::kEsc);  // closes the box that tells of the failed save
    rig.backend.AddKey(keys::kAltX);
    EXPECT_EQ(MainLoop(rig.program), roomAtTheExit ? 0 : 1);
    if (roomAtTheExit) {
      ChannelMemory loaded;
      LoadSettings(rig.files, loaded, kSettingsFileName);
      EXPECT_EQ(loaded.Slot(5).frequency, 146.52);
    } else {
      EXPECT_NE(Cells(rig.console, 8, 1, 80).find("KORVAN.INI could not be written"),
                std::string::npos);
    }
  }
}

TEST(ProgramExitTest, RequestsFromOutsideLeaveTheSameWay) {
  // From the logo, the field, the reverse lookup, inside a box, while the
  // guide's tune plays, the viewer and each question of the save dialog.
  const std::vector<ScriptKey> guide = {"1", "0", "1", ".", "1", "0", "1", keys::kEnter};
  const std::vector<ScriptKey> save = {"1", "4", "6", keys::kEnter, keys::kCtrlS};
  const std::vector<ScriptKey> channel = {"1", "4", "6", keys::kEnter, keys::kCtrlS, "y"};
  const std::vector<ScriptKey> tag = {"1", "4", "6", keys::kEnter, keys::kCtrlS, "y", "3",
                                      keys::kEnter, "P"};
  for (const std::vector<ScriptKey>& keys :
       {std::vector<ScriptKey>{}, {keys::kEnter}, {keys::kAltR, keys::kSpace}, {keys::kF1},
        guide, {keys::kCtrlP}, save, channel, tag}) {
    PanelRig rig;
    for (const ScriptKey& key : keys) rig.backend.AddKey(key);
    rig.backend.RequestTerminationAtEnd();
    EXPECT_EQ(MainLoop(rig.program), 0);
    ExpectCredits(rig.console);
    EXPECT_TRUE(rig.files.Exists(kSheetFileName));
    EXPECT_TRUE(rig.files.Exists(kHtmlSheetFileName));
    // The request is answered at once, not after the tune and the guide,
    // and a question left open saves nothing.
    EXPECT_FALSE(rig.files.Exists("101GUIDE.LST"));
    EXPECT_FALSE(rig.state.channelMemory.Slot(3).IsProgrammed());
  }
}

TEST(ProgramExitTest, ARequestDuringTheLogoEndsBeforeTheLogHeader) {
  PanelRig rig({"/LOG"});
  rig.backend.RequestTerminationAtEnd();
  EXPECT_EQ(MainLoop(rig.program), 0);
  ExpectCredits(rig.console);
  EXPECT_FALSE(rig.files.Exists(kLogFileName));
}

TEST(ProgramExitTest, AltXInTheViewerLeavesTheProgram) {
  PanelRig rig;
  rig.backend.AddKey(keys::kCtrlP);
  rig.backend.AddKey(keys::kAltX);
  EXPECT_EQ(MainLoop(rig.program), 0);
  ExpectCredits(rig.console);
  EXPECT_TRUE(rig.files.Exists(kSheetFileName));
}

}  // namespace
}  // namespace korvan
