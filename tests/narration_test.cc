// What the whole program says beside its screen, through the backend's
// narration seam: the answers, every box as it opens, the save dialog's
// prompts, the reverse lookup's frequency, the viewer's table, logging.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "panel/saved_channels_table.h"
#include "testing/panel_rig.h"

namespace korvan {
namespace {

using Lines = std::vector<std::string>;

// The lines said from the first one that is `first` on.
Lines SaidFrom(const PanelRig& rig, const std::string& first) {
  const Lines said = rig.backend.Said();
  return Lines(std::find(said.begin(), said.end(), first), said.end());
}

TEST(NarrationTest, EachGoodEntryIsSaidInTheAnswerLinesWords) {
  PanelRig rig;
  rig.Enter("146.52");
  rig.Enter("146.0026");
  rig.Enter("146.52");  // the same answer again is said again
  rig.Run();
  const std::string exact = "146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14";
  EXPECT_EQ(rig.backend.Said(),
            (Lines{exact,
                   "146.0026 MHz (actual 146.0050 MHz): up 1 2 3 4 8 9 10 12 13 15; "
                   "down 5 6 7 11 14",
                   exact}));
}

// A refused entry is said as its box's words, and no answer with them.
TEST(NarrationTest, EveryBoxIsSaidAsItOpens) {
  PanelRig rig;
  rig.Enter("9.5");
  rig.backend.AddKey(keys::kEsc);
  rig.backend.AddKey(keys::kF1);
  rig.Run();
  const Lines said = rig.backend.Said();
  ASSERT_GE(said.size(), 2u);
  EXPECT_EQ(said[0], "Error: Incorrect entry format, or frequency out of range");
  EXPECT_EQ(said[1], "Ranges are: PUBLISHED THEORETICAL");
  const Lines help = SaidFrom(rig, "Press ESC to close this window.");
  ASSERT_GE(help.size(), 2u) << "box 3 ends with its close phrase";
  EXPECT_EQ(help[1].rfind("KORVAN Help", 0), 0u) << help[1];
  EXPECT_EQ(help.back(), "ALT+X will exit the program. Press ESC to close this window.");
}

TEST(NarrationTest, TheReverseLookupSaysItsFrequencyAsSwitchesChange) {
  PanelRig rig;
  rig.backend.AddKey(keys::kAltR);
  rig.backend.AddKey(keys::kSpace);  // switch 1 up, the band switches still down
  rig.backend.AddKey(keys::kEnd);
  rig.backend.AddKey(keys::kSpace);
  rig.backend.AddKey(keys::kLeft);
  rig.backend.AddClick(10, 37);  // switch 7
  rig.Run();
  EXPECT_EQ(rig.backend.Said(),
            (Lines{"Reverse Lookup",
                   "0.0000 MHz: up 1; down 2 3 4 5 6 7 8 9 10 11 12 13 14 15",
                   "Switch 15 down",
                   "164.2200 MHz: up 1 15; down 2 3 4 5 6 7 8 9 10 11 12 13 14",
                   "Switch 14 down",
                   "163.9000 MHz: up 1 7 15; down 2 3 4 5 6 8 9 10 11 12 13 14"}));
}

TEST(NarrationTest, TheSaveDialogSaysEachPrompt) {
  PanelRig rig;
  rig.Enter("146.52");
  rig.backend.AddKey(keys::kCtrlS);
  rig.backend.Type("y");
  rig.Enter("3");
  rig.Enter("Police");
  rig.Enter("155.1234");
  rig.backend.AddKey(keys::kCtrlS);
  rig.backend.Type("y");
  rig.Enter("3");
  rig.backend.Type("n");
  rig.Run();
  EXPECT_EQ(SaidFrom(rig, "Save this frequency? [Y/N]"),
            (Lines{"Save this frequency? [Y/N]", "Save to which channel [1-16]?", "Alpha:",
                   "155.1234 MHz (actual 155.1250 MHz): up 1 3 4 5 9 10 12 13 15; "
                   "down 2 6 7 8 11 14",
                   "Save this frequency? [Y/N]", "Save to which channel [1-16]?",
                   "Replace 146.5200 MHz? [Y/N]"}));
}

// Offered as the viewer opens, its caption said, and withdrawn however it
// closes: ESC back to the panel, or ALT+X on the way out of the program.
TEST(NarrationTest, TheViewerOffersTheChannelsAsATableWhileItIsOpen) {
  for (const Key closing : {keys::kEsc, keys::kAltX}) {
    PanelRig rig;
    rig.state.channelMemory.Slot(3).frequency = 146.52;
    rig.state.channelMemory.Slot(3).SetTag("Police");
    const TextTable table = SavedChannelsTable(rig.state.channelMemory);
    rig.backend.AddKey(keys::kCtrlP);
    rig.backend.AddKey(keys::kRight);
    rig.backend.AddKey(closing);
    if (closing == keys::kEsc) {
      rig.Run();
    } else {
      EXPECT_EQ(MainLoop(rig.program), 0);
    }
    EXPECT_EQ(rig.backend.Narrated(),
              (std::vector<Narration>{table, Sentences{{table.caption}}, TableClosed{}}));
  }
}

// The panel's indicator in its own words.
TEST(NarrationTest, LoggingOnAndOffIsSaid) {
  PanelRig rig;
  rig.backend.AddKey(keys::kAltL);
  rig.backend.AddKey(keys::kAltL);
  rig.Run();
  EXPECT_EQ(rig.backend.Said(), (Lines{"LogFile: ON", "LogFile: OFF"}));
}

TEST(NarrationTest, TheGuidesBoxIsSaidAndThenThatItIsDone) {
  PanelRig rig;
  rig.Enter("101.101");
  rig.Run();
  const Lines said = rig.backend.Said();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.front(), "YOU FOUND THE EASTER EGG!");
  EXPECT_EQ(said.back(), "Done - Press ESC to close");
}

}  // namespace
}  // namespace korvan
