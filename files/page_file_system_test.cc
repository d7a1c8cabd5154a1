/*
 * Runs the shared file system contract against the in-memory files, then checks what is particular
 * to a page. A scripted page stands where the browser would be: it records what it is handed, and
 * its kept files can start the next file system.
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
  // Declared before files_, which keeps a reference to it and so must be built after it and
  // destroyed before it.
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
  EXPECT_FALSE(files.ReadAll("KORVAN.LOG").Ok());
  // Neither the files given at the start nor reads reach the page.
  EXPECT_TRUE(page_.Keeps().empty());
}

TEST_F(PageFileSystemTest, EveryChangeHandsTheWholeFileToThePage) {
  PageFileSystem files({{"KORVAN.LOG", "old\r\n"}}, page_);
  EXPECT_TRUE(files.Append("KORVAN.LOG", "one\r\n"));
  // ReplaceWhole comes from the base class. The page gets KORVAN.INI once and under its final
  // name, since WriteBeside tells it nothing.
  EXPECT_TRUE(files.ReplaceWhole("KORVAN.INI", "[KORVAN]\r\n"));
  EXPECT_TRUE(files.Append("KORVAN.LOG", "two\r\n"));
  EXPECT_THAT(page_.Keeps(), ElementsAre(Pair("KORVAN.LOG", "old\r\none\r\n"),
                                         Pair("KORVAN.INI", "[KORVAN]\r\n"),
                                         Pair("KORVAN.LOG", "old\r\none\r\ntwo\r\n")));
  EXPECT_THAT(files.ReadAll("KORVAN.LOG"), Optional(std::string("old\r\none\r\ntwo\r\n")));
}

TEST_F(PageFileSystemTest, ChannelsSavedOnOneVisitAreThereOnTheNext) {
  {
    PageFileSystem files(page_.KeptFiles(), page_);
    ChannelMemory memory;
    memory.Slot(3).frequency = 146.52;
    memory.Slot(3).SetTag("Repeater 3");
    ASSERT_TRUE(SaveSettings(files, memory, kSettingsFileName));
  }
  // The first file system is gone by now, so only what the page kept can bring the channel back.
  PageFileSystem next(page_.KeptFiles(), page_);
  ChannelMemory loaded;
  LoadSettings(next, loaded, kSettingsFileName);
  EXPECT_EQ(loaded.Slot(3).frequency, 146.52);
  // "Repeater 3" is ten characters long; the eleventh shows that the tag comes back with a blank
  // after it.
  EXPECT_EQ(loaded.Slot(3).tag.substr(0, 11), "Repeater 3 ");
  EXPECT_FALSE(loaded.Slot(4).IsProgrammed());
}

}  // namespace
}  // namespace korvan
