/*
 * Runs the shared file system contract against a real directory, then checks what is particular to
 * POSIX: permission bits, the system's error texts, folders in a file's place and a full device.
 * The fixture gives each test a fresh directory and looks into it with the standard library
 * instead of the class under test, so a fault in writing cannot be hidden by a matching one in
 * reading.
 */
#include "files/real_file_system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/file_system_contract.h"
#include "testing/scratch_directory.h"

namespace korvan {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::Optional;
using testing::FileSystemContract;

class PosixFiles final : public testing::FileSystemUnderTest {
 public:
  FileSystem& Files() override { return files_; }

 private:
  // Declared first because the file system is built from its path, and destroyed last, after the
  // file system has gone.
  ScratchDirectory directory_;
  RealFileSystem files_{directory_.path().string()};
};

std::unique_ptr<testing::FileSystemUnderTest> MakePosixFiles() {
  return std::make_unique<PosixFiles>();
}
INSTANTIATE_TEST_SUITE_P(Posix, FileSystemContract, ::testing::Values(&MakePosixFiles));

class RealFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so it needs a writable string, which afterwards holds
    // the real name.
    std::string pattern = (fs::temp_directory_path() / "korvan-fs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
  }
  void TearDown() override { fs::remove_all(directory_); }

  std::string Path(const std::string& name) const { return (directory_ / name).string(); }
  // A missing file reads as empty text here, so comparing with a non-empty text also proves that
  // the file exists.
  std::string Contents(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory_)) {
      names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no set order; sorting lets tests compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path directory_;
};

// Nothing is left under a temporary name beside the files.
TEST_F(RealFileSystemTest, ReplacingLeavesNoTemporary) {
  RealFileSystem files(directory_.string());
  EXPECT_TRUE(files.ReplaceWhole("KORVAN.INI", "first"));
  EXPECT_TRUE(files.ReplaceWhole("KORVAN.INI", "second"));
  EXPECT_TRUE(files.Append("KORVAN.LOG", "one"));
  EXPECT_EQ(Contents("KORVAN.INI"), "second");
  EXPECT_THAT(Names(), ElementsAre("KORVAN.INI", "KORVAN.LOG"));
}

TEST_F(RealFileSystemTest, ReplacingKeepsTheFilesPermissions) {
  RealFileSystem files(directory_.string());
  ASSERT_TRUE(files.ReplaceWhole("KORVAN.INI", "old"));
  // A mode that a new file would not normally get: created with 0666 under a umask of 022 it would
  // be 0644, so 0640 has to be copied from the old file.
  ASSERT_EQ(::chmod(Path("KORVAN.INI").c_str(), 0640), 0);
  ASSERT_TRUE(files.ReplaceWhole("KORVAN.INI", "new"));
  struct stat info;
  ASSERT_EQ(::stat(Path("KORVAN.INI").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(RealFileSystemTest, WorksOnTheCurrentDirectoryByDefault) {
  // The current directory belongs to the whole process, so it is put back before the check, which
  // uses a full path. The names are resolved at each call, so the change must last until
  // ReplaceWhole returns.
  const fs::path before = fs::current_path();
  fs::current_path(directory_);
  RealFileSystem files;
  EXPECT_TRUE(files.ReplaceWhole("KORVSET.TXT", "sheet"));
  fs::current_path(before);
  EXPECT_EQ(Contents("KORVSET.TXT"), "sheet");
}

TEST_F(RealFileSystemTest, MissingFilesAndDirectoriesCannotBeRead) {
  RealFileSystem files(directory_.string());
  EXPECT_EQ(files.ReadAll("NONE.INI"), std::nullopt);
  EXPECT_EQ(files.LastError(), "No such file or directory");
  // A folder counts as existing, since stat succeeds on it, and it can even be opened for reading;
  // it is the read that fails.
  fs::create_directory(directory_ / "KORVAN.INI");
  EXPECT_TRUE(files.Exists("KORVAN.INI"));
  EXPECT_EQ(files.ReadAll("KORVAN.INI"), std::nullopt);
  EXPECT_EQ(files.LastError(), "Is a directory");
}

TEST_F(RealFileSystemTest, FailedRenameLeavesTheOldEntryAndNoTemporary) {
  RealFileSystem files(directory_.string());
  fs::create_directory(directory_ / "KORVSET.TXT");
  // A file inside the folder shows that the refused replacement leaves its contents alone too.
  std::ofstream(Path("KORVSET.TXT/inside")) << "kept";
  EXPECT_FALSE(files.ReplaceWhole("KORVSET.TXT", "sheet"));
  EXPECT_EQ(files.LastError(), "Is a directory");
  EXPECT_THAT(Names(), ElementsAre("KORVSET.TXT"));
  EXPECT_EQ(Contents("KORVSET.TXT/inside"), "kept");
}

TEST_F(RealFileSystemTest, NothingCanBeWrittenIntoAMissingDirectory) {
  // The directory is never created, so every open inside it fails, even those that may create a
  // file.
  RealFileSystem files(Path("missing"));
  EXPECT_FALSE(files.ReplaceWhole("KORVAN.INI", "x"));
  EXPECT_EQ(files.LastError(), "No such file or directory");
  EXPECT_FALSE(files.Append("KORVAN.LOG", "x"));
  EXPECT_EQ(files.Create("KORVSET.TXT"), nullptr);
}

TEST_F(RealFileSystemTest, WriteProtectedFileStaysAsItIs) {
  // Permission bits do not hold root back, so the refusal could not be seen.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  RealFileSystem files(directory_.string());
  ASSERT_TRUE(files.ReplaceWhole("KORVAN.INI", "old"));
  // Only the file is protected. Its directory stays writable, so a rename over it would succeed;
  // the refusal has to come from the access check made before anything is written.
  ASSERT_EQ(::chmod(Path("KORVAN.INI").c_str(), 0444), 0);
  EXPECT_FALSE(files.ReplaceWhole("KORVAN.INI", "new"));
  EXPECT_EQ(files.LastError(), "Permission denied");
  EXPECT_EQ(Contents("KORVAN.INI"), "old");
}

// /dev/full opens like a file but fails each write with ENOSPC, which gives a full disk without
// filling one.
TEST(RealFileSystemDiskFullTest, AFullDeviceFailsAppendAndWrite) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  RealFileSystem files("/dev");
  EXPECT_FALSE(files.Append("full", "x"));
  EXPECT_EQ(files.LastError(), "No space left on device");
  // Opening succeeds even here, so the failure first shows at the write.
  auto out = files.Create("full");
  ASSERT_NE(out, nullptr);
  EXPECT_FALSE(out->Write("x"));
  // After a failed write the file stays failed: this one is refused without trying the device, and
  // Close still reports the loss although closing the descriptor may itself succeed.
  EXPECT_FALSE(out->Write("y"));
  EXPECT_FALSE(out->Close());
  EXPECT_EQ(files.LastError(), "No space left on device");
}

}  // namespace
}  // namespace korvan
