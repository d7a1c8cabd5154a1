// What the whole program says beside its screen, through the backend's
// narration seam: the answers, every box as it opens, the save dialog's
// prompts, the reverse lookup's frequency, the viewer's table, logging.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "panel/front_panel.h"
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
  const Lines help = SaidFrom(rig, "Error closed. Enter Frequency.");
  ASSERT_GE(help.size(), 2u);
  EXPECT_EQ(help[1].rfind("KORVAN Help", 0), 0u) << help[1];
  EXPECT_EQ(help.back(), "ALT+X will exit the program. Press ESC to close this window.");
}

// Whatever closes, the last words name what is in front again, so that no
// box's text stays behind as if it were still open.
TEST(NarrationTest, EachCloseSaysWhatIsInFrontOnce) {
  const struct {
    const char* name;
    std::vector<ScriptKey> keys;
    const char* last;
  } cases[] = {
      {"help", {keys::kF1, keys::kEsc}, "Help closed. Enter Frequency."},
      {"ranges", {"?", keys::kEsc}, "Ranges closed. Enter Frequency."},
      {"entry error", {"9", keys::kEnter, keys::kEsc}, "Error closed. Enter Frequency."},
      {"reverse lookup", {keys::kAltR, keys::kEsc}, "Reverse Lookup closed. Enter Frequency."},
      {"viewer", {keys::kCtrlP, keys::kEsc}, "Saved programming closed. Enter Frequency."},
      {"guide", {"1", "0", "1", ".", "1", "0", "1", keys::kEnter, keys::kEsc},
       "Guide closed. Enter Frequency."},
      {"help in the reverse lookup",
       {keys::kAltR, keys::kRight, keys::kF1, keys::kEsc},
       "Help closed. Reverse Lookup: Switch 2 down."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PanelRig rig;
    for (const ScriptKey& key : c.keys) rig.backend.AddKey(key);
    rig.Run();
    const Lines said = rig.backend.Said();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), c.last);
    EXPECT_EQ(std::count(said.begin(), said.end(), c.last), 1);
  }
}

TEST(NarrationTest, TheExitSaysTheCreditsFirstLineAndThatKorvanEnded) {
  PanelRig rig;
  rig.backend.AddKey(keys::kAltX);
  EXPECT_EQ(MainLoop(rig.program), 0);
  EXPECT_EQ(rig.backend.Said(),
            (Lines{std::string(kProgramTitle) + ". KORVAN has ended."}));
}

// On entry the switch in hand and the frequency; each flip says which
// switch went where and what the setting gives, the missing band by name.
TEST(NarrationTest, TheReverseLookupSaysTheSwitchAndItsFrequency) {
  PanelRig rig;
  rig.Enter("146.52");
  rig.backend.AddKey(keys::kAltR);
  rig.backend.AddKey(keys::kEsc);
  rig.Run();
  EXPECT_EQ(SaidFrom(rig, "Reverse Lookup. Switch 1 up: 146.5200 MHz"),
            (Lines{"Reverse Lookup. Switch 1 up: 146.5200 MHz",
                   "Reverse Lookup closed. Enter Frequency."}));

  PanelRig fresh;
  fresh.backend.AddKey(keys::kAltR);
  fresh.backend.AddKey(keys::kSpace);  // switch 1 up, the band switches still down
  fresh.backend.AddKey(keys::kEnd);
  fresh.backend.AddKey(keys::kSpace);
  fresh.backend.AddKey(keys::kLeft);
  fresh.backend.AddClick(10, 37);  // switch 7
  fresh.Run();
  EXPECT_EQ(fresh.backend.Said(),
            (Lines{"Reverse Lookup. Switch 1 down: no band: switches 14 and 15 are down",
                   "Switch 1 up: no band: switches 14 and 15 are down", "Switch 15 down",
                   "Switch 15 up: 164.2200 MHz", "Switch 14 down", "Switch 7 up: 163.9000 MHz"}));
}

// The row keeps its "[Y/N]" and "[1-16]"; the words say them as a voice
// should, name the frequency asked about and the tag already in the field,
// and end with what the dialog did.
TEST(NarrationTest, TheSaveDialogSaysEachQuestionInWordsAndWhatItDid) {
  PanelRig rig;
  rig.Enter("146.52");
  rig.backend.AddKey(keys::kCtrlS);
  rig.backend.Type("y");
  rig.Enter("3");
  rig.Enter("Police");
  rig.backend.AddKey(keys::kCtrlS);
  rig.backend.Type("y");
  rig.Enter("3");
  rig.backend.AddKey(keys::kEnter);  // keeps the tag offered
  rig.Enter("155.1234");
  rig.backend.AddKey(keys::kCtrlS);
  rig.backend.Type("y");
  rig.Enter("3");
  rig.backend.Type("n");
  rig.backend.AddKey(keys::kCtrlS);
  rig.backend.Type("n");
  rig.Run();
  const std::string save146 = "Save this frequency, 146.5200 MHz? Yes or no.";
  const std::string save155 = "Save this frequency, 155.1250 MHz? Yes or no.";
  const std::string which = "Save to which channel, 1 to 16?";
  EXPECT_EQ(SaidFrom(rig, save146),
            (Lines{save146, which, "Alpha, empty", "Channel 3 saved: 146.5200 MHz, Police",
                   save146, which, "Alpha, now Police", "Channel 3 saved: 146.5200 MHz, Police",
                   "155.1234 MHz (actual 155.1250 MHz): up 1 3 4 5 9 10 12 13 15; "
                   "down 2 6 7 8 11 14",
                   save155, which, "Replace 146.5200 MHz? Yes or no.", "Nothing was changed.",
                   save155, "Nothing was changed."}));
}

// Offered as the viewer opens, its caption said, and withdrawn however it
// closes, before the words of what follows: ESC back to the panel, or ALT+X
// on the way out of the program.
TEST(NarrationTest, TheViewerOffersTheChannelsAsATableWhileItIsOpen) {
  for (const Key closing : {keys::kEsc, keys::kAltX}) {
    PanelRig rig;
    rig.state.channelMemory.Slot(3).frequency = 146.52;
    rig.state.channelMemory.Slot(3).SetTag("Police");
    const TextTable table = SavedChannelsTable(rig.state.channelMemory);
    rig.backend.AddKey(keys::kCtrlP);
    rig.backend.AddKey(keys::kRight);
    rig.backend.AddKey(closing);
    std::vector<Narration> expected{table, Sentences{{table.caption}}, TableClosed{}};
    if (closing == keys::kEsc) {
      rig.Run();
      expected.push_back(Sentences{{"Saved programming closed. Enter Frequency."}});
    } else {
      EXPECT_EQ(MainLoop(rig.program), 0);
      expected.push_back(Sentences{{std::string(kProgramTitle) + ". KORVAN has ended."}});
    }
    EXPECT_EQ(rig.backend.Narrated(), expected);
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
