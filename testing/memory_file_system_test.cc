/*
 * Runs the in-memory file system through a parameterised contract suite and through tests of its
 * own. Each of the latter starts from a new MemoryFileSystem, uses SetFile where old contents
 * matter, and sets a fault before the step that should meet it. The fault tests check what the
 * caller gets back and, where something tried to write, what the files hold afterwards.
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
  // The reference points into this object, so it is good only while the MemoryFiles lives.
  FileSystem& Files() override { return files_; }

 private:
  MemoryFileSystem files_;
};

std::unique_ptr<testing::FileSystemUnderTest> MakeMemoryFiles() {
  return std::make_unique<MemoryFiles>();
}
// The parameter is the factory's address, not an instance, so every call of it gives a new, empty
// file system.
INSTANTIATE_TEST_SUITE_P(Memory, FileSystemContract, ::testing::Values(&MakeMemoryFiles));

TEST(MemoryFileSystemTest, KeepsFilesAsBytes) {
  MemoryFileSystem files;
  EXPECT_FALSE(files.Exists("A.TXT"));
  EXPECT_EQ(files.ReadAll("A.TXT"), std::nullopt);
  EXPECT_TRUE(files.ReplaceWhole("A.TXT", "one\r\n"));
  EXPECT_TRUE(files.Append("A.TXT", "two\r\n"));
  EXPECT_TRUE(files.Append("B.TXT", "new"));
  auto out = files.Create("C.TXT");
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(out->Write("x"));
  EXPECT_TRUE(out->Write("y"));
  EXPECT_TRUE(out->Close());
  EXPECT_FALSE(out->Write("z"));  // closed
  EXPECT_THAT(files.ReadAll("A.TXT"), Optional(std::string("one\r\ntwo\r\n")));
  EXPECT_THAT(files.FileBytes("C.TXT"), Optional(std::string("xy")));
  EXPECT_THAT(files.FileNames(), ElementsAre("A.TXT", "B.TXT", "C.TXT"));
  // Replacing with nothing leaves an empty file, which reads as an empty string and not as
  // nullopt, the answer for a missing file.
  EXPECT_TRUE(files.ReplaceWhole("A.TXT", ""));
  EXPECT_THAT(files.FileBytes("A.TXT"), Optional(std::string()));
}

TEST(MemoryFileSystemTest, ReadOnlyRefusesEveryWrite) {
  MemoryFileSystem files;
  files.SetFile("A.TXT", "old");
  files.SetReadOnly(true);
  EXPECT_FALSE(files.ReplaceWhole("A.TXT", "new"));
  EXPECT_FALSE(files.Append("A.TXT", "more"));
  EXPECT_FALSE(files.Append("B.TXT", "more"));
  EXPECT_EQ(files.Create("A.TXT"), nullptr);
  EXPECT_EQ(files.LastError(), "Read-only file system");
  EXPECT_THAT(files.FileNames(), ElementsAre("A.TXT"));
  EXPECT_THAT(files.ReadAll("A.TXT"), Optional(std::string("old")));
}

TEST(MemoryFileSystemTest, DiskFullKeepsTheOldFileOnReplace) {
  MemoryFileSystem files;
  files.SetFile("A.TXT", "old");
  // One byte short of the five that the replacement needs, so the write beside the target fails
  // before the old file is touched.
  files.FailWritesAfter(4);
  EXPECT_FALSE(files.ReplaceWhole("A.TXT", "12345"));
  EXPECT_EQ(files.LastError(), "No space left on device");
  EXPECT_THAT(files.FileNames(), ElementsAre("A.TXT"));  // no temporary file left
  EXPECT_THAT(files.FileBytes("A.TXT"), Optional(std::string("old")));
}

TEST(MemoryFileSystemTest, DiskFullCutsAppendAndCreatedFiles) {
  MemoryFileSystem files;
  files.SetFile("LOG", "ab");
  files.FailWritesAfter(3);
  // SetFile's "ab" does not count against the limit. "cd" takes two of the three bytes, so of "ef"
  // only the "e" fits and the file ends as "abcde".
  EXPECT_TRUE(files.Append("LOG", "cd"));
  EXPECT_FALSE(files.Append("LOG", "ef"));
  EXPECT_THAT(files.FileBytes("LOG"), Optional(std::string("abcde")));
  // Creating a file takes no space, so it works on a full disk; the first byte written is what
  // fails.
  auto out = files.Create("NEW");
  ASSERT_NE(out, nullptr);
  EXPECT_FALSE(out->Write("x"));
  EXPECT_FALSE(out->Close());
  EXPECT_THAT(files.FileBytes("NEW"), Optional(std::string()));
}

TEST(MemoryFileSystemTest, ACreatedFileStaysFailedAfterTheDiskFills) {
  MemoryFileSystem files;
  files.FailWritesAfter(2);
  auto out = files.Create("NEW");
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(out->Write("ab"));
  EXPECT_FALSE(out->Write("c"));
  // There is room again, yet the open file must keep its failure, so that a caller who checks only
  // Close still learns that bytes were lost.
  files.FailWritesAfter(100);
  EXPECT_FALSE(out->Write("d"));
  EXPECT_FALSE(out->Close());
  EXPECT_THAT(files.FileBytes("NEW"), Optional(std::string("ab")));
}

TEST(MemoryFileSystemTest, RenameFailureKeepsTheOldFile) {
  MemoryFileSystem files;
  files.SetFile("A.TXT", "old");
  files.SetRenameFails(true);
  EXPECT_FALSE(files.ReplaceWhole("A.TXT", "new"));
  EXPECT_FALSE(files.ReplaceWhole("B.TXT", "new"));
  EXPECT_THAT(files.FileNames(), ElementsAre("A.TXT"));
  EXPECT_THAT(files.FileBytes("A.TXT"), Optional(std::string("old")));
}

TEST(MemoryFileSystemTest, UnreadableFileExistsButCannotBeRead) {
  MemoryFileSystem files;
  files.SetFile("A.TXT", "old");
  files.SetUnreadable("A.TXT");
  EXPECT_TRUE(files.Exists("A.TXT"));
  EXPECT_EQ(files.ReadAll("A.TXT"), std::nullopt);
  EXPECT_EQ(files.LastError(), "Input/output error");
}

}  // namespace
}  // namespace korvan
