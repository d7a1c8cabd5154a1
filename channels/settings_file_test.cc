/*
 * Checks how the channel table travels between ChannelMemory and the text of KORVAN.INI: reading
 * the line grammar, writing the fixed layout, and merging with what another program saved. The
 * usual path puts bytes into an in-memory file system, loads them into a fresh table, then
 * compares the slots and the bytes left in the file, because a load may itself rewrite that file.
 * Two of the merge tests use a real scratch folder instead. Tests share no state; where a fault is
 * simulated, the file's content is set first and the fault switched on afterwards.
 */
#include "channels/settings_file.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "channels/channel_save.h"
#include "files/real_file_system.h"
#include "testing/counting_file_system.h"
#include "testing/memory_file_system.h"
#include "testing/scratch_directory.h"

namespace korvan {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;

// The width of two turns channel 1 into " 1", as the writer does. The line is 26 characters for
// channels 1 to 16, so the 64-byte buffer cannot cut it.
std::string EmptyChannelLine(int channel) {
  char line[64];
  std::snprintf(line, sizeof line, "CHAN=\"%2d\" FREQ=\"\" TAG=\"\"\r\n", channel);
  return line;
}

// Takes the number of copies, not a length: the escape DEL 3B repeated 60 times is 180 bytes that
// stand for 60 semicolons. Zero times gives an empty string.
std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Slots hold tags filled with blanks to the full width, so an expected tag must be filled the same
// way before it is compared. A tag longer than the width is cut. The parameter is a copy, so the
// caller's string stays as it was.
std::string Padded(std::string tag) {
  tag.resize(ChannelSlot::kTagWidth, ' ');
  return tag;
}

// Loads `bytes` as KORVAN.INI into an empty table.
ChannelMemory Loaded(const std::string& bytes) {
  MemoryFileSystem files;
  files.SetFile(kSettingsFileName, bytes);
  ChannelMemory memory;
  // A load that rewrites the file does so in the local file system, which ends with this function;
  // callers see just the table.
  LoadSettings(files, memory, kSettingsFileName);
  return memory;
}

// Channels are numbered from 1, not 0. IsProgrammed adds 1 or 0 to the sum.
int ProgrammedCount(const ChannelMemory& memory) {
  int count = 0;
  for (int channel = 1; channel <= ChannelMemory::kChannels; ++channel) {
    count += memory.Slot(channel).IsProgrammed();
  }
  return count;
}

// The file's bytes are compared as a whole, so a seventeenth line, a different order or bare line
// feeds would fail here.
TEST(SettingsFileTest, MissingFileIsCreatedWithSixteenEmptyChannels) {
  MemoryFileSystem files;
  ChannelMemory memory;
  LoadSettings(files, memory, kSettingsFileName);
  std::string expected = "[KORVAN]\r\n";
  for (int channel = 1; channel <= 16; ++channel) expected += EmptyChannelLine(channel);
  EXPECT_THAT(files.FileBytes(kSettingsFileName), Optional(expected));
  EXPECT_EQ(ProgrammedCount(memory), 0);
  // An empty slot's tag is a full width of blanks, not an empty string.
  EXPECT_EQ(memory.Slot(1).tag, Padded(""));
}

// A frequency takes eight places with four decimals, so 27.1 becomes " 27.1000" and 146.52 becomes
// "146.5200". Blanks around a tag are trimmed on writing, while the blank inside "Fire Dept"
// stays. The 50 X's show that a tag of full width is written whole.
TEST(SettingsFileTest, WritesTheFixedLayout) {
  ChannelMemory memory;
  memory.Slot(1).frequency = 146.52;
  memory.Slot(9).frequency = 27.1;
  memory.Slot(9).SetTag("  Fire Dept  ");
  memory.Slot(16).frequency = 512.05;
  memory.Slot(16).SetTag(std::string(50, 'X'));
  const std::string text = SettingsFileText(memory);
  std::string expected = "[KORVAN]\r\nCHAN=\" 1\" FREQ=\"146.5200\" TAG=\"\"\r\n";
  for (int channel = 2; channel <= 8; ++channel) expected += EmptyChannelLine(channel);
  expected += "CHAN=\" 9\" FREQ=\" 27.1000\" TAG=\"Fire Dept\"\r\n";
  for (int channel = 10; channel <= 15; ++channel) expected += EmptyChannelLine(channel);
  expected += "CHAN=\"16\" FREQ=\"512.0500\" TAG=\"" + std::string(50, 'X') + "\"\r\n";
  EXPECT_EQ(text, expected);
}

// One line of the file and what it should load. The tag is given without its filling blanks;
// frequency and tag are not looked at when the channel is 0.
struct EntryCase {
  const char* what;
  std::string line;
  int channel;              // 0: the line loads nothing
  double frequency = 0;
  std::string tag = "";
};

// Each line is put into a "[KORVAN]" section of its own.
TEST(SettingsFileTest, ReadsChannelEntriesByTheLineGrammar) {
  // Literals such as "\x7F" "3B" are split because a hex escape takes every hex digit that follows
  // it. Blanks inside CHAN and FREQ are dropped before the value is judged: " 1 46.5 2 " reads as
  // 146.52, and the limit of eight characters counts what is left, point included. A bare
  // semicolon starts a comment even between quotes, so TAG="a;b" loses its closing quote and the
  // entry loads nothing. Snapping goes to the nearer channel: 460.018 becomes 460.0125, which is
  // 0.0055 away.
  const EntryCase cases[] = {
      {"written form", "CHAN=\" 1\" FREQ=\"146.5200\" TAG=\"Fire\"", 1, 146.52, "Fire"},
      {"lower case, other order, blanks",
       "tag = \"Police\"  chan  =  \" 7 \"  freq= \" 1 46.5 2 \"",
       7, 146.52, "Police"},
      {"mixed case keys", "Chan=\"2\" fReQ=\"146.52\" Tag=\"x\"", 2, 146.52, "x"},
      {"no blanks between", "CHAN=\"3\"FREQ=\"146.52\"TAG=\"x\"", 3, 146.52, "x"},
      {"text around the keys", "a CHAN=\"4\" b FREQ=\"146.52\" c TAG=\"x\" d", 4, 146.52, "x"},
      {"keys inside longer words", "XCHAN=\"4\" YFREQ=\"146.52\" ZTAG=\"x\"", 4, 146.52, "x"},
      {"tabs count as blanks", "\tCHAN\t=\t\"5\"\tFREQ=\"146.52\"\tTAG=\"a\tb\"", 5, 146.52, "a b"},
      {"leading blanks", "     CHAN=\"6\" FREQ=\"146.52\" TAG=\"\"", 6, 146.52},
      {"first occurrence of a key counts", "CHAN=\"1\" CHAN=\"2\" FREQ=\"146.52\" TAG=\"x\"", 1,
       146.52, "x"},
      {"comment behind the entry", "CHAN=\"8\" FREQ=\"146.52\" TAG=\"x\"   ; remark", 8, 146.52,
       "x"},
      // CHAN.
      {"channel 16", "CHAN=\"16\" FREQ=\"146.52\" TAG=\"\"", 16, 146.52},
      {"channel blanks inside", "CHAN=\"1 6\" FREQ=\"146.52\" TAG=\"\"", 16, 146.52},
      {"channel with a leading zero", "CHAN=\"07\" FREQ=\"146.52\" TAG=\"\"", 7, 146.52},
      {"channel 0", "CHAN=\"0\" FREQ=\"146.52\" TAG=\"\"", 0},
      {"channel 17", "CHAN=\"17\" FREQ=\"146.52\" TAG=\"\"", 0},
      {"channel 001", "CHAN=\"001\" FREQ=\"146.52\" TAG=\"\"", 0},
      {"channel 1a", "CHAN=\"1a\" FREQ=\"146.52\" TAG=\"\"", 0},
      {"channel empty", "CHAN=\"\" FREQ=\"146.52\" TAG=\"\"", 0},
      {"channel -1", "CHAN=\"-1\" FREQ=\"146.52\" TAG=\"\"", 0},
      // FREQ.
      {"no point", "CHAN=\"1\" FREQ=\"146\" TAG=\"\"", 1, 146.0},
      {"point last", "CHAN=\"1\" FREQ=\"146.\" TAG=\"\"", 1, 146.0},
      {"eight characters", "CHAN=\"1\" FREQ=\"0146.520\" TAG=\"\"", 1, 146.52},
      {"eight with blanks", "CHAN=\"1\" FREQ=\" 1 4 6 . 5 2 0 0 \" TAG=\"\"", 1, 146.52},
      {"five decimals", "CHAN=\"1\" FREQ=\"146.52000\" TAG=\"\"", 0},
      {"nine digits", "CHAN=\"1\" FREQ=\"000146.52\" TAG=\"\"", 0},
      {"two points", "CHAN=\"1\" FREQ=\"146.5.2\" TAG=\"\"", 0},
      {"comma", "CHAN=\"1\" FREQ=\"146,52\" TAG=\"\"", 0},
      {"sign", "CHAN=\"1\" FREQ=\"-146.52\" TAG=\"\"", 0},
      {"empty", "CHAN=\"1\" FREQ=\"\" TAG=\"\"", 0},
      {"point only", "CHAN=\"1\" FREQ=\".\" TAG=\"\"", 0},
      {"between bands", "CHAN=\"1\" FREQ=\"100\" TAG=\"\"", 0},
      {"band bottom", "CHAN=\"1\" FREQ=\"10.745\" TAG=\"\"", 1, 10.745},
      {"below band bottom", "CHAN=\"1\" FREQ=\"10.7449\" TAG=\"\"", 0},
      {"low band top", "CHAN=\"1\" FREQ=\"51.7\" TAG=\"\"", 1, 51.7},
      {"above low band top", "CHAN=\"1\" FREQ=\"51.7001\" TAG=\"\"", 0},
      {"middle band edges", "CHAN=\"1\" FREQ=\"143.745\" TAG=\"\"", 1, 143.745},
      {"middle band top", "CHAN=\"1\" FREQ=\"184.7\" TAG=\"\"", 1, 184.7},
      {"high band bottom", "CHAN=\"1\" FREQ=\"409.6625\" TAG=\"\"", 1, 409.6625},
      {"below high band", "CHAN=\"1\" FREQ=\"409.6624\" TAG=\"\"", 0},
      {"high band top", "CHAN=\"1\" FREQ=\"512.05\" TAG=\"\"", 1, 512.05},
      {"above high band", "CHAN=\"1\" FREQ=\"512.0501\" TAG=\"\"", 0},
      // Snapped to the channel the switches give.
      {"half step above its double", "CHAN=\"1\" FREQ=\"30.0025\" TAG=\"\"", 1, 30.005},
      {"half step below its double", "CHAN=\"1\" FREQ=\"146.0025\" TAG=\"\"", 1, 146.0},
      {"between channels", "CHAN=\"1\" FREQ=\"146.5237\" TAG=\"\"", 1, 146.525},
      {"high band step", "CHAN=\"1\" FREQ=\"460.018\" TAG=\"\"", 1, 460.0125},
      // TAG.
      {"tag cut to 50", "CHAN=\"1\" FREQ=\"146.52\" TAG=\"" + std::string(60, 'T') + "\"", 1,
       146.52, std::string(50, 'T')},
      {"control characters dropped", "CHAN=\"1\" FREQ=\"146.52\" TAG=\"\x01" "A\x1F" "B\rC\"", 1,
       146.52, "ABC"},
      {"code page 437 kept", "CHAN=\"1\" FREQ=\"146.52\" TAG=\"\x80\x9A\xA5\xFE\"", 1, 146.52,
       "\x80\x9A\xA5\xFE"},
      {"blanks kept inside", "CHAN=\"1\" FREQ=\"146.52\" TAG=\" a  b \"", 1, 146.52, " a  b "},
      {"blanks next to = deleted", "CHAN=\"1\" FREQ=\"146.52\" TAG=\"a = b\"", 1, 146.52, "a=b"},
      {"escaped bytes", "CHAN=\"1\" FREQ=\"146.52\" TAG=\"\x7F" "3B\x7F" "22\x7F" "3D\x7F" "7F\"",
       1, 146.52, ";\"=\x7F"},
      {"small hex digits are no escape", "CHAN=\"1\" FREQ=\"146.52\" TAG=\"\x7F" "3b\"", 1,
       146.52, "\x7F" "3b"},
      {"hex of another byte is no escape",
       "CHAN=\"1\" FREQ=\"146.52\" TAG=\"a\x7F" "0Ab\x7F" "41\"", 1, 146.52,
       "a\x7F" "0Ab\x7F" "41"},
      {"DEL before a word", "CHAN=\"1\" FREQ=\"146.52\" TAG=\"\x7F" "del\"", 1, 146.52,
       "\x7F" "del"},
      {"DEL without hex digits", "CHAN=\"1\" FREQ=\"146.52\" TAG=\"\x7Fx\x7F" "3\"", 1, 146.52,
       "\x7Fx\x7F" "3"},
      {"escapes count once toward 50",
       "CHAN=\"1\" FREQ=\"146.52\" TAG=\"" + Repeated("\x7F" "3B", 60) + "\"",
       1, 146.52, std::string(50, ';')},
      // Incomplete entries.
      {"missing TAG", "CHAN=\"1\" FREQ=\"146.52\"", 0},
      {"missing CHAN", "FREQ=\"146.52\" TAG=\"x\"", 0},
      {"missing FREQ", "CHAN=\"1\" TAG=\"x\"", 0},
      {"key without quote", "CHAN=1 FREQ=\"146.52\" TAG=\"x\"", 0},
      {"tag without closing quote", "CHAN=\"1\" FREQ=\"146.52\" TAG=\"abc", 0},
      {"freq without closing quote", "TAG=\"x\" CHAN=\"1\" FREQ=\"146.52", 0},
      {"semicolon in the tag", "CHAN=\"1\" FREQ=\"146.52\" TAG=\"a;b\"", 0},
      {"comment line", "; CHAN=\"1\" FREQ=\"146.52\" TAG=\"x\"", 0},
      {"other text", "hello", 0},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh file and table for each case, so no entry can hide behind a slot filled by an
    // earlier one.
    const ChannelMemory memory = Loaded("[KORVAN]\r\n" + c.line + "\r\n");
    if (c.channel == 0) {
      EXPECT_EQ(ProgrammedCount(memory), 0);
      continue;
    }
    // Exactly one slot may be filled. For the line with CHAN="1" CHAN="2" this shows that the
    // second key did not fill channel 2 as well.
    EXPECT_EQ(ProgrammedCount(memory), 1);
    // The comparison is exact, without a tolerance, so snapping must give the same double as the
    // literal in the case.
    EXPECT_EQ(memory.Slot(c.channel).frequency, c.frequency);
    EXPECT_EQ(memory.Slot(c.channel).tag, Padded(c.tag));
  }
}

// A whole file and the channels it should program. The list must be in ascending order, since the
// test gathers channels from 1 upwards and compares the order too.
struct SectionCase {
  const char* what;
  std::string file;
  std::vector<int> loaded;  // the channels that end up programmed
};

TEST(SettingsFileTest, ReadsOnlyTheFirstKorvanSection) {
  // Both entries are valid by themselves, so a channel that stays empty was left out because of
  // its place in the file and not because of its own text.
  const std::string one = "CHAN=\"1\" FREQ=\"146.52\" TAG=\"\"\r\n";
  const std::string two = "CHAN=\"2\" FREQ=\"146.52\" TAG=\"\"\r\n";
  // Reading starts after the first line that is exactly [KORVAN] once blanks, tabs and a comment
  // are taken off. It ends at the next line that still starts with a bracket and has a closing one
  // after the same treatment: "[X] ; y" ends the section, but "[ ; ]" is cut to "[" and does not,
  // so channel 2 still loads.
  const SectionCase cases[] = {
      {"no section", one, {}},
      {"section in small letters", "[korvan]\r\n" + one, {}},
      {"section with other text", "[KORVAN] x\r\n" + one, {}},
      {"section in a comment", "; [KORVAN]\r\n" + one, {}},
      {"section with blanks, tabs and comment", " \t[KORVAN]\t ; settings\r\n" + one, {1}},
      {"entries before the section", two + "[KORVAN]\r\n" + one, {1}},
      {"other section ends it", "[KORVAN]\r\n" + one + "[OTHER]\r\n" + two, {1}},
      {"no second KORVAN section",
       "[KORVAN]\r\n" + one + "[OTHER]\r\n[KORVAN]\r\n" + two, {1}},
      {"indented section line ends it", "[KORVAN]\r\n" + one + "   [X]\r\n" + two, {1}},
      {"section line with comment ends it", "[KORVAN]\r\n" + one + "[X] ; y\r\n" + two, {1}},
      {"bracket without close", "[KORVAN]\r\n" + one + "[OTHER\r\n" + two, {1, 2}},
      {"bracket not first", "[KORVAN]\r\n" + one + "x [OTHER]\r\n" + two, {1, 2}},
      {"close bracket only in the comment", "[KORVAN]\r\n" + one + "[ ; ]\r\n" + two, {1, 2}},
      {"blank and comment lines", "[KORVAN]\r\n\r\n   \r\n; note\r\n" + one, {1}},
      {"bare line feeds", "[KORVAN]\nCHAN=\"1\" FREQ=\"146.52\" TAG=\"\"\n" + two, {1, 2}},
      {"no line end at the end", "[KORVAN]\r\nCHAN=\"1\" FREQ=\"146.52\" TAG=\"\"", {1}},
      {"byte 26 ends the file", "[KORVAN]\r\n" + one + "\x1A" + two, {1}},
      {"written empty channels", "[KORVAN]\r\n" + EmptyChannelLine(1) + two, {2}},
  };
  for (const SectionCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ChannelMemory memory = Loaded(c.file);
    // Gathers channel numbers instead of a count, so that loading channel 2 in place of channel 1
    // is noticed.
    std::vector<int> programmed;
    for (int channel = 1; channel <= ChannelMemory::kChannels; ++channel) {
      if (memory.Slot(channel).IsProgrammed()) programmed.push_back(channel);
    }
    EXPECT_EQ(programmed, c.loaded);
  }
}

TEST(SettingsFileTest, LaterEntriesWinAndUnnamedSlotsKeepTheirValues) {
  MemoryFileSystem files;
  // The third entry lies outside the bands and is skipped as a whole: it neither clears channel 5
  // nor leaves its tag there, so the second entry remains the last valid one.
  files.SetFile(kSettingsFileName,
                "[KORVAN]\r\n"
                "CHAN=\"5\" FREQ=\"146.52\" TAG=\"first\"\r\n"
                "CHAN=\"5\" FREQ=\"155.25\" TAG=\"second\"\r\n"
                "CHAN=\"5\" FREQ=\"999\" TAG=\"invalid\"\r\n");
  ChannelMemory memory;
  // Filled before the load and not named in the file. A load that cleared the table first would
  // lose this channel.
  memory.Slot(3).frequency = 30.5;
  memory.Slot(3).SetTag("kept");
  LoadSettings(files, memory, kSettingsFileName);
  EXPECT_EQ(memory.Slot(5).frequency, 155.25);
  EXPECT_EQ(memory.Slot(5).tag, Padded("second"));
  EXPECT_EQ(memory.Slot(3).frequency, 30.5);
  EXPECT_EQ(memory.Slot(3).tag, Padded("kept"));
}

TEST(SettingsFileTest, LoadRewritesTheFileInTheWrittenForm) {
  MemoryFileSystem files;
  // Holds what the written form has no place for: a comment line, keys in another order, a
  // frequency that is no number and a foreign section. After the load just channel 2 carries data.
  files.SetFile(kSettingsFileName,
                "; my channels\r\n[KORVAN]\r\n"
                "tag = \"Fire\" chan=\" 2 \" freq=\"146\" ; note\r\n"
                "CHAN=\"1\" FREQ=\"bad\" TAG=\"\"\r\n"
                "[OTHER]\r\nkey=value\r\n");
  ChannelMemory memory;
  LoadSettings(files, memory, kSettingsFileName);
  // Built by hand and not taken from the loaded table; otherwise a misread entry would appear on
  // both sides and pass.
  ChannelMemory expected;
  expected.Slot(2).frequency = 146.0;
  expected.Slot(2).SetTag("Fire");
  EXPECT_THAT(files.FileBytes(kSettingsFileName), Optional(SettingsFileText(expected)));
  // The check above gets its expected text from the same writer as the load, so a fault in the
  // layout would cancel out. This literal line pins the layout by itself.
  EXPECT_THAT(files.FileBytes(kSettingsFileName).value(),
              ::testing::HasSubstr("CHAN=\" 2\" FREQ=\"146.0000\" TAG=\"Fire\"\r\n"));
}

TEST(SettingsFileTest, AWrittenFileLoadsBackByteForByte) {
  ChannelMemory memory;
  // Takes in the edges of the three bands and leaves channels 12 and 15 empty, so the round trip
  // covers empty slots between programmed ones.
  const Frequency frequencies[] = {10.745, 51.7,   143.745,  184.7,  409.6625, 512.05,
                                   30.005, 146.52, 27.1,     460.0125, 155.25, {},
                                   146.0,  162.55, {},       453.3};
  for (int channel = 1; channel <= 16; ++channel) {
    memory.Slot(channel).frequency = frequencies[channel - 1];
    // An entry with an empty FREQ loads nothing, so a tag on an empty slot would not come back.
    if (memory.Slot(channel).IsProgrammed()) {
      // Length and letter differ from channel to channel, so tags that changed places would show.
      // Channel 1 gets "BBB" and channel 14 gets 42 letters, still within the width of 50.
      memory.Slot(channel).SetTag(std::string(channel * 3, static_cast<char>('A' + channel)));
    }
  }
  // Replaces the tag set in the loop with one that has a leading blank, a byte above 127 and
  // brackets, which must not be taken for a section line.
  memory.Slot(16).SetTag(" Tag with \x9A and [brackets]");
  MemoryFileSystem files;
  ASSERT_TRUE(SaveSettings(files, memory, kSettingsFileName));
  const std::string written = files.FileBytes(kSettingsFileName).value();
  ChannelMemory reloaded;
  LoadSettings(files, reloaded, kSettingsFileName);
  // The written form must survive its own load unchanged; otherwise every start of the program
  // would alter the file.
  EXPECT_THAT(files.FileBytes(kSettingsFileName), Optional(written));
  for (int channel = 1; channel <= 16; ++channel) {
    SCOPED_TRACE(channel);
    EXPECT_EQ(reloaded.Slot(channel).frequency, memory.Slot(channel).frequency);
    // The writer trims the tag, so the leading blank of channel 16 is gone after the reload, and
    // the expected tag is trimmed and filled again to match.
    EXPECT_EQ(reloaded.Slot(channel).tag, Padded(TrimBlanks(memory.Slot(channel).tag)));
  }
}

// Every character the tag field lets a user type, alone, between others and
// in the tags the line grammar would otherwise take apart.
TEST(SettingsFileTest, EveryTypeableTagComesBackUnchanged) {
  // These tags contain the grammar's own marks: quotes, semicolons, whole keys, and DEL 3B, which
  // looks like an escape already. Fifty semicolons or quotes grow to 150 bytes in the file and
  // must still count as 50 characters on the way back.
  std::vector<std::string> tags = {"a = b", "x;y", "\"q\"", "=;=", "TAG=\"x\"", "CHAN=\"3\"",
                                   "[KORVAN]", std::string(50, ';'), std::string(50, '"'),
                                   "\x7F" "3B", "a  =  b ; c"};
  std::vector<int> codes;
  for (int c = 32; c <= 126; ++c) codes.push_back(c);
  for (int c = 128; c <= 154; ++c) codes.push_back(c);
  for (int c = 160; c <= 165; ++c) codes.push_back(c);
  // 95 codes from 32 to 126, 27 from 128 to 154 and 6 from 160 to 165 make 128. The check catches
  // a range that was changed by mistake.
  ASSERT_EQ(codes.size(), 128u);
  for (int code : codes) {
    const char c = static_cast<char>(code);
    tags.push_back(std::string(1, c));
    // Puts the character next to a letter and next to a blank. For "=" this gives "x= =y", where
    // both signs touch the blank that the reader would otherwise delete.
    tags.push_back(std::string("x") + c + " " + c + "y");
  }
  for (const std::string& tag : tags) {
    SCOPED_TRACE(tag);
    ChannelMemory memory;
    memory.Slot(4).frequency = 146.52;
    memory.Slot(4).SetTag(tag);
    MemoryFileSystem files;
    ASSERT_TRUE(SaveSettings(files, memory, kSettingsFileName));
    ChannelMemory reloaded;
    LoadSettings(files, reloaded, kSettingsFileName);
    EXPECT_EQ(reloaded.Slot(4).frequency, 146.52);
    // Blanks at the ends do not survive the file, so the tag made of one blank comes back as an
    // empty, blank-filled tag.
    EXPECT_EQ(reloaded.Slot(4).tag, Padded(TrimBlanks(Padded(tag))));
  }
}

// A tag as typed and its exact bytes in the file, so the cases fix which characters are escaped
// and not merely that the tag survives.
struct EscapeCase {
  std::string tag;
  std::string written;  // between the TAG quotes
};

// Only what the line grammar would lose is escaped; the rest stays as typed.
TEST(SettingsFileTest, OnlyTheBytesTheGrammarWouldLoseAreEscaped) {
  // An equals sign is escaped just where it touches a blank: in "a= b==c" the first becomes DEL 3D
  // and the other two stay. DEL is escaped only where the text after it would read as one of the
  // codes 3B, 22, 3D or 7F. So DEL followed by ";" is written DEL DEL 3B: the reader finds no code
  // behind the first DEL and keeps it, then turns DEL 3B back into ";".
  const EscapeCase cases[] = {
      {"CH=5", "CH=5"},
      {"=a=b=", "=a=b="},
      {"TAG=x", "TAG=x"},
      {"Fire & Rescue [North] #1 \x9A", "Fire & Rescue [North] #1 \x9A"},
      {"a = b", "a \x7F" "3D b"},
      {"a =b", "a \x7F" "3Db"},
      {"a= b==c", "a\x7F" "3D b==c"},
      {"= =", "\x7F" "3D \x7F" "3D"},
      {"x;y", "x\x7F" "3By"},
      {"\"q\"", "\x7F" "22q\x7F" "22"},
      {"\x7F" "del", "\x7F" "del"},
      {"\x7F" "3b", "\x7F" "3b"},
      {"\x7F" "41", "\x7F" "41"},
      {"end\x7F", "end\x7F"},
      {"\x7F" "3B", "\x7F" "7F3B"},
      {"\x7F" "22", "\x7F" "7F22"},
      {"\x7F" "3D", "\x7F" "7F3D"},
      {"\x7F" "7F", "\x7F" "7F7F"},
      {"\x7F\x7F" "3B", "\x7F\x7F" "7F3B"},
      {"\x7F;", "\x7F\x7F" "3B"},
      {"\x7F" "3;", "\x7F" "3\x7F" "3B"},
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(c.tag);
    ChannelMemory memory;
    memory.Slot(1).frequency = 146.52;
    memory.Slot(1).SetTag(c.tag);
    const std::string text = SettingsFileText(memory);
    // The closing quote and line end are part of the searched text, so extra bytes after the tag
    // would not go unnoticed.
    EXPECT_THAT(text, ::testing::HasSubstr("CHAN=\" 1\" FREQ=\"146.5200\" TAG=\"" + c.written +
                                           "\"\r\n"));
    // Reads the text back as well, since a written form that looks right is of no use unless the
    // reader undoes it to the same tag.
    EXPECT_EQ(Loaded(text).Slot(1).tag, Padded(c.tag));
  }
}

// Files in the fixed layout from before the escape, by KORVAN or by hand,
// held tags with "=" and DEL written as they are; they read as they always
// did and come back byte for byte.
TEST(SettingsFileTest, AFileFromBeforeTheEscapeComesBackByteForByte) {
  // None of these has "=" next to a blank, or DEL before one of the four escape codes, so the
  // writer has nothing to escape and the bytes can stay the same.
  const std::string tags[] = {"CH=5",      "x=y=z",       "=first",  "last=",
                              "\x7F" "del", "\x7F",        "a\x7F" "b", "\x7F" "3b",
                              "TAG=x",     "Polizei S\x81" "d", "[brackets]", "Fire & Rescue",
                              "100%",      "\x7F" "0A",    "",        std::string(50, '=')};
  // Given in the eight-place form and on channels that snapping leaves alone; a value between two
  // channels would be moved and the file would change.
  const char* const frequencies[] = {"146.5200", " 10.7450", " 51.7000", "143.7450",
                                     "184.7000", "409.6625", "512.0500", " 30.0050",
                                     "146.0000", "155.2500", "460.0125", " 27.1000",
                                     "162.5500", "453.3000", "154.4300", "151.8200"};
  std::string file = "[KORVAN]\r\n";
  for (int channel = 1; channel <= 16; ++channel) {
    char number[8];
    std::snprintf(number, sizeof number, "%2d", channel);
    file += "CHAN=\"" + std::string(number) + "\" FREQ=\"" + frequencies[channel - 1] +
            "\" TAG=\"" + tags[channel - 1] + "\"\r\n";
  }
  MemoryFileSystem files;
  files.SetFile(kSettingsFileName, file);
  ChannelMemory memory;
  LoadSettings(files, memory, kSettingsFileName);
  EXPECT_THAT(files.FileBytes(kSettingsFileName), Optional(file));
  for (int channel = 1; channel <= 16; ++channel) {
    // The bytes alone prove too little: a load that took nothing and left the file alone would
    // pass the check above. The slots show that the entries were really read.
    SCOPED_TRACE(channel);
    EXPECT_TRUE(memory.Slot(channel).IsProgrammed());
    EXPECT_EQ(memory.Slot(channel).tag, Padded(tags[channel - 1]));
  }
}

// A mixed table: a channel with a plain tag, one without a tag, one whose tag needs escapes, and
// empty slots between them. In the last tag the semicolon and both quotes are escaped, while "="
// touches no blank and stays.
ChannelMemory SomeChannels() {
  ChannelMemory memory;
  memory.Slot(1).frequency = 146.52;
  memory.Slot(1).SetTag("Fire");
  memory.Slot(9).frequency = 409.6625;
  memory.Slot(16).frequency = 27.1;
  memory.Slot(16).SetTag("a=b;\"c\"");
  return memory;
}

TEST(SettingsFileTest, AFileInTheWrittenFormIsNotWrittenAgain) {
  // Runs with an empty table too, since a file of 16 empty channels is also in the written form
  // and must be left alone.
  for (const ChannelMemory& saved : {ChannelMemory(), SomeChannels()}) {
    const std::string written = SettingsFileText(saved);
    MemoryFileSystem memoryFiles;
    memoryFiles.SetFile(kSettingsFileName, written);
    // Wraps the in-memory files to count replacements. Equal bytes afterwards would not tell an
    // untouched file from one written again with the same content.
    testing::CountingFileSystem files(memoryFiles);
    ChannelMemory loaded;
    LoadSettings(files, loaded, kSettingsFileName);
    EXPECT_EQ(files.replacements, 0);
    EXPECT_THAT(memoryFiles.FileBytes(kSettingsFileName), Optional(written));
    EXPECT_EQ(SettingsFileText(loaded), written);
  }
}

// The bytes between the quotes of a TAG value: changing one of them gives
// the written form of another tag, which needs no rewrite.
std::vector<bool> TagValueBytes(const std::string& text) {
  // One flag for each byte of the text. The text must be in the written form, where every TAG
  // value has its closing quote.
  std::vector<bool> inside(text.size(), false);
  for (std::size_t at = text.find("TAG=\""); at != std::string::npos;
       at = text.find("TAG=\"", at)) {
    // Skips the five characters of TAG=" so that the marks begin with the value itself.
    at += 5;
    // Quotes within a tag are escaped in the written form, so the next quote is the closing one.
    const std::size_t end = text.find('"', at);
    std::fill(inside.begin() + at, inside.begin() + end, true);
    at = end;
  }
  return inside;
}

// Each byte of the written form outside the tags dropped, or flipped in
// letter case (which leaves the keys meaning the same): the file differs, so
// it is rewritten, even where the table it loads is the same, and kept as it
// was in KORVAN.OLD first.
TEST(SettingsFileTest, AFileThatDiffersInAnyByteIsWrittenBack) {
  const std::string written = SettingsFileText(SomeChannels());
  const std::vector<bool> inTag = TagValueBytes(written);
  // Variants that no single dropped or flipped byte gives: an empty file, and the written text
  // followed by byte 26, an empty line or a blank. The last three load the same table and still
  // differ from the written form.
  std::vector<std::string> variants = {"", written + "\x1A", written + "\r\n", written + " "};
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (inTag[i]) continue;
    variants.push_back(std::string(written).erase(i, 1));
    variants.push_back(written);
    // Flipping this bit changes the case of a letter, so CHAN becomes cHAN and still reads as the
    // key. Other bytes turn into different ones: a line feed becomes "*", which joins two lines.
    variants.back()[i] ^= 0x20;
  }
  for (const std::string& variant : variants) {
    SCOPED_TRACE(variant);
    MemoryFileSystem memoryFiles;
    memoryFiles.SetFile(kSettingsFileName, variant);
    testing::CountingFileSystem files(memoryFiles);
    ChannelMemory loaded;
    LoadSettings(files, loaded, kSettingsFileName);
    // Two replacements: the copy in KORVAN.OLD and the rewritten settings file.
    EXPECT_EQ(files.replacements, 2);
    // Compared with the table that was loaded, not with the text the variant came from: a damaged
    // line may load nothing, and its channel is then written as empty.
    EXPECT_THAT(memoryFiles.FileBytes(kSettingsFileName), Optional(SettingsFileText(loaded)));
    EXPECT_THAT(memoryFiles.FileBytes(kSettingsKeptFileName), Optional(variant));
  }
}

TEST(SettingsFileTest, AFailedWriteKeepsTheOldFile) {
  ChannelMemory memory;
  memory.Slot(1).frequency = 146.52;
  // Holds channel 2 while the table to be saved holds channel 1, so old and new content cannot be
  // confused.
  const std::string old = "[KORVAN]\r\nCHAN=\"2\" FREQ=\"155.25\" TAG=\"old\"\r\n";
  // A named way to make writing fail. The lambdas below capture nothing, which lets them convert
  // to a plain function pointer.
  struct Fault {
    const char* what;
    void (*apply)(MemoryFileSystem&);
  };
  // The faults strike at different points: while the data is written, before anything can be
  // written, and at the final rename, when the new text is already complete. The table takes 434
  // bytes, well above the limit of 100.
  const Fault faults[] = {
      {"disk full", [](MemoryFileSystem& f) { f.FailWritesAfter(100); }},
      {"read-only", [](MemoryFileSystem& f) { f.SetReadOnly(true); }},
      {"rename fails", [](MemoryFileSystem& f) { f.SetRenameFails(true); }},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.what);
    MemoryFileSystem files;
    files.SetFile(kSettingsFileName, old);
    // Comes after SetFile, so that the old file is in place before writing starts to fail.
    fault.apply(files);
    EXPECT_FALSE(SaveSettings(files, memory, kSettingsFileName));
    EXPECT_THAT(files.FileBytes(kSettingsFileName), Optional(old));
    // A failed save must also leave no half-written file beside the old one.
    EXPECT_THAT(files.FileNames(), ElementsAre(kSettingsFileName));
    // Loading still fills the table when the rewrite fails.
    ChannelMemory loaded;
    LoadSettings(files, loaded, kSettingsFileName);
    EXPECT_EQ(loaded.Slot(2).frequency, 155.25);
    EXPECT_THAT(files.FileBytes(kSettingsFileName), Optional(old));
  }
}

TEST(SettingsFileTest, AnUnreadableFileIsLeftAlone) {
  MemoryFileSystem files;
  const std::string old = "[KORVAN]\r\nCHAN=\"2\" FREQ=\"155.25\" TAG=\"old\"\r\n";
  files.SetFile(kSettingsFileName, old);
  files.SetUnreadable(kSettingsFileName);
  ChannelMemory memory;
  LoadSettings(files, memory, kSettingsFileName);
  // The table stays empty, and the check below shows that the load did not treat the file as a
  // missing one, which it would have created with 16 empty channels.
  EXPECT_EQ(ProgrammedCount(memory), 0);
  EXPECT_THAT(files.FileBytes(kSettingsFileName), Optional(old));
  // Nor does a later save write the table over the channels it never read.
  memory.Slot(1).frequency = 146.52;
  EXPECT_FALSE(SaveSettings(files, memory, kSettingsFileName));
  EXPECT_THAT(files.FileBytes(kSettingsFileName), Optional(old));
}

TEST(SettingsFileTest, ReplaceTabsTurnsEachTabIntoOneBlank) {
  // One blank for each tab, with no filling to tab stops: the two tabs between the letters become
  // two blanks and the length stays the same.
  EXPECT_EQ(ReplaceTabs("\ta\t\tb\t"), " a  b ");
  EXPECT_EQ(ReplaceTabs("none"), "none");
  EXPECT_EQ(ReplaceTabs(""), "");
}

}  // namespace
}  // namespace korvan

namespace korvan {
namespace {

// Two KORVANs in one folder: each save changes only its own channel on
// disk and takes in what the other saved, saying so once.
TEST(SettingsMergeTest, TwoProgramsSavingInOneFolderKeepEachOthersChannels) {
  const ScratchDirectory folder;
  RealFileSystem first(folder.path().string());
  RealFileSystem second(folder.path().string());
  ChannelMemory a;
  ChannelMemory b;
  // The first load creates the file and the second reads it, so both tables start out equal to
  // what is on disk.
  LoadSettings(first, a, kSettingsFileName);
  LoadSettings(second, b, kSettingsFileName);
  // False because the second program has saved nothing yet, so the file still matches this table.
  EXPECT_FALSE(StoreInChannel(first, a, 5, 146.52, "A").changedElsewhere);
  // At this point b knows nothing of channel 5. The merge reads the file before writing, takes
  // channel 5 in and then writes both; writing b's table as it stood would erase it.
  const SettingsMerge fromB = StoreInChannel(second, b, 6, 155.25, "B");
  EXPECT_FALSE(fromB.failure.has_value());
  EXPECT_TRUE(fromB.changedElsewhere);
  EXPECT_EQ(b.Slot(5).frequency, 146.52);
  EXPECT_TRUE(StoreInChannel(first, a, 7, 30.5, "A again").changedElsewhere);
  ChannelMemory onDisk;
  LoadSettings(first, onDisk, kSettingsFileName);
  // Naming std::pair in the first element fixes the type that the bare braces after it convert to.
  for (const auto& [channel, frequency] : {std::pair{5, 146.52}, {6, 155.25}, {7, 30.5}}) {
    EXPECT_EQ(onDisk.Slot(channel).frequency, frequency) << channel;
    // The first program's table holds channel 6 too, although the second one saved it: the save of
    // channel 7 brought it in.
    EXPECT_EQ(a.Slot(channel).frequency, frequency) << channel;
  }
}

// A settings file deleted while KORVAN runs holds nothing to take in: the
// next save writes the whole table again.
TEST(SettingsMergeTest, ADeletedFileGetsTheWholeTableBack) {
  const ScratchDirectory folder;
  RealFileSystem files(folder.path().string());
  ChannelMemory memory;
  ASSERT_FALSE(StoreInChannel(files, memory, 5, 146.52, "A").failure.has_value());
  // The table still holds channel 5, and now nothing on disk does.
  std::filesystem::remove(folder.path() / kSettingsFileName);
  const SettingsMerge merge = StoreInChannel(files, memory, 6, 155.25, "B");
  // A file that is gone must not count as 16 empty channels: that would report a change and clear
  // channel 5 from the table.
  EXPECT_FALSE(merge.changedElsewhere);
  ChannelMemory onDisk;
  LoadSettings(files, onDisk, kSettingsFileName);
  EXPECT_EQ(onDisk.Slot(5).frequency, 146.52);
  EXPECT_EQ(onDisk.Slot(6).frequency, 155.25);
}

// A channel held alone after a failed save is not taken over by the file's
// older value when another channel is saved: both go to the file.
TEST(SettingsMergeTest, AChannelHeldAloneStaysThroughTheNextSave) {
  MemoryFileSystem files;
  // Gives the file a readable, empty channel 5, the older value that could wrongly win over the
  // table's later on.
  files.SetFile(kSettingsFileName, SettingsFileText(ChannelMemory{}));
  // Makes the first save fail and lets the next one through.
  files.FailWriteBesideNumber(1);
  ChannelMemory memory;
  const SettingsMerge failed = StoreInChannel(files, memory, 5, 146.52, "kept");
  // Has to stop the test here, since the next check dereferences the failure.
  ASSERT_TRUE(failed.failure.has_value());
  EXPECT_EQ(FailedSaveText(*failed.failure, 5),
            "KORVAN.INI could not be written: No space left on device. Channel 5 is kept until "
            "you exit; free the disk or the folder and save again.");
  // The failed save leaves the channel in the table and marks it as held there alone, which is
  // what protects it in the next merge.
  EXPECT_TRUE(memory.IsUnsaved(5));
  const SettingsMerge next = StoreInChannel(files, memory, 6, 155.25, "next");
  EXPECT_FALSE(next.failure.has_value());
  // The file's channel 5 is empty and differs from the table, but a channel held alone is passed
  // over, so this is no change made elsewhere.
  EXPECT_FALSE(next.changedElsewhere);
  // The write puts the whole table into the file, channel 5 included, so its mark goes together
  // with that of channel 6.
  EXPECT_FALSE(memory.AnyUnsaved());
  ChannelMemory onDisk;
  LoadSettings(files, onDisk, kSettingsFileName);
  EXPECT_EQ(onDisk.Slot(5).frequency, 146.52);
  EXPECT_EQ(onDisk.Slot(6).frequency, 155.25);
}

}  // namespace
}  // namespace korvan
