#include "modes/plain_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channels/guide_writer.h"
#include "channels/settings_file.h"
#include "modes/one_shot.h"
#include "testing/panel_rig.h"
#include "testing/scripted_lines.h"

namespace korvan {
namespace {

// The run's start; the full screen shows its logo for two seconds before
// the panel and the first log header.
constexpr WallTime kStart{2026, 12, 24, 9, 15, 0, 0};
constexpr WallTime kPanelShown{2026, 12, 24, 9, 15, 2, 0};

struct PlainRig {
  explicit PlainRig(const std::vector<std::string>& arguments = {}) : console(backend) {
    const ProgramRequest request = ReadCommandLine(arguments);
    state.loggingOn = request.loggingOn;
    form = AskedForm(request);
    backend.SetLocalTime(kPanelShown);
  }
  int Run(const std::vector<std::string>& lines, bool terminal = false) {
    ScriptedLines in(lines, terminal);
    const int status = RunPlainMode(program, in, out, err, form);
    EXPECT_EQ(in.LinesLeft(), 0u);
    return status;
  }
  std::string File(const std::string& name) const { return files.FileBytes(name).value_or(""); }

  HeadlessBackend backend;
  Console console;
  MemoryFileSystem files;
  ProgramState state = MakeProgramState();
  Program program{console, files, state};
  KeptText out, err;
  AnswerForm form;
};

const std::string kEscapedTag = "Fire; \"dispatch\" = 2";

// The same session typed into the full screen and given to plain mode leaves
// the same files, byte for byte: entries, a save whose tag needs the settings
// file's escape, a reverse lookup saved, logging off and on, the guide, the
// channels and the way out.
TEST(PlainMode, LeavesTheFilesTheFullScreenLeaves) {
  PanelRig screen({"/LOG"});
  screen.backend.SetLocalTime(kStart);
  for (const ScriptKey key : std::vector<ScriptKey>{"1", "4", "6", ".", "5", "2", keys::kEnter,
                                                     keys::kCtrlS, "y", "3", keys::kEnter}) {
    screen.backend.AddKey(key);
  }
  screen.Enter(kEscapedTag);
  // Switch 1 of 146.52 goes DOWN, and that frequency into channel 5.
  for (const ScriptKey key :
       std::vector<ScriptKey>{keys::kAltR, " ", keys::kEsc, keys::kCtrlS, "y", "5", keys::kEnter}) {
    screen.backend.AddKey(key);
  }
  screen.Enter("Looked up");
  screen.backend.AddKey(keys::kAltL);
  screen.Enter("146");
  screen.backend.AddKey(keys::kAltL);
  screen.Enter("30");
  screen.Enter("101.101");
  for (const ScriptKey key : std::vector<ScriptKey>{keys::kEsc, keys::kCtrlP, keys::kEsc, keys::kAltX}) {
    screen.backend.AddKey(key);
  }
  EXPECT_EQ(MainLoop(screen.program), 0);

  PlainRig plain({"/LOG"});
  EXPECT_EQ(plain.Run({"146.52", "s 3 " + kEscapedTag, "r 2 3 5 6 7 9 11 15", "s 5 Looked up",
                       "l", "146", "l", "30", "101.101", "c", "q"}),
            0);
  EXPECT_EQ(plain.err.Text(), "");

  EXPECT_EQ(plain.files.FileNames(), screen.files.FileNames());
  for (const std::string& name : screen.files.FileNames()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(plain.File(name), screen.files.FileBytes(name).value_or("")) << plain.out.Text();
  }
  EXPECT_NE(plain.File(kSettingsFileName).find("TAG=\"Fire\x7f" "3B \x7f" "22dispatch\x7f" "22 \x7f" "3D 2\""),
            std::string::npos)
      << plain.File(kSettingsFileName);
  EXPECT_EQ(plain.File(kGuideFileName).size(), 1811018u);
  // The tune before the guide, as on the panel.
  ASSERT_EQ(plain.backend.Tunes().size(), 1u);
  ASSERT_EQ(screen.backend.Tunes().size(), 1u);
  EXPECT_EQ(plain.backend.Tunes()[0].size(), screen.backend.Tunes()[0].size());
}

TEST(PlainMode, APipeGetsTheAnswersAlone) {
  PlainRig plain;
  EXPECT_EQ(plain.Run({"146.52", "  155.1234  ", "9.5", "r 1 2 3 5", "r 14 15", "r 16", "l", "l",
                       "s 3 Police", "c", "hello", "\x1B]0;x\x07\xC2\x9D", "101.101"}),
            0);
  std::string channels;
  for (int n = 1; n <= 16; ++n) {
    channels += "Channel " + std::to_string(n) + ": " +
                (n == 3 ? "51.7000 MHz: up 14 15; down 1 2 3 4 5 6 7 8 9 10 11 12 13; Police"
                        : "empty") +
                "\n";
  }
  EXPECT_EQ(plain.out.Text(),
            "KORVAN Switch Code Generator v1.01\n"
            "Type help for the commands; q leaves.\n"
            "146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14\n"
            "155.1234 MHz (actual 155.1250 MHz): up 1 3 4 5 9 10 12 13 15; down 2 6 7 8 11 14\n"
            "Error: Incorrect entry format, or frequency out of range\n"
            "Ranges are: PUBLISHED THEORETICAL\n"
            "30.0000 to 50.0000 10.7450 to 51.7000\n"
            "146.0000 to 174.0000 143.7450 to 184.7000\n"
            "416.0000 to 512.0000 409.6625 to 512.0500\n"
            "This program will accept all frequencies in these ranges\n"
            "Note that the only valid settings for switches 14\n"
            "and 15 are UP/UP [low band], DOWN/UP [middle\n"
            "band], and UP/DOWN [high band]. If these two\n"
            "switches are both DOWN, the frequency display will\n"
            "show 0.0000.\n"
            "51.7000 MHz: up 14 15; down 1 2 3 4 5 6 7 8 9 10 11 12 13\n"
            "Not a switch number from 1 to 15: 16\n"
            "LogFile: ON\n"
            "LogFile: OFF\n"
            "Channel 3: 51.7000 MHz: up 14 15; down 1 2 3 4 5 6 7 8 9 10 11 12 13; Police\n" +
                channels +
                "Not a frequency or a command: hello (help lists the commands)\n"
                "Not a frequency or a command: \\x1B]0;x\\x07\\x9D (help lists the commands)\n"
                "YOU FOUND THE EASTER EGG!\n"
                "Now generating a complete BC101\n"
                "frequency guide. [101GUIDE.LST]\n"
                "Done.\n"
                "KORVAN Switch Code Generator v1.01\n"
                "Copyright (C) 2026 ZEP Software\n"
                "For more scanner tools, visit the Radio Shelf at http://radio-shelf.example\n"
                "ZEP Software on the web: http://www.zep-software.example\n");
  // Logging went on and off again: one header, no frequency line.
  EXPECT_EQ(plain.File(kLogFileName), "\r\nLogfile session open at 12-24-2026 09:15:02\r\n");
}

TEST(PlainMode, ATerminalIsPromptedAsThePanelAsks) {
  PlainRig plain;
  EXPECT_EQ(plain.Run({"146.52", "s", "17", "4", "q"}, true), 0);
  const std::string out = plain.out.Text();
  EXPECT_NE(out.find("q leaves.\nEnter Frequency: 146.5200 MHz"), std::string::npos) << out;
  EXPECT_NE(out.find("\nEnter Frequency: Save to which channel [1-16]? "
                     "Save to which channel [1-16]? Channel 4: 146.5200 MHz"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Enter Frequency: KORVAN Switch Code Generator"), std::string::npos) << out;
}

TEST(PlainMode, SavingAsksWhatTheDialogAsks) {
  PlainRig plain;
  plain.Run({"s 1 Nothing yet", "146.52", "s 0", "s 00 Declined", "s 99", "", "s 2 Old",
             "146", "s 2 New", "n", "s 2 New", "maybe", "s 2 New", "Y", "s 2",
             "s 2 Ω café ✓", "s 3 a°b±c²d"});
  const std::string out = plain.out.Text();
  EXPECT_NE(out.find("Nothing to save yet: enter a frequency first.\n"), std::string::npos);
  // "s 0", "s 00", and "s 99" answered with an empty channel: three declined.
  const std::string declined = "Not saved.\n";
  std::size_t count = 0;
  for (std::size_t at = out.find(declined); at != std::string::npos;
       at = out.find(declined, at + 1)) {
    ++count;
  }
  // ... and the two replacements answered otherwise than yes.
  EXPECT_EQ(count, 5u) << out;
  EXPECT_NE(out.find("Replace 146.5200 MHz? [Y/N] \nNot saved.\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Replace 146.5200 MHz? [Y/N] \nChannel 2: 146.0000 MHz"), std::string::npos)
      << out;
  // The same frequency again keeps its tag when none is given; characters
  // code page 437 lacks are left out, the others kept in it.
  EXPECT_NE(out.find("Channel 2: 146.0000 MHz: up 1 2 3 4 8 9 10 11 15; down 5 6 7 12 13 14; New\n"
                     "Channel 2: 146.0000 MHz: up 1 2 3 4 8 9 10 11 15; down 5 6 7 12 13 14; New\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("down 5 6 7 12 13 14; Ω café\n"), std::string::npos) << out;
  EXPECT_EQ(TrimBlanks(plain.state.channelMemory.Slot(2).tag), "\xEA caf\x82");
  EXPECT_EQ(TrimBlanks(plain.state.channelMemory.Slot(3).tag), "a\xF8" "b\xF1" "c\xFD" "d");
  EXPECT_FALSE(plain.state.channelMemory.Slot(1).IsProgrammed());
}

// A word for the list, which a speech synthesiser says where it would skip
// a bare "?".
TEST(PlainMode, HelpAndHListTheCommandsAsTheQuestionMarkDoes) {
  PlainRig asked;
  asked.Run({"?"});
  const std::string list = asked.out.Text();
  ASSERT_NE(list.find("  help, h or ?       this list"), std::string::npos) << list;
  for (const char* word : {"help", "h", "HELP", "H"}) {
    SCOPED_TRACE(word);
    PlainRig plain;
    plain.Run({word});
    EXPECT_EQ(plain.out.Text(), list);
  }
}

// "b" switches the short answers on and off; "--brief" starts with them on.
TEST(PlainMode, BriefAnswersSwitchWithB) {
  PlainRig plain;
  plain.Run({"146.52", "b", "146.52", "r 1 2 3 5 14 15", "r 1", "B", "146.52"});
  const std::string out = plain.out.Text();
  EXPECT_NE(out.find("146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14\n"
                     "Brief answers: ON\n"
                     "146.52: up 1 2 3 5 6 7 9 11 15\n"
                     "14.58: up 1 2 3 5 14 15\n"
                     "No band: switches 14 and 15 are down\n"
                     "Brief answers: OFF\n"
                     "146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14\n"),
            std::string::npos)
      << out;
  // The channels without their switches, which their frequencies answer.
  PlainRig started({"--brief"});
  started.Run({"146.52", "s 3 Fire dispatch", "c"});
  const std::string brief = started.out.Text();
  EXPECT_NE(brief.find("\n146.52: up 1 2 3 5 6 7 9 11 15\n"
                       "Channel 3: 146.52, Fire dispatch\n"
                       "Channel 1: empty\n"),
            std::string::npos)
      << brief;
  EXPECT_NE(brief.find("\nChannel 3: 146.52, Fire dispatch\nChannel 4: empty\n"), std::string::npos)
      << brief;
}

// A lookup sets the frequency to save, as on the screen; one whose switches
// give no band leaves none, and says why.
TEST(PlainMode, SAfterRSavesTheLookedUpFrequency) {
  PlainRig plain;
  plain.Run({"r 1 2 3 5 14 15", "s 1 Fire", "146.52", "r 1 2 3", "s 2 Police"});
  const std::string out = plain.out.Text();
  EXPECT_NE(out.find("Channel 1: 14.5800 MHz: up 1 2 3 5 14 15; down 4 6 7 8 9 10 11 12 13; Fire\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Nothing to save: switches 14 and 15 are down.\n"),
            std::string::npos)
      << out;
  EXPECT_FALSE(plain.state.channelMemory.Slot(2).IsProgrammed());
}

TEST(PlainMode, TheEndOfTheInputLeavesAsQDoes) {
  PlainRig plain;
  plain.files.SetFile(kSettingsFileName,
                      "[KORVAN]\r\nCHAN=\" 7\" FREQ=\"146.5200\" TAG=\"Repeater\"\r\n");
  EXPECT_EQ(plain.Run({"c"}), 0);
  EXPECT_NE(plain.out.Text().find("Channel 7: 146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 "
                                  "12 13 14; Repeater\n"),
            std::string::npos);
  EXPECT_NE(plain.File("KORVSET.TXT").find("146.5200"), std::string::npos);
  EXPECT_FALSE(plain.files.Exists(kLogFileName));
}

TEST(PlainMode, FilesThatCannotBeWrittenAreSaid) {
  PlainRig plain;
  plain.files.SetReadOnly(true);
  EXPECT_EQ(plain.Run({"101.101"}), 1);
  EXPECT_EQ(plain.out.Text().find("Done."), std::string::npos);
  const std::string err = plain.err.Text();
  EXPECT_NE(err.find("101GUIDE.LST could not be written: Read-only file system.\n"),
            std::string::npos) << err;
  EXPECT_NE(err.find("KORVSET.TXT could not be written: "), std::string::npos) << err;
}

TEST(PlainMode, ChosenByTheSwitchOrADumbTerminal) {
  struct Case {
    std::vector<std::string> arguments;
    const char* term;
    bool plain;
  };
  const Case cases[] = {
      {{"--plain"}, "xterm-256color", true}, {{"--plain"}, nullptr, true},
      {{}, "dumb", true},                    {{"/LOG"}, "dumb", true},
      {{}, "xterm", false},                  {{}, nullptr, false},
      {{}, "dumber", false},                 {{"/COMPILE"}, "dumb", false},
      {{"146.52"}, "dumb", false},           {{"--help"}, "dumb", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term ? c.term : "no TERM");
    EXPECT_EQ(WantsPlainMode(ReadCommandLine(c.arguments), c.term), c.plain);
  }
}

}  // namespace
}  // namespace korvan

namespace korvan {
namespace {

// A save that cannot be written prints the words the screen's box shows
// instead of the saved line, and the run ends with status 1; a later save,
// once there is room, writes both channels.
TEST(PlainMode, ASaveThatFailsIsSaidAndTheChannelKept) {
  PlainRig plain;
  plain.files.SetFile(kSettingsFileName, SettingsFileText(ChannelMemory{}));
  plain.files.FailWriteBesideNumber(1);
  EXPECT_EQ(plain.Run({"146.52", "s 5 Fire", "155.25", "s 6 Police"}), 1);
  const std::string out = plain.out.Text();
  EXPECT_NE(out.find("KORVAN.INI could not be written: No space left on device. Channel 5 is "
                     "kept until you exit; free the disk or the folder and save again.\n"),
            std::string::npos) << out;
  EXPECT_EQ(out.find("Channel 5: 146.5200"), std::string::npos) << out;
  EXPECT_NE(out.find("Channel 6: 155.2500"), std::string::npos) << out;
  ChannelMemory loaded;
  LoadSettings(plain.files, loaded, kSettingsFileName);
  EXPECT_EQ(loaded.Slot(5).frequency, 146.52);
  EXPECT_EQ(loaded.Slot(6).frequency, 155.25);
}

// What the load found is said before the first answer: a file that cannot
// be read (the run then ends with status 1 and writes no sheet), or lines
// it could not take, which KORVAN.OLD keeps.
TEST(PlainMode, TheLoadSaysWhatItCouldNotRead) {
  const std::string handWritten =
      "[KORVAN]\r\n; my notes\r\nCHAN=\"5\" FREQ=\"155.25\" TAG=\"Fire; Rescue\"\r\n"
      "CHAN=\"6\" FREQ=\"146.52\" TAG=\"Kept\"\r\n\x1B]0;title\x07\r\n";
  {
    PlainRig plain;
    plain.files.SetFile(kSettingsFileName, handWritten);
    EXPECT_EQ(plain.Run({"c"}), 0);
    EXPECT_NE(plain.out.Text().find(
                  "These lines of KORVAN.INI could not be read; the file as it was is kept in "
                  "KORVAN.OLD:\n  line 2: ; my notes\n"
                  "  line 3: CHAN=\"5\" FREQ=\"155.25\" TAG=\"Fire; Rescue\"\n"
                  "  line 5: \\x1B]0;title\\x07\n"),
              std::string::npos) << plain.out.Text();
    EXPECT_EQ(plain.File(kSettingsKeptFileName), handWritten);
    EXPECT_NE(plain.out.Text().find("Channel 6: 146.5200"), std::string::npos);
  }
  PlainRig plain;
  plain.files.SetFile(kSettingsFileName, handWritten);
  plain.files.SetUnreadable(kSettingsFileName);
  EXPECT_EQ(plain.Run({"c"}), 1);
  EXPECT_NE(plain.out.Text().find("KORVAN.INI could not be read: Input/output error; the "
                                  "channels start empty, and no sheet is written over them.\n"),
            std::string::npos) << plain.out.Text();
  EXPECT_NE(plain.err.Text().find("No sheet was written: KORVAN.INI could not be read.\n"),
            std::string::npos) << plain.err.Text();
  EXPECT_EQ(plain.files.FileNames(), std::vector<std::string>{kSettingsFileName});
}

}  // namespace
}  // namespace korvan

namespace korvan {
namespace {

// A line longer than any command is cut, with a line that says so, and the
// part kept is read as the whole line would be.
TEST(PlainMode, ALongLineIsCutAndSaidSo) {
  PlainRig plain;
  EXPECT_EQ(plain.Run({"146.52" + std::string(kLongestInputLine, ' ') + "tail"}), 0);
  const std::string out = plain.out.Text();
  EXPECT_NE(out.find("Only the first 1024 bytes of a line are read; the rest of it is left out.\n"
                     "146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14\n"),
            std::string::npos) << out;
}

}  // namespace
}  // namespace korvan
