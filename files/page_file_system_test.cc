/*
 * Runs the shared file system contract against the in-memory files, then checks what the contract
 * cannot see: which contents reach the page, in what order and how often. A scripted page records
 * each file handed over and can give the kept files back, which lets one test play two visits in a
 * row.
 */
#include "files/page_file_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "channels/settings_file.h"
#include "testing/file_system_contract.h"
#include "testing/scripted_page.h"

namespace korvan {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;
using ::testing::Pair;
using testing::FileSystemContract;

class PageFiles final : public testing::FileSystemUnderTest {
 public:
  FileSystem& Files() override { return files_; }

 private:
  // Declared before the file system, which holds a reference to it: members are built in this
  // order and destroyed in reverse.
  testing::ScriptedPage page_;
  PageFileSystem files_{{}, page_};
};

std::unique_ptr<testing::FileSystemUnderTest> MakePageFiles() {
  return std::make_unique<PageFiles>();
}
INSTANTIATE_TEST_SUITE_P(Page, FileSystemContract, ::testing::Values(&MakePageFiles));

class PageFileSystemTest : public ::testing::Test {
 protected:
  testing::ScriptedPage page_;
};

TEST_F(PageFileSystemTest, FilesKeptOnEarlierVisitsAreThere) {
  PageFileSystem files({{"KORVAN.INI", "[KORVAN]\r\n"}}, page_);
  EXPECT_TRUE(files.Exists("KORVAN.INI"));
  EXPECT_THAT(files.ReadAll("KORVAN.INI"), Optional(std::string("[KORVAN]\r\n")));
  EXPECT_FALSE(files.Exists("KORVAN.LOG"));
  EXPECT_EQ(files.ReadAll("KORVAN.LOG"), std::nullopt);
  // Loading the kept files is no change, so nothing is handed back to the page.
  EXPECT_TRUE(page_.Keeps().empty());
}

TEST_F(PageFileSystemTest, EveryChangeHandsTheWholeFileToThePage) {
  PageFileSystem files({{"KORVAN.LOG", "old\r\n"}}, page_);
  EXPECT_TRUE(files.Append("KORVAN.LOG", "one\r\n"));
  // The replacement must show up below as a single entry under its final name, with no entry for a
  // temporary one.
  EXPECT_TRUE(files.ReplaceWhole("KORVAN.INI", "[KORVAN]\r\n"));
  EXPECT_TRUE(files.Append("KORVAN.LOG", "two\r\n"));
  EXPECT_THAT(page_.Keeps(), ElementsAre(Pair("KORVAN.LOG", "old\r\none\r\n"),
                                         Pair("KORVAN.INI", "[KORVAN]\r\n"),
                                         Pair("KORVAN.LOG", "old\r\none\r\ntwo\r\n")));
  EXPECT_THAT(files.ReadAll("KORVAN.LOG"), Optional(std::string("old\r\none\r\ntwo\r\n")));
}

TEST_F(PageFileSystemTest, AWrittenFileGoesToThePageOnceComplete) {
  PageFileSystem files({{"KORVSET.TXT", "an old sheet"}}, page_);
  std::unique_ptr<OutputFile> sheet = files.Create("KORVSET.TXT");
  ASSERT_NE(sheet, nullptr);
  EXPECT_THAT(files.ReadAll("KORVSET.TXT"), Optional(std::string()));  // emptied at once
  EXPECT_TRUE(sheet->Write("first "));
  EXPECT_TRUE(sheet->Write("second"));
  EXPECT_TRUE(page_.Keeps().empty());
  EXPECT_TRUE(sheet->Close());
  EXPECT_FALSE(sheet->Write("after the end"));
  // The destructor closes again, and the list below must still hold one entry.
  sheet.reset();
  EXPECT_THAT(page_.Keeps(), ElementsAre(Pair("KORVSET.TXT", "first second")));

  // Dropped without a close, the file still goes, once.
  std::unique_ptr<OutputFile> guide = files.Create("101GUIDE.LST");
  EXPECT_TRUE(guide->Write("lines"));
  guide.reset();
  EXPECT_THAT(page_.Keeps().back(), Pair("101GUIDE.LST", "lines"));
  // One entry from the sheet and one from the guide; a second hand-over of either would make it
  // three.
  EXPECT_EQ(page_.Keeps().size(), 2u);
}

TEST_F(PageFileSystemTest, ChannelsSavedOnOneVisitAreThereOnTheNext) {
  {
    // The inner scope ends this file system before the next is built, so the channels can only
    // travel through what the page kept.
    PageFileSystem files(page_.KeptFiles(), page_);
    ChannelMemory memory;
    memory.Slot(3).frequency = 146.52;
    memory.Slot(3).SetTag("Repeater 3");
    ASSERT_TRUE(SaveSettings(files, memory, kSettingsFileName));
  }
  PageFileSystem next(page_.KeptFiles(), page_);
  ChannelMemory loaded;
  LoadSettings(next, loaded, kSettingsFileName);
  EXPECT_EQ(loaded.Slot(3).frequency, 146.52);
  // The name has ten characters, so the eleventh compared is a space: the tag comes back padded.
  EXPECT_EQ(loaded.Slot(3).tag.substr(0, 11), "Repeater 3 ");
  EXPECT_FALSE(loaded.Slot(4).IsProgrammed());
}

}  // namespace
}  // namespace korvan
