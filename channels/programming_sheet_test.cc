/*
 * Checks the sheet text byte for byte against hand-written lines, then the file that
 * WriteProgrammingSheet leaves behind. The text tests fill a ChannelMemory and need no file
 * system; the last two put an old sheet into a MemoryFileSystem first, to see that it is replaced
 * whole or kept whole.
 */
#include "channels/programming_sheet.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/memory_file_system.h"

namespace korvan {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;

const std::string kTitle =
    "             -----------------------------------------------------\r\n"
    "             B C 1 0 1   F R E Q U E N C Y   P R O G R A M M I N G\r\n"
    "             -----------------------------------------------------\r\n"
    "\r\n";

TEST(ProgrammingSheetTest, WithoutChannelsHoldsTheTitleAndAFormFeed) {
  EXPECT_EQ(ProgrammingSheetText(ChannelMemory()), kTitle + "\x0C");
}

TEST(ProgrammingSheetTest, ListsProgrammedChannelsWithTheirSwitches) {
  ChannelMemory memory;
  memory.Slot(1).frequency = 146.52;
  memory.Slot(1).SetTag("Fire");
  memory.Slot(3).frequency = 30.5;
  memory.Slot(10).frequency = 10.745;
  // A tag of nothing but blanks trims to an empty one, so channel 10 is expected without brackets.
  memory.Slot(10).SetTag("   ");
  // 51.7 has only switches 14 and 15 UP, while 10.745 above has all 15 UP: the two ends of what a
  // switch line can look like.
  memory.Slot(12).frequency = 51.7;
  memory.Slot(16).frequency = 460.0125;
  memory.Slot(16).SetTag(" spaced tag ");
  EXPECT_EQ(ProgrammingSheetText(memory),
            kTitle +
                "          Channel  1: 146.5200 [Fire]\r\n"
                "             1   2   3  __   5   6   7  __   9  __  11  __  __  __  15\r\n"
                "\r\n"
                "          Channel  3:  30.5000\r\n"
                "             1  __  __  __  __   6  __  __   9  __  __  __  __  14  15\r\n"
                "\r\n"
                "          Channel 10:  10.7450\r\n"
                "             1   2   3   4   5   6   7   8   9  10  11  12  13  14  15\r\n"
                "\r\n"
                "          Channel 12:  51.7000\r\n"
                "            __  __  __  __  __  __  __  __  __  __  __  __  __  14  15\r\n"
                "\r\n"
                "          Channel 16: 460.0125 [spaced tag]\r\n"
                "             1  __  __  __  __  __   7  __  __  __  __  12  13  14  __\r\n"
                "\r\n"
                "\x0C");
}

TEST(ProgrammingSheetTest, TheLongestTagSetsTheIndentOfEveryChannel) {
  const struct {
    std::size_t tagLength;
    std::size_t indent;
  } cases[] = {{0, 10}, {37, 10}, {38, 9}, {39, 9}, {40, 8}, {45, 6}, {50, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tagLength);
    ChannelMemory memory;
    memory.Slot(2).frequency = 146.52;
    memory.Slot(2).SetTag("x");
    // An empty slot's tag counts as well.
    memory.Slot(9).SetTag(std::string(c.tagLength, 'T'));
    const std::string text = ProgrammingSheetText(memory);
    const std::string indent(c.indent, ' ');
    EXPECT_THAT(text, ::testing::StartsWith(kTitle + indent + "Channel  2: 146.5200 [x]\r\n" +
                                            indent + "   1   2   3  __"));
  }
}

TEST(ProgrammingSheetTest, ReplacesTheWholeOldSheet) {
  MemoryFileSystem files;
  // Longer than the new sheet, so old bytes left over behind its end would show.
  files.SetFile(kSheetFileName, std::string(5000, 'o'));
  ChannelMemory memory;
  memory.Slot(1).frequency = 146.52;
  ASSERT_TRUE(WriteProgrammingSheet(files, memory));
  EXPECT_THAT(files.FileBytes(kSheetFileName), Optional(ProgrammingSheetText(memory)));
}

TEST(ProgrammingSheetTest, AFailedWriteKeepsTheOldSheet) {
  MemoryFileSystem files;
  files.SetFile(kSheetFileName, "old sheet");
  // Even a sheet without channels is longer than 10 bytes, so the write breaks off partway.
  files.FailWritesAfter(10);
  ChannelMemory memory;
  EXPECT_FALSE(WriteProgrammingSheet(files, memory));
  EXPECT_THAT(files.FileBytes(kSheetFileName), Optional(std::string("old sheet")));
  // A temporary file left behind by the failed replace would show up in this list.
  EXPECT_THAT(files.FileNames(), ElementsAre(kSheetFileName));
}

}  // namespace
}  // namespace korvan
