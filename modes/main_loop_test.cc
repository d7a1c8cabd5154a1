/*
 * Plays scripted entries and keys through the frequency-entry loop, then checks what is left on
 * the screen, in the program state and in the files. A PanelRig holds the console, state, files
 * and key script of one program; the script has to be filled before Run, and the checks read what
 * stands when Run returns. Where a box has to be seen, one rig leaves it open and a second closes
 * it with ESC, and the second is compared with a rig that never opened it.
 */
#include "modes/main_loop.h"

#include <gtest/gtest.h>

#include "channels/settings_file.h"
#include "engine/codec.h"
#include "panel/front_panel.h"
#include "testing/forwarding_file_system.h"
#include "testing/panel_rig.h"
#include "testing/switch_positions.h"

namespace korvan {
namespace {

using testing::Positions;
using testing::SettingOf;

// Switches 1 to 13 with `code`, most significant bit first, then switches 14 and 15.
std::string Sequence(int code, const char* band) {
  std::string sequence;
  // Shifting binds tighter than the mask, so this tests one bit at a time from bit 12 down. Code
  // 7739 gives 1111000111011, and the band "01" then puts switch 14 down and 15 up.
  for (int bit = 12; bit >= 0; --bit) sequence += (code >> bit & 1) ? '1' : '0';
  return sequence + band;
}

TEST(NormaliseEntryTest, SplitsPadsAndCutsTheTypedDigits) {
  struct Case {
    const char* typed;
    const char* text;
  };
  for (const Case& c :
       {Case{"146", "146.0000"}, Case{"146.", "146.0000"}, Case{"27.12345", "27.1234"},
        Case{"010.745", "010.7450"}, Case{"146.52", "146.5200"}, Case{"51.7001", "51.7001"}}) {
    const std::optional<NormalisedEntry> entry = NormaliseEntry(c.typed);
    ASSERT_TRUE(entry) << c.typed;
    EXPECT_EQ(entry->text, c.text);
    EXPECT_EQ(entry->wholeDigits + "." + entry->fractionDigits, c.text);
  }
  // The typed leading zero stays in the text but has no effect on the number.
  EXPECT_DOUBLE_EQ(NormaliseEntry("010.745")->value, 10.745);
  for (const char* malformed : {"1.2.3", "146..5", "9.5", ".5", "9", "1234.5", "1234"}) {
    EXPECT_FALSE(NormaliseEntry(malformed)) << malformed;
  }
}

TEST(MainLoopTest, StartsWithThePanelAllSwitchesDownAndLoggingOff) {
  PanelRig rig;
  rig.Run();
  // This rig never runs; DrawPanel alone paints it, which makes it the reference for the untouched
  // rows.
  PanelRig bare;
  DrawPanel(bare.console, bare.state.ledFont);
  EXPECT_EQ(rig.Lamps(), std::string(15, '0'));
  // The knobs stand four columns apart, switch 1 in column 12 and switch 15 in column 68. 0xDC is
  // the lower half block of code page 437, the knob of a switch that is DOWN.
  for (int n = 1; n <= 15; ++n) EXPECT_EQ(rig.console.ReadCellChar(11, 4 * n + 8), 0xDC) << n;
  EXPECT_EQ(Cells(rig.console, 18, 24, 26), "OFF");
  // Apart from the knobs and the indicator, the panel is as DrawPanel paints it.
  for (int row : {3, 4, 5, 8, 9, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23}) {
    EXPECT_EQ(Cells(rig.console, row, 7, 74), Cells(bare.console, row, 7, 74)) << row;
  }
  EXPECT_FALSE(rig.files.Exists(kLogFileName));
}

// Notes what the screen showed when the settings file was read.
class SettingsReadWatch : public testing::ForwardingFileSystem {
 public:
  SettingsReadWatch(FileSystem& inner, const Console& console)
      : ForwardingFileSystem(inner), console_(console) {}
  // The row is copied before the read is passed on, so it holds what stood on the screen while the
  // channels were still unread. If the settings file is never read, the string stays empty and the
  // comparison in the test fails.
  FileResult<std::string> ReadAll(const std::string& name) override {
    if (name == kSettingsFileName) nameRowAtRead = Cells(console_, 16, 30, 52);
    return ForwardingFileSystem::ReadAll(name);
  }
  std::string nameRowAtRead;

 private:
  // Only a reference is kept, so the console has to outlive the watch.
  const Console& console_;
};

TEST(MainLoopTest, StartLoadsTheSavedChannelsWhileTheLogoStands) {
  PanelRig rig;
  ChannelMemory saved;
  saved.Slot(3).frequency = 146.52;
  saved.Slot(3).SetTag("Police");
  rig.files.SetFile(kSettingsFileName, SettingsFileText(saved));
  SettingsReadWatch watch(rig.files, rig.console);
  // The program is put together by hand so that its file access goes through the watch, while the
  // console and state are still the rig's own.
  Program program{rig.console, watch, rig.state};
  StartMainLoop(program);
  EXPECT_EQ(watch.nameRowAtRead, "Z E P   S O F T W A R E");
  EXPECT_EQ(rig.state.channelMemory.Slot(3).frequency, 146.52);
  EXPECT_EQ(rig.state.channelMemory.Slot(3).tag, saved.Slot(3).tag);
}

TEST(MainLoopTest, GoodEntryShowsTypedDigitsAndItsSwitches) {
  PanelRig rig;
  rig.Enter("146.52");
  rig.Run();
  EXPECT_EQ(rig.Led(), "146.5200");
  // 146.52 is code 7636, or 1110111010100 on switches 1 to 13, followed by 01 for the band. The
  // panel's lamps and the stored sequence must agree on it.
  EXPECT_EQ(rig.Lamps(), "111011101010001");
  EXPECT_EQ(Positions(rig.state.currentSequence), "111011101010001");
  EXPECT_DOUBLE_EQ(rig.state.lastFrequency.Mhz(), 146.52);
  // 146.52 falls exactly on a channel, so the place of the "Actual" text stays blank.
  EXPECT_EQ(Cells(rig.console, 13, 49, 69), std::string(21, ' '));
  EXPECT_EQ(Cells(rig.console, 18, 55, 62), std::string(8, ' '));
  EXPECT_FALSE(rig.files.Exists(kLogFileName));
}

// 146.0026 lies between the channels 146.0000 (code 7740) and 146.0050 (code 7739) and is nearer
// the upper one. The LED keeps the typed digits, while the switches and the last frequency follow
// the actual channel.
TEST(MainLoopTest, EntryBetweenChannelsShowsTheActualFrequencyUntilAnExactOne) {
  PanelRig rig;
  rig.Enter("146.0026");
  rig.Run();
  EXPECT_EQ(rig.Led(), "146.0026");
  EXPECT_EQ(Cells(rig.console, 13, 49, 69), "  Actual: 146.0050   ");
  EXPECT_EQ(rig.console.ReadCellAttr(13, 51), Attr(15, 0));
  EXPECT_EQ(rig.console.ReadCellAttr(13, 59), Attr(14, 0));
  EXPECT_EQ(rig.Lamps(), Sequence(7739, "01"));
  EXPECT_NEAR(rig.state.lastFrequency.Mhz(), 146.005, 1e-9);

  PanelRig exact;
  exact.Enter("146.0026");
  exact.Enter("146");
  exact.Run();
  EXPECT_EQ(exact.Led(), "146.0000");
  EXPECT_EQ(Cells(exact.console, 13, 49, 69), std::string(21, ' '));
  // Blanks would hide a leftover colour, so the attribute is checked as well as the text.
  EXPECT_EQ(exact.console.ReadCellAttr(13, 49), Attr(4, 0));
}

// The three-digit 146.52 goes first so that a 1 left standing in the first position would show up
// before 27.1234. A typed leading zero is a digit like the others and is shown.
TEST(MainLoopTest, TwoDigitWholePartBlanksTheFirstLedPosition) {
  PanelRig rig;
  rig.Enter("146.52");
  rig.Enter("27.12345");
  rig.Enter("010.745");
  rig.Run();
  EXPECT_EQ(rig.Led(), "010.7450");
  // A second rig stops at the two-digit entry, because the first one has already moved on to
  // 010.745.
  PanelRig two;
  two.Enter("146.52");
  two.Enter("27.12345");
  two.Run();
  EXPECT_EQ(two.Led(), " 27.1234");
}

// Every refused entry shows box 3 with one beep, and closing it leaves the
// panel, the values and the log exactly as the last good entry left them.
TEST(MainLoopTest, RefusedEntriesShowTheErrorBoxAndChangeNothing) {
  // The baseline entry lies between channels and logging is on, so a refused entry that wiped the
  // "Actual" text or added a log line would be noticed.
  PanelRig before({"/LOG"});
  before.Enter("146.0026");
  before.Run();
  // Besides malformed texts, the list has values just outside the low band (10.7449 and 51.7001)
  // and others between bands. 101.1010 equals the hidden entry 101.101 in value but must still be
  // refused without writing the guide.
  for (const char* refused :
       {"1.2.3", "9.5", ".5", "1234.5", "51.7001", "101.1", "101.1010", "60", "10.7449"}) {
    SCOPED_TRACE(refused);
    PanelRig open({"/LOG"});
    open.Enter("146.0026");
    open.Enter(refused);
    open.Run();
    EXPECT_NE(Cells(open.console, 8, 8, 73).find("Error: Incorrect entry format"),
              std::string::npos);
    ASSERT_EQ(open.backend.Tones().size(), 1u);
    EXPECT_EQ(open.backend.Tones()[0].pitchHz, 100);

    PanelRig closed({"/LOG"});
    closed.Enter("146.0026");
    closed.Enter(refused);
    closed.backend.AddKey(keys::kEsc);
    closed.Run();
    EXPECT_TRUE(Snapshot(closed.console) == Snapshot(before.console)) << ScreenRows(closed.console);
    EXPECT_EQ(closed.state.currentSequence, before.state.currentSequence);
    EXPECT_EQ(closed.state.lastFrequency, before.state.lastFrequency);
    // The log begins with a session header that carries the time, so this comparison needs both
    // rigs' clocks to read the same.
    EXPECT_EQ(closed.Log(), before.Log());
    EXPECT_FALSE(closed.files.Exists("101GUIDE.LST"));
  }
}

TEST(MainLoopTest, HelpAndRangeBoxesOpenFromTheFieldAndRestoreThePanel) {
  struct Case {
    ScriptKey key;
    int row;
    const char* shows;
  };
  PanelRig before;
  before.Enter("146.52");
  before.Run();
  // An empty field closed with Enter opens the same box as "?".
  for (const Case& c : {Case{keys::kF1, 2, "KORVAN Help"}, Case{"?", 9, "Ranges are:"},
                        Case{keys::kEnter, 9, "Ranges are:"}}) {
    SCOPED_TRACE(c.shows);
    PanelRig open;
    open.Enter("146.52");
    open.backend.AddKey(c.key);
    open.Run();
    EXPECT_NE(Cells(open.console, c.row, 1, 80).find(c.shows), std::string::npos);
    // These boxes open without a sound, unlike the error box with its one beep.
    EXPECT_TRUE(open.backend.Tones().empty());

    PanelRig closed;
    closed.Enter("146.52");
    closed.backend.AddKey(c.key);
    closed.backend.AddKey(keys::kEsc);
    closed.Run();
    EXPECT_TRUE(Snapshot(closed.console) == Snapshot(before.console)) << ScreenRows(closed.console);
  }
}

TEST(MainLoopTest, LoggingFromTheCommandLineAndAltL) {
  // The switch is recognised in the middle of a longer argument, not only as a word of its own.
  PanelRig rig({"SOME/LOGWORD"});
  rig.Enter("146.52");
  rig.Enter("30.5");
  rig.backend.AddKey(keys::kAltL);  // off
  rig.Enter("146.52");
  rig.backend.AddKey(keys::kAltL);  // on again
  rig.Enter("409.6625");
  rig.Run();
  EXPECT_EQ(Cells(rig.console, 18, 24, 26), "ON ");
  EXPECT_EQ(rig.console.ReadCellAttr(18, 24), Attr(10, 0));

  const std::string header = "\r\nLogfile session open at ";
  // The line break and the fixed words take 26 of these bytes, which leaves 21 for the time and
  // the end of the header.
  constexpr std::size_t kHeaderBytes = 47;
  const std::string log = rig.Log();
  ASSERT_EQ(log.find(header), 0u) << log;
  // The search starts at 1 to pass over the header already found at 0; the check after the next
  // one rules out a third.
  const std::size_t second = log.find(header, 1);
  ASSERT_NE(second, std::string::npos) << log;
  EXPECT_EQ(log.find(header, second + 1), std::string::npos) << log;
  // Exact equality also proves that the 146.52 typed while logging was off left no line between
  // the two headers or after the second.
  EXPECT_EQ(log.substr(kHeaderBytes, second - kHeaderBytes),
            FrequencyLogLine("146.5200", SettingOf("111011101010001")) +
                FrequencyLogLine("30.5000", EncodeFrequency("30.5000").setting));
  EXPECT_EQ(log.substr(second + kHeaderBytes),
            FrequencyLogLine("409.6625", EncodeFrequency("409.6625").setting));
}

TEST(MainLoopTest, AltLSwitchesTheIndicatorOff) {
  PanelRig rig({"/LOG"});
  rig.backend.AddKey(keys::kAltL);
  rig.Run();
  EXPECT_FALSE(rig.state.loggingOn);
  EXPECT_EQ(Cells(rig.console, 18, 24, 26), "OFF");
  EXPECT_EQ(rig.console.ReadCellAttr(18, 24), Attr(12, 0));
}

TEST(MainLoopTest, NothingIsWrittenWhileLoggingIsOff) {
  PanelRig rig;
  rig.Enter("146.52");
  rig.backend.AddKey(keys::kAltL);
  rig.backend.AddKey(keys::kAltL);
  rig.Enter("146.52");
  rig.Run();
  const std::string log = rig.Log();
  // The length of a single header: neither entry was logged, and switching logging off added
  // nothing.
  EXPECT_EQ(log.size(), 47u) << log;
  EXPECT_EQ(log.find("Logfile session open at "), 2u);

  PanelRig silent;
  silent.Enter("146.52");
  silent.Run();
  EXPECT_FALSE(silent.files.Exists(kLogFileName));
}

TEST(MainLoopTest, HiddenEntryWritesTheGuideInsteadOfEncoding) {
  PanelRig rig;
  rig.Enter("101.101");
  rig.backend.AddKey(keys::kEsc);  // closes the guide's box
  rig.Run();
  EXPECT_TRUE(rig.files.Exists("101GUIDE.LST"));
  // The hidden entry is not a frequency, so no sequence or last frequency is set, and the panel
  // ends up like one where nothing was typed.
  EXPECT_EQ(Positions(rig.state.currentSequence), "");
  EXPECT_FALSE(rig.state.lastFrequency);
  EXPECT_TRUE(rig.backend.Tones().empty());
  PanelRig bare;
  bare.Run();
  EXPECT_EQ(rig.Panel(), bare.Panel());
}

}  // namespace
}  // namespace korvan

namespace korvan {
namespace {

// A hand-written KORVAN.INI: before the rewrite into the written form the
// file is kept as KORVAN.OLD, and a box over the panel names the lines the
// reader could not take; ESC leaves the panel as it would stand without it.
TEST(MainLoopTest, LinesTheLoaderCannotReadAreNamedAndKept) {
  const std::string handWritten =
      "; my scanner\r\n[KORVAN]\r\nCHAN=\"5\" FREQ=\"155.25\" TAG=\"Fire; Rescue\"\r\n"
      "CHAN=\"6\" FREQ=\"146.52\" TAG=\"Kept\"\r\n";
  PanelRig rig;
  rig.files.SetFile(kSettingsFileName, handWritten);
  rig.backend.AddKey(keys::kEsc);
  rig.Run();
  std::string said;
  // The box breaks its message over several rows, so the rows are joined with blanks before
  // looking for whole sentences.
  for (const std::string& row : rig.backend.Said()) said += row + " ";
  EXPECT_NE(said.find("These lines of KORVAN.INI could not be read; the file as it was is kept "
                      "in KORVAN.OLD:"),
            std::string::npos) << said;
  EXPECT_NE(said.find("line 1: ; my scanner"), std::string::npos) << said;
  EXPECT_NE(said.find("line 3: CHAN=\"5\" FREQ=\"155.25\" TAG=\"Fire; Rescue\""),
            std::string::npos) << said;
  // The kept file must match byte for byte, including its line ends.
  EXPECT_EQ(rig.files.FileBytes(kSettingsKeptFileName), handWritten);
  EXPECT_EQ(rig.state.channelMemory.Slot(6).frequency, 146.52);
  PanelRig plainFile;
  plainFile.Run();
  EXPECT_EQ(rig.Panel(), plainFile.Panel());
}

}  // namespace
}  // namespace korvan
