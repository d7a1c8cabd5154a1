/*
 * Runs the shared file system contract against RealFileSystem on Windows, then tests what is
 * particular to that platform: attributes, wide names, files held open and leftovers of dead
 * processes. Each fixture test works in a fresh directory under the system's temporary one.
 * Results are mostly checked through std::filesystem, streams and the Windows API rather than
 * through the class under test, so that a mistake in it cannot confirm itself.
 */
#include "files/real_file_system.h"

#include <windows.h>

#include <algorithm>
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

// RealFileSystem takes UTF-8. path.string() would go through the ANSI code page on Windows and
// could lose characters, so the char8_t text is copied byte by byte.
std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// files_ is built from directory_'s path, so directory_ must stay declared first: members are
// constructed in that order and destroyed in reverse.
class Win32Files final : public testing::FileSystemUnderTest {
 public:
  FileSystem& Files() override { return files_; }

 private:
  ScratchDirectory directory_;
  RealFileSystem files_{Utf8(directory_.path())};
};

std::unique_ptr<testing::FileSystemUnderTest> MakeWin32Files() {
  return std::make_unique<Win32Files>();
}
INSTANTIATE_TEST_SUITE_P(Win32, FileSystemContract, ::testing::Values(&MakeWin32Files));

class RealFileSystemWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps runs side by side apart, the serial the tests within one run: the
    // second test of process 4242 gets korvan-fs-4242-2.
    static int serial = 0;
    directory_ = fs::temp_directory_path() / ("korvan-fs-" + std::to_string(GetCurrentProcessId()) +
                                              "-" + std::to_string(++serial));
    fs::create_directories(directory_);
  }
  // Windows can refuse to delete a read-only file, such as the one WriteProtectedFileStaysAsItIs
  // leaves, so attributes are reset before the removal.
  void TearDown() override {
    for (const auto& entry : fs::recursive_directory_iterator(directory_)) {
      SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    fs::remove_all(directory_);
  }

  // A relative path is taken under directory_. Binary mode keeps CR LF as it is. A file that
  // cannot be opened reads as empty, so expecting some text also proves that the file is there.
  std::string Contents(const fs::path& path) const {
    std::ifstream in(path.is_absolute() ? path : directory_ / path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Names(const fs::path& directory) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
      names.push_back(Utf8(entry.path().filename()));
    // Directory iteration has no promised order, and ElementsAre compares by position.
    std::sort(names.begin(), names.end());
    return names;
  }
  // For a missing file this is INVALID_FILE_ATTRIBUTES, which has every bit set and so passes any
  // test for a flag; check first that the file exists.
  DWORD Attributes(const std::string& name) const {
    return GetFileAttributesW((directory_ / name).c_str());
  }
  template <typename T>
  void ExpectAnErrorText(const FileResult<T>& failed) const {
    // A failed ASSERT leaves only this helper, not the test that called it. It keeps Reason() from
    // being asked of a success.
    ASSERT_FALSE(failed.Ok());
    const std::string& error = failed.Reason();
    EXPECT_FALSE(error.empty());
    // System messages end in a line break, which MessageOf has to strip for the text to fit on one
    // line.
    EXPECT_EQ(error.find_first_of("\r\n"), std::string::npos) << error;
  }

  fs::path directory_;
};

// Nothing is left under a temporary name beside the files.
TEST_F(RealFileSystemWin32Test, ReplacingLeavesNoTemporary) {
  RealFileSystem files(Utf8(directory_));
  EXPECT_TRUE(files.ReplaceWhole("KORVAN.INI", "first"));
  EXPECT_TRUE(files.ReplaceWhole("KORVAN.INI", "second"));
  EXPECT_TRUE(files.Append("KORVAN.LOG", "one"));
  EXPECT_EQ(Contents("KORVAN.INI"), "second");
  EXPECT_THAT(Names(directory_), ElementsAre("KORVAN.INI", "KORVAN.LOG"));
}

TEST_F(RealFileSystemWin32Test, ReplacingKeepsTheFilesAttributes) {
  RealFileSystem files(Utf8(directory_));
  ASSERT_TRUE(files.ReplaceWhole("KORVAN.INI", "old"));
  // HIDDEN is among the attributes WriteBeside copies; the new file starts as
  // FILE_ATTRIBUTE_NORMAL and would show up without that copy.
  ASSERT_TRUE(SetFileAttributesW((directory_ / "KORVAN.INI").c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(files.ReplaceWhole("KORVAN.INI", "new"));
  EXPECT_EQ(Contents("KORVAN.INI"), "new");
  EXPECT_TRUE(Attributes("KORVAN.INI") & FILE_ATTRIBUTE_HIDDEN);
}

TEST_F(RealFileSystemWin32Test, WorksOnTheCurrentDirectoryByDefault) {
  const fs::path before = fs::current_path();
  fs::current_path(directory_);
  RealFileSystem files;
  EXPECT_TRUE(files.ReplaceWhole("KORVSET.TXT", "sheet"));
  EXPECT_TRUE(files.Exists("KORVSET.TXT"));
  // The current directory belongs to the whole process, and Windows will not remove one in use, so
  // it goes back before TearDown. The checks above are EXPECT because a failed ASSERT would return
  // and skip this.
  fs::current_path(before);
  EXPECT_EQ(Contents("KORVSET.TXT"), "sheet");
}

TEST_F(RealFileSystemWin32Test, DirectoriesOfAnyNameWork) {
  const fs::path wide = directory_ / fs::path(u8"Kan\u00E4le \u983B\u9053");
  fs::create_directory(wide);
  RealFileSystem files(Utf8(wide));
  EXPECT_TRUE(files.ReplaceWhole("KORVAN.INI", "ini"));
  EXPECT_TRUE(files.Append("KORVAN.LOG", "log"));
  EXPECT_TRUE(files.Exists("KORVAN.INI"));
  EXPECT_THAT(files.ReadAll("KORVAN.LOG"), Optional(std::string("log")));
  EXPECT_EQ(Contents(wide / "KORVAN.INI"), "ini");
  EXPECT_THAT(Names(wide), ElementsAre("KORVAN.INI", "KORVAN.LOG"));
}

TEST_F(RealFileSystemWin32Test, MissingFilesAndDirectoriesCannotBeRead) {
  RealFileSystem files(Utf8(directory_));
  ExpectAnErrorText(files.ReadAll("NONE.INI"));
  fs::create_directory(directory_ / "KORVAN.INI");
  // Exists asks only for attributes, so a folder counts; ReadAll and Lock go through OpenRegular,
  // which refuses it.
  EXPECT_TRUE(files.Exists("KORVAN.INI"));
  ExpectAnErrorText(files.ReadAll("KORVAN.INI"));
  ExpectAnErrorText(files.Lock("KORVAN.INI"));
}

TEST_F(RealFileSystemWin32Test, FailedReplaceLeavesTheOldEntryAndNoTemporary) {
  RealFileSystem files(Utf8(directory_));
  fs::create_directory(directory_ / "KORVSET.TXT");
  // The temporary stream closes at the end of the statement, so the bytes are on file before the
  // replace is tried.
  std::ofstream(directory_ / "KORVSET.TXT" / "inside") << "kept";
  ExpectAnErrorText(files.ReplaceWhole("KORVSET.TXT", "sheet"));
  EXPECT_THAT(Names(directory_), ElementsAre("KORVSET.TXT"));
  EXPECT_EQ(Contents(directory_ / "KORVSET.TXT" / "inside"), "kept");
}

TEST_F(RealFileSystemWin32Test, AFileHeldOpenByAnotherProgramStaysWhole) {
  RealFileSystem files(Utf8(directory_));
  ASSERT_TRUE(files.ReplaceWhole("KORVAN.INI", "old"));
  // Open as an editor might hold it: shared for reading and writing, but not
  // for being deleted or renamed.
  const HANDLE held =
      CreateFileW((directory_ / "KORVAN.INI").c_str(), GENERIC_READ,
                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // WriteBeside only looks at the old file's attributes and can succeed here; it is the rename
  // that the missing FILE_SHARE_DELETE blocks. The listing below then shows that the finished
  // temporary was removed too.
  ExpectAnErrorText(files.ReplaceWhole("KORVAN.INI", "new"));
  CloseHandle(held);
  EXPECT_EQ(Contents("KORVAN.INI"), "old");
  EXPECT_THAT(Names(directory_), ElementsAre("KORVAN.INI"));
}

TEST_F(RealFileSystemWin32Test, NothingCanBeWrittenIntoAMissingDirectory) {
  RealFileSystem files(Utf8(directory_ / "missing"));
  // The missing folder gives an error other than ERROR_FILE_EXISTS, so WriteBeside stops at its
  // first attempt instead of trying further names.
  ExpectAnErrorText(files.ReplaceWhole("KORVAN.INI", "x"));
  ExpectAnErrorText(files.Append("KORVAN.LOG", "x"));
}

TEST_F(RealFileSystemWin32Test, WriteProtectedFileStaysAsItIs) {
  RealFileSystem files(Utf8(directory_));
  ASSERT_TRUE(files.ReplaceWhole("KORVAN.INI", "old"));
  ASSERT_TRUE(SetFileAttributesW((directory_ / "KORVAN.INI").c_str(), FILE_ATTRIBUTE_READONLY));
  // WriteBeside sees the READONLY attribute and refuses before it creates a temporary.
  ExpectAnErrorText(files.ReplaceWhole("KORVAN.INI", "new"));
  EXPECT_EQ(Contents("KORVAN.INI"), "old");
  EXPECT_THAT(Names(directory_), ElementsAre("KORVAN.INI"));
}

// The files that runs which died left beside their targets go at the next
// run; a live run's stay.
TEST_F(RealFileSystemWin32Test, LeftoversOfDeadRunsAreRemoved) {
  const std::string live = std::to_string(GetCurrentProcessId());
  // Windows process ids are multiples of four, and so is this one, too high to be met in practice.
  // It has nine digits, the most ProcessOfTemporary accepts; with ten the file would be taken for
  // a stranger's and left.
  const std::string dead = "KORVAN.INI.~999999996-0";
  for (const std::string& name : {dead, "KORVAN.INI.~" + live + "-0"}) {
    std::ofstream(directory_ / name) << "x";
  }
  RealFileSystem(Utf8(directory_)).RemoveLeftovers();
  EXPECT_THAT(Names(directory_), ElementsAre("KORVAN.INI.~" + live + "-0"));
}

}  // namespace
}  // namespace korvan
