// KORVAN's main paths through a real terminal: the panel, a frequency, the
// boxes, the reverse lookup, logging and the ways out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/terminal/korvan_terminal_rig.h"

namespace korvan::testing {
namespace {

// Rows 3 to 23 right after start-up: all switches DOWN, logging off.
const char* const kStartPanel =
    R"(       ╔════════════════════════════════════════════════════════════════╗
       ║   F1 for help ■ ALT+X to exit ■ Switch 16 enables scan delay   ║
       ╟────────────────────────────────────────────────────────────────╢
       ║                                                                ║
       ║                                                                ║
       ║    1   2   3   4   5   6   7   8   9  10  11  12  13  14  15   ║
       ║  ┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐  ║
       ║  │  ││  ││  ││  ││  ││  ││  ││  ││  ││  ││  ││  ││  ││  ││  │  ║
       ║  │▄▄││▄▄││▄▄││▄▄││▄▄││▄▄││▄▄││▄▄││▄▄││▄▄││▄▄││▄▄││▄▄││▄▄││▄▄│  ║
       ║  └──┘└──┘└──┘└──┘└──┘└──┘└──┘└──┘└──┘└──┘└──┘└──┘└──┘└──┘└──┘  ║
       ║                                                                ║
       ║             ▄                      ▄  ▄▀▀▀▄      ▄             ║
       ║             ▀▄▄▄    ▄▄▄            ▀  ▀   ▀      ▀             ║
       ║             █   █  █               █  █   █      █             ║
       ║              ▀▀▀    ▀▀▀    ▀           ▀▀▀                     ║
       ║      LogFile: OFF           Enter Frequency:          MHz      ║
       ║                                                                ║
       ╠════════════════════════════════════════════════════════════════╣
       ║               KORVAN Switch Code Generator vX.XX               ║
       ║                 Copyright (C) 2026 ZEP Software                ║
       ╚════════════════════════════════════════════════════════════════╝
)";

// The directory is new for this test, so what shows here are the defaults and not settings kept
// from an earlier run.
TEST_F(KorvanSession, StartsWithThePanelAllSwitchesDown) {
  TmuxSession& korvan = Start();
  EXPECT_TRUE(WaitForPanel(WithVersion(kStartPanel))) << korvan.Screen();
  // CellAt reads the screen once, without waiting, so the colours are checked only after
  // WaitForPanel has seen the whole panel. Rows and columns count from 1.
  EXPECT_EQ(CellAt(18, 24).foreground, 9);  // "OFF" in light red
  EXPECT_EQ(CellAt(3, 8).foreground, 4);    // the frame in blue
  EXPECT_EQ(CellAt(3, 8).background, 7);    // on light grey
  EXPECT_EQ(CellAt(14, 22).background, 0);  // the LED window is black
  // KORVAN is still running here, so the settings file has to be written at the start and not on
  // the way out.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(directory_) / "KORVAN.INI"));
}

TEST_F(KorvanSession, AFrequencyShowsItsDigitsSwitchesAndActualLine) {
  TmuxSession& korvan = Start();
  Type("146.52");
  EXPECT_TRUE(WaitForLed("146.5200")) << korvan.Screen();
  // Switches 1, 2, 3, 5, 6, 7, 9, 11 and 15 UP: their lamps are lit.
  EXPECT_EQ(Cells(6, 12, 69), "▄▄  ▄▄  ▄▄      ▄▄  ▄▄  ▄▄      ▄▄      ▄▄              ▄▄");
  // 146.52 lies exactly on a 5 kHz channel, so the place of the "Actual:" line stays blank.
  EXPECT_EQ(Cells(13, 49, 69), std::string(21, ' '));

  // Channels are 5 kHz apart: 146.0026 is 2.6 kHz above 146.0000 and 2.4 kHz below 146.0050, so
  // the upper one is set. The LED keeps the frequency as typed.
  Type("146.0026");
  EXPECT_TRUE(WaitForLed("146.0026")) << korvan.Screen();
  EXPECT_TRUE(korvan.WaitUntil([&] { return Cells(13, 49, 69) == "  Actual: 146.0050   "; }))
      << korvan.Screen();
}

TEST_F(KorvanSession, ErrorBoxAndHelpCloseWithEscAndLeaveThePanel) {
  TmuxSession& korvan = Start();
  Type("146.52");
  ASSERT_TRUE(WaitForLed("146.5200")) << korvan.Screen();
  // Both boxes are measured against this copy. It includes the entry field on row 18, so the
  // refused 9.5 must be gone from there too, with 146.5200 and its switches unchanged.
  const std::string panel = Panel();

  Type("9.5");
  EXPECT_TRUE(korvan.WaitForText("Error: Incorrect entry format")) << korvan.Screen();
  korvan.SendKeys({"Enter", "Space"});  // only ESC closes a box
  korvan.SendKeys({"Escape"});
  EXPECT_TRUE(WaitForPanel(panel)) << korvan.Screen();

  korvan.SendKeys({"F1"});
  EXPECT_TRUE(korvan.WaitForText("KORVAN Help")) << korvan.Screen();
  korvan.SendKeys({"Escape"});
  EXPECT_TRUE(WaitForPanel(panel)) << korvan.Screen();
}

TEST_F(KorvanSession, ReverseLookupSetsTheSwitchesByHand) {
  TmuxSession& korvan = Start();
  korvan.SendKeys({"M-r"});
  // The keys below mean something else at the frequency prompt, so they wait until row 18 shows
  // the lookup.
  EXPECT_TRUE(korvan.WaitUntil([&] {
    return korvan.Row(18).find("■ Reverse Lookup ■") != std::string::npos;
  })) << korvan.Screen();
  // From all DOWN this puts 15 and then 14 UP. With those two UP and switches 1 to 13 DOWN the
  // channel code is 0, which is 51.7000 MHz.
  korvan.SendKeys({"End", "Space", "Left", "Space"});
  EXPECT_TRUE(WaitForLed(" 51.7000")) << korvan.Screen();
  EXPECT_EQ(Cells(8, 63, 66), "[14]");
  // Switches 1 to 13 are a binary number, 4096 down to 1, and each unit takes 5 kHz off: 51.7000 -
  // 0.0050 = 51.6950.
  korvan.SendKeys({"Left", "Space"});  // switch 13: channel code 1
  EXPECT_TRUE(WaitForLed(" 51.6950")) << korvan.Screen();
  korvan.SendKeys({"Escape"});
  EXPECT_TRUE(korvan.WaitUntil([&] {
    return korvan.Row(18).find("LogFile: OFF") != std::string::npos;
  })) << korvan.Screen();
  // The brackets mark the chosen switch only during the lookup; 13 was the last one chosen and
  // must lose them.
  EXPECT_EQ(Cells(8, 59, 62), " 13 ");
}

TEST_F(KorvanSession, AltLSwitchesLoggingAndWritesOneHeaderPerSwitchOn) {
  TmuxSession& korvan = Start();
  korvan.SendKeys({"M-l"});
  // The blank after "ON" is compared as well, since it has to cover the last letter of "OFF".
  EXPECT_TRUE(korvan.WaitUntil([&] { return Cells(18, 24, 26) == "ON "; })) << korvan.Screen();
  EXPECT_EQ(CellAt(18, 24).foreground, 10);  // light green
  Type("146.52");
  // The LED shows that the entry has been handled; only then may logging go off, or the entry
  // could miss the log.
  ASSERT_TRUE(WaitForLed("146.5200")) << korvan.Screen();
  korvan.SendKeys({"M-l"});
  EXPECT_TRUE(korvan.WaitUntil([&] { return Cells(18, 24, 26) == "OFF"; })) << korvan.Screen();
  Type("30.5");
  ASSERT_TRUE(WaitForLed(" 30.5000")) << korvan.Screen();

  // The log is read while KORVAN runs, so its lines must reach the file without waiting for the
  // exit.
  const std::string log = File("KORVAN.LOG");
  // One header of 47 bytes and one entry of 75: 30.5, typed with logging off, adds nothing. The
  // assertion also keeps the substr offsets below within the text.
  ASSERT_EQ(log.size(), 47u + 75u) << log;
  EXPECT_EQ(log.substr(0, 26), "\r\nLogfile session open at ");
  EXPECT_EQ(log.substr(47, 13), "  146.5200 = ");
}

TEST_F(KorvanSession, AltXLeavesTheCreditsOnTheTerminalAndExitsWithZero) {
  TmuxSession& korvan = Start();
  Type("146.52");
  ASSERT_TRUE(WaitForLed("146.5200")) << korvan.Screen();
  korvan.SendKeys({"M-x"});
  ExpectCreditsAndStatusZero();
}

// KORVAN has to handle the key itself: a shell reports 130, not 0, for a program that SIGINT
// killed. The sheet is expected even though no frequency was entered.
TEST_F(KorvanSession, CtrlCLeavesTheSameWay) {
  TmuxSession& korvan = Start();
  korvan.SendKeys({"C-c"});
  ExpectCreditsAndStatusZero();
}

// SDL's disk driver stands in for the sound device: it makes its file when
// the device opens. A session that never sounds never loads the sound
// library and the audio libraries it brings.
TEST_F(KorvanSession, TheSoundDeviceOpensAtTheFirstSoundNotAtTheStart) {
  if (!KORVAN_BUILDS_SOUND) GTEST_SKIP() << "this build has no sound device";
  const std::filesystem::path speaker = std::filesystem::path(directory_) / "speaker.raw";
  SessionOptions options;
  options.environment.push_back("SDL_AUDIODRIVER=disk");
  options.environment.push_back("SDL_DISKAUDIOFILE=" + speaker.string());
  TmuxSession& korvan = Start("", options);
  Type("146.52");
  ASSERT_TRUE(WaitForLed("146.5200")) << korvan.Screen();
  // The LED has already changed, so an accepted frequency is known to have passed without a sound.
  EXPECT_FALSE(std::filesystem::exists(speaker));
  Type("9.5");  // refused with a beep
  ASSERT_TRUE(korvan.WaitForText("Error: Incorrect entry format")) << korvan.Screen();
  // The box may be drawn before the device has opened, so the file is waited for.
  EXPECT_TRUE(korvan.WaitUntil([&] { return std::filesystem::exists(speaker); }));
}

}  // namespace
}  // namespace korvan::testing
