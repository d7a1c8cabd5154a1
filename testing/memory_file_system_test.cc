/*
 * Runs the contract tests of FileSystemContract against the in-memory file system, then checks
 * what that file system adds for tests: the faults it can be told to produce. Each fault test sets
 * up its files, switches one fault on, and looks at both the answer and the files left behind.
 * Every test builds its own MemoryFileSystem, so no fault or file carries over.
 */
#include "testing/memory_file_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/file_system_contract.h"

namespace korvan {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;
using testing::FileSystemContract;

class MemoryFiles final : public testing::FileSystemUnderTest {
 public:
  FileSystem& Files() override { return files_; }

 private:
  MemoryFileSystem files_;
};

std::unique_ptr<testing::FileSystemUnderTest> MakeMemoryFiles() {
  return std::make_unique<MemoryFiles>();
}
// The parameter is the factory, not a ready object, so a contract test can make its own file
// system.
INSTANTIATE_TEST_SUITE_P(Memory, FileSystemContract, ::testing::Values(&MakeMemoryFiles));

TEST(MemoryFileSystemTest, KeepsFilesAsBytes) {
  MemoryFileSystem files;
  EXPECT_FALSE(files.Exists("A.TXT"));
  EXPECT_EQ(files.ReadAll("A.TXT").Reason(), "No such file or directory");
  EXPECT_TRUE(files.ReplaceWhole("A.TXT", "one\r\n"));
  EXPECT_TRUE(files.Append("A.TXT", "two\r\n"));
  EXPECT_TRUE(files.Append("B.TXT", "new"));
  EXPECT_THAT(files.ReadAll("A.TXT"), Optional(std::string("one\r\ntwo\r\n")));
  EXPECT_THAT(files.FileNames(), ElementsAre("A.TXT", "B.TXT"));
  EXPECT_TRUE(files.ReplaceWhole("A.TXT", ""));
  // An empty file is still a file: an empty string comes back here, not the missing value.
  EXPECT_THAT(files.FileBytes("A.TXT"), Optional(std::string()));
}

TEST(MemoryFileSystemTest, ReadOnlyRefusesEveryWrite) {
  MemoryFileSystem files;
  files.SetFile("A.TXT", "old");
  files.SetReadOnly(true);
  EXPECT_EQ(files.ReplaceWhole("A.TXT", "new").Reason(), "Read-only file system");
  EXPECT_EQ(files.Append("A.TXT", "more").Reason(), "Read-only file system");
  EXPECT_FALSE(files.Append("B.TXT", "more"));
  // Append creates a missing file, so the refused one must not leave an empty B.TXT behind.
  EXPECT_THAT(files.FileNames(), ElementsAre("A.TXT"));
  EXPECT_THAT(files.ReadAll("A.TXT"), Optional(std::string("old")));
}

TEST(MemoryFileSystemTest, DiskFullKeepsTheOldFileOnReplace) {
  MemoryFileSystem files;
  files.SetFile("A.TXT", "old");
  // Four bytes fit and the replacement has five, so the write fails before the old file is
  // touched.
  files.FailWritesAfter(4);
  EXPECT_EQ(files.ReplaceWhole("A.TXT", "12345").Reason(), "No space left on device");
  EXPECT_THAT(files.FileNames(), ElementsAre("A.TXT"));  // no temporary file left
  EXPECT_THAT(files.FileBytes("A.TXT"), Optional(std::string("old")));
}

TEST(MemoryFileSystemTest, DiskFullCutsAnAppend) {
  MemoryFileSystem files;
  files.SetFile("LOG", "ab");
  files.FailWritesAfter(3);
  // "cd" takes two of the three bytes left; of "ef" only the "e" fits, which leaves "abcde".
  EXPECT_TRUE(files.Append("LOG", "cd"));
  EXPECT_FALSE(files.Append("LOG", "ef"));
  EXPECT_THAT(files.FileBytes("LOG"), Optional(std::string("abcde")));
}

TEST(MemoryFileSystemTest, RenameFailureKeepsTheOldFile) {
  MemoryFileSystem files;
  files.SetFile("A.TXT", "old");
  files.SetRenameFails(true);
  EXPECT_FALSE(files.ReplaceWhole("A.TXT", "new"));
  // B.TXT has no old file, so after the failure neither it nor a temporary file may be listed.
  EXPECT_FALSE(files.ReplaceWhole("B.TXT", "new"));
  EXPECT_THAT(files.FileNames(), ElementsAre("A.TXT"));
  EXPECT_THAT(files.FileBytes("A.TXT"), Optional(std::string("old")));
}

TEST(MemoryFileSystemTest, UnreadableFileExistsButCannotBeRead) {
  MemoryFileSystem files;
  files.SetFile("A.TXT", "old");
  files.SetUnreadable("A.TXT");
  EXPECT_TRUE(files.Exists("A.TXT"));
  EXPECT_EQ(files.ReadAll("A.TXT").Reason(), "Input/output error");
}

}  // namespace
}  // namespace korvan
