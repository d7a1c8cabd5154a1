// The channel memory and the frequency guide through a real terminal: the
// save dialog, both tables of the viewer and the guide with its file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/terminal/korvan_terminal_rig.h"
#include "testing/scratch_directory.h"

namespace korvan::testing {
namespace {

// Keys go in, a wait confirms the text they bring up, and only then are exact cells and file bytes
// read, so that no read comes before the program has drawn. Each test copies the panel once the
// LED shows its entry, and the dialog, viewer or guide must give back that same panel.
// SettingsWithChannel3 builds the whole expected settings file, and the replace test also starts
// from it.
class KorvanChannels : public KorvanSession {};

// "KORVAN.INI" as KORVAN writes it with only channel 3 programmed, `tag` in
// code page 437.
std::string SettingsWithChannel3(const std::string& picture, const std::string& tag) {
  std::string text = "[KORVAN]\r\n";
  for (int channel = 1; channel <= 16; ++channel) {
    // Two digits and the closing null. "%2d" pads with a blank, so channel 3 becomes " 3" and
    // channel 16 fills the field.
    char number[3];
    std::snprintf(number, sizeof number, "%2d", channel);
    const bool three = channel == 3;
    // All 16 lines are written, the unprogrammed ones with empty FREQ and TAG. The picture goes in
    // as given, so a frequency below 100 must bring its leading blank, as " 30.5000" does.
    text += "CHAN=\"" + std::string(number) + "\" FREQ=\"" + (three ? picture : "") +
            "\" TAG=\"" + (three ? tag : "") + "\"\r\n";
  }
  return text;
}

// A tag as typed, and as the settings file holds it in code page 437.
const std::string kTag = "Polizei Süd";
// The literal is split because "d" is a hex digit and would otherwise be read as part of the \x81
// escape.
const std::string kTagInFile = "Polizei S\x81" "d";

// The switches 1, 2, 3, 5, 6, 7, 9, 11 and 15 UP.
const std::string kSequence14652 = " 1  2  3 __  5  6  7 __  9 __ 11 __ __ __ 15";

TEST_F(KorvanChannels, SavedChannelShowsInBothViewerTables) {
  TmuxSession& korvan = Start();
  Type("146.52");
  ASSERT_TRUE(WaitForLed("146.5200")) << korvan.Screen();
  const std::string panel = Panel();

  ASSERT_NO_FATAL_FAILURE(OpenTagFieldOf("3"));
  Type(kTag);
  EXPECT_TRUE(WaitForPanel(panel)) << korvan.Screen();
  EXPECT_TRUE(korvan.WaitUntil([&] {
    return File("KORVAN.INI") == SettingsWithChannel3("146.5200", kTagInFile);
  })) << File("KORVAN.INI");

  const std::string tag = kTag + std::string(39, ' ');
  korvan.SendKeys({"C-p"});
  ASSERT_TRUE(korvan.WaitForRow(1, std::string(15, ' ') +
                                       "LEFT/RIGHT to view switch sequences ■ ESC to exit"))
      << korvan.Screen();
  EXPECT_EQ(Cells(8, 5, 74), "║  3 │ 146.5200 ║ " + tag + " ║");
  EXPECT_EQ(Cells(9, 5, 74), "║  4 │          ║ " + std::string(50, ' ') + " ║");

  korvan.SendKeys({"Right"});
  ASSERT_TRUE(korvan.WaitForRow(1, std::string(18, ' ') +
                                       "LEFT/RIGHT to view alpha tags ■ ESC to exit"))
      << korvan.Screen();
  EXPECT_EQ(Cells(8, 8, 71), "║  3 │ 146.5200 ║ " + kSequence14652 + " ║");

  korvan.SendKeys({"Escape"});
  EXPECT_TRUE(WaitForPanel(panel)) << korvan.Screen();
  EXPECT_EQ(korvan.Row(1), "");
  Type("30.5");
  EXPECT_TRUE(WaitForLed(" 30.5000")) << korvan.Screen();
}

TEST_F(KorvanChannels, AnotherFrequencyAsksBeforeReplacingTheChannel) {
  const std::string saved = SettingsWithChannel3("146.5200", kTagInFile);
  // Written before Start, so that channel 3 is already taken when the program comes up.
  WriteFile("KORVAN.INI", saved);
  TmuxSession& korvan = Start();
  Type("30.5");
  ASSERT_TRUE(WaitForLed(" 30.5000")) << korvan.Screen();
  const std::string panel = Panel();
  auto askToSaveIntoChannel3 = [&] {
    korvan.SendKeys({"C-s"});
    ASSERT_TRUE(WaitForRowWith(18, "Save this frequency? [Y/N]")) << korvan.Screen();
    korvan.SendText("Y");
    ASSERT_TRUE(WaitForRowWith(18, "Save to which channel [1-16]?")) << korvan.Screen();
    Type("3");
    // The range is exactly the prompt's 28 cells, its closing blank included.
    ASSERT_TRUE(WaitForCells(18, 13, 40, "Replace 146.5200 MHz? [Y/N] ")) << korvan.Screen();
  };

  askToSaveIntoChannel3();
  korvan.SendText("n");
  // Answering "n" must leave both the panel and every byte of the file as they were.
  EXPECT_TRUE(WaitForPanel(panel)) << korvan.Screen();
  EXPECT_EQ(File("KORVAN.INI"), saved);

  askToSaveIntoChannel3();
  korvan.SendText("y");
  // The tag field starts empty: the old tag belonged to the old frequency.
  ASSERT_TRUE(WaitForCells(18, 13, 69, "Alpha: " + std::string(50, ' '))) << korvan.Screen();
  Type("Fire");
  EXPECT_TRUE(WaitForPanel(panel)) << korvan.Screen();
  EXPECT_TRUE(korvan.WaitUntil([&] {
    return File("KORVAN.INI") == SettingsWithChannel3(" 30.5000", "Fire");
  })) << File("KORVAN.INI");
}

TEST_F(KorvanChannels, GuideWritesItsFileAndPutsThePanelBack) {
  TmuxSession& korvan = Start();
  Type("146.52");
  ASSERT_TRUE(WaitForLed("146.5200")) << korvan.Screen();
  const std::string panel = Panel();

  Type("101.101");
  ASSERT_TRUE(WaitForCells(5, 20, 58, " ║     YOU FOUND THE EASTER EGG!     ║ "))
      << korvan.Screen();
  // Column 27 holds the "Y" of "YOU". The number is the terminal's, where red is 1, not the PC's
  // 4.
  EXPECT_EQ(CellAt(5, 27).background, 1);  // red
  EXPECT_TRUE(CellAt(5, 27).blink);
  // The tune takes about three seconds before the file is written.
  ASSERT_TRUE(WaitForCells(9, 20, 58, " ║     Done - Press ESC to close     ║ "))
      << korvan.Screen();
  // One read is enough here, because the "Done" line appears only after the file is written.
  const std::string guide = File("101GUIDE.LST");
  EXPECT_EQ(guide.size(), 1811018u);
  // Ten blanks, then code page 437's ╔, the corner that opens a box. The file stays in that code
  // page, not UTF-8.
  EXPECT_EQ(guide.substr(0, 11), std::string(10, ' ') + "\xC9");
  EXPECT_EQ(guide.back(), '\f');

  korvan.SendKeys({"Escape"});
  EXPECT_TRUE(WaitForPanel(panel)) << korvan.Screen();
  Type("30.5");
  EXPECT_TRUE(WaitForLed(" 30.5000")) << korvan.Screen();
}

}  // namespace
}  // namespace korvan::testing

namespace korvan::testing {
namespace {

// KORVAN in a folder it may not write into, run as an ordinary user (as
// nobody under root, who may write anywhere): the save says so in a box with
// the system's reason and keeps the channel; the exit names what it could
// not write under the credits and ends with status 1.
class KorvanReadOnlyFolder : public KorvanSession {
 protected:
  void SetUp() override {
    KorvanSession::SetUp();
    WriteFile("KORVAN.INI", SettingsWithChannel3("", ""));
    if (::geteuid() == 0) {
      namespace fs = std::filesystem;
      const fs::path program = programDirectory_.emplace().path();
      fs::copy_file(kKorvan, program / "korvan");
      fs::permissions(program, fs::perms::others_read | fs::perms::others_exec,
                      fs::perm_options::add);
      program_ = "setpriv --reuid=nobody --regid=nogroup --clear-groups " +
                 ShellQuote((program / "korvan").string());
    }
    MakeTheShellsNotes();
    std::filesystem::permissions(directory_, std::filesystem::perms(0555));
  }
  // A copy of the program that the user nobody may run, when the tests run
  // as root.
  std::optional<ScratchDirectory> programDirectory_;
};

TEST_F(KorvanReadOnlyFolder, AFailedSaveIsShownAndTheExitSaysSo) {
  TmuxSession& korvan = Start();
  Type("146.52");
  ASSERT_TRUE(WaitForLed("146.5200")) << korvan.Screen();
  const std::string panel = Panel();
  ASSERT_NO_FATAL_FAILURE(OpenTagFieldOf("5"));
  Type("Fire");
  // The box wraps the words at its width.
  EXPECT_TRUE(korvan.WaitForText("KORVAN.INI could not be written: Permission denied. Channel"))
      << korvan.Screen();
  EXPECT_TRUE(korvan.WaitForText("5 is kept until you exit; free the disk or the folder and"))
      << korvan.Screen();
  korvan.SendKeys({"Escape"});
  EXPECT_TRUE(WaitForPanel(panel)) << korvan.Screen();
  // The viewer lists the channel the table keeps.
  korvan.SendKeys({"C-p"});
  EXPECT_TRUE(korvan.WaitUntil([&] { return Cells(10, 5, 21) == "║  5 │ 146.5200 ║"; }))
      << korvan.Screen();
  korvan.SendKeys({"Escape"});
  EXPECT_TRUE(WaitForPanel(panel)) << korvan.Screen();
  korvan.SendKeys({"M-x"});
  EXPECT_TRUE(korvan.WaitForText("korvan ended: 1")) << korvan.Screen();
  EXPECT_EQ(korvan.Row(8), "KORVAN.INI could not be written: Permission denied.") << korvan.Screen();
  EXPECT_EQ(korvan.Row(9), "KORVSET.TXT could not be written: Permission denied.")
      << korvan.Screen();
  EXPECT_EQ(File("KORVAN.INI"), SettingsWithChannel3("", ""));
  std::filesystem::permissions(directory_, std::filesystem::perms(0755));
}

}  // namespace
}  // namespace korvan::testing
