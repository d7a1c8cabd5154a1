/*
 * Runs both sheets against a file system held in memory and compares the stored bytes with what
 * the two text builders give for the same table. The failure cases put an old file in place, make
 * writing fail part way or altogether, then check the list of failures and what is left on disk.
 */
#include "channels/sheet_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "channels/html_sheet.h"
#include "channels/programming_sheet.h"
#include "testing/memory_file_system.h"

namespace korvan {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Optional;

const WallTime kDate{2026, 12, 22, 10, 30, 0, 0};

ChannelMemory OneChannel() {
  ChannelMemory memory;
  memory.Slot(1).frequency = 146.52;
  memory.Slot(1).SetTag("Fire");
  return memory;
}

TEST(SheetFilesTest, WritesTheTextSheetAndThePageFromOneTable) {
  MemoryFileSystem files;
  const ChannelMemory memory = OneChannel();
  EXPECT_THAT(WriteProgrammingSheets(files, memory, kDate), IsEmpty());
  EXPECT_THAT(files.FileBytes(kSheetFileName), Optional(ProgrammingSheetText(memory)));
  EXPECT_THAT(files.FileBytes(kHtmlSheetFileName), Optional(HtmlSheetText(memory, kDate)));
}

// Each failure is named with its reason; the sheet written before or after a
// failed one is still written.
TEST(SheetFilesTest, OneFailedSheetDoesNotStopTheOther) {
  const ChannelMemory memory = OneChannel();
  {
    MemoryFileSystem files;
    files.SetFile(kHtmlSheetFileName, "old page");
    // Room for exactly the text sheet: the first write fits, and the page after it finds no space
    // left.
    files.FailWritesAfter(ProgrammingSheetText(memory).size());
    const auto failures = WriteProgrammingSheets(files, memory, kDate);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].fileName, kHtmlSheetFileName);
    EXPECT_EQ(failures[0].reason, "No space left on device");
    // The text sheet is complete although the page failed, and the old page was not cut short or
    // emptied.
    EXPECT_THAT(files.FileBytes(kSheetFileName), Optional(ProgrammingSheetText(memory)));
    EXPECT_THAT(files.FileBytes(kHtmlSheetFileName), Optional(std::string("old page")));
  }
  {
    MemoryFileSystem files;
    files.SetFile(kSheetFileName, "old sheet");
    files.SetReadOnly(true);
    const auto failures = WriteProgrammingSheets(files, memory, kDate);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].fileName, kSheetFileName);
    EXPECT_EQ(failures[1].fileName, kHtmlSheetFileName);
    EXPECT_EQ(failures[1].reason, "Read-only file system");
    // The old sheet is the one name left, so neither a page nor a partly written file stays
    // behind.
    EXPECT_THAT(files.FileNames(), ElementsAre(kSheetFileName));
  }
}

}  // namespace
}  // namespace korvan
