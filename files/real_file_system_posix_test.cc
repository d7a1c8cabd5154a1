/*
 * Runs the shared file system contract and then tests of its own against RealFileSystem in a
 * scratch directory. The tests set the scene with std::filesystem and system calls, act through
 * RealFileSystem, and mostly look at the folder without it, so that what it reports is checked
 * against what is there. Two of them fork: one to get the number of a process that has ended, the
 * other to have a second program ask for a lock that is held.
 */
#include "files/real_file_system.h"

#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
  // Declared before files_, whose initializer takes its path.
  ScratchDirectory directory_;
  RealFileSystem files_{directory_.path().string()};
};

std::unique_ptr<testing::FileSystemUnderTest> MakePosixFiles() {
  return std::make_unique<PosixFiles>();
}
INSTANTIATE_TEST_SUITE_P(Posix, FileSystemContract, ::testing::Values(&MakePosixFiles));

class RealFileSystemTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (directory_ / name).string(); }
  // A file that cannot be opened reads as "", so comparing with "" would not tell a missing file
  // from an empty one.
  std::string Contents(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory_)) {
      names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no set order; sorted, the names can be compared with ElementsAre.
    // Only the folder's own entries are listed, not those of folders in it.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Must stay ahead of directory_, which is initialized from it.
  ScratchDirectory scratch_;
  const fs::path directory_ = scratch_.path();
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

TEST_F(RealFileSystemTest, NothingIsWrittenBesideAFolder) {
  RealFileSystem files(directory_.string());
  fs::create_directory(directory_ / "KORVSET.HTML");
  const FileResult<std::string> beside = files.WriteBeside("KORVSET.HTML", "page");
  ASSERT_FALSE(beside.Ok());
  EXPECT_EQ(beside.Reason(), "Is a directory");
  // The one entry is the folder itself: WriteBeside refuses it before it opens a temporary.
  EXPECT_EQ(std::distance(fs::directory_iterator(directory_), fs::directory_iterator()), 1);
}

TEST_F(RealFileSystemTest, ReplacingKeepsTheFilesPermissions) {
  RealFileSystem files(directory_.string());
  ASSERT_TRUE(files.ReplaceWhole("KORVAN.INI", "old"));
  // A new file is created with 0666 less the umask, 0644 under a umask of 022, so 0640 survives
  // there only because WriteBeside copies the old file's mode to the temporary.
  ASSERT_EQ(::chmod(Path("KORVAN.INI").c_str(), 0640), 0);
  ASSERT_TRUE(files.ReplaceWhole("KORVAN.INI", "new"));
  struct stat info;
  ASSERT_EQ(::stat(Path("KORVAN.INI").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(RealFileSystemTest, WorksOnTheCurrentDirectoryByDefault) {
  const fs::path before = fs::current_path();
  // With no directory given, PathOf returns the name as it is, and the process's current directory
  // decides where it lands. That directory is shared by the whole process, so it has to be set
  // back before the test ends.
  fs::current_path(directory_);
  RealFileSystem files;
  EXPECT_TRUE(files.ReplaceWhole("KORVSET.TXT", "sheet"));
  fs::current_path(before);
  EXPECT_EQ(Contents("KORVSET.TXT"), "sheet");
}

TEST_F(RealFileSystemTest, MissingFilesAndDirectoriesCannotBeRead) {
  RealFileSystem files(directory_.string());
  EXPECT_EQ(files.ReadAll("NONE.INI").Reason(), "No such file or directory");
  fs::create_directory(directory_ / "KORVAN.INI");
  // Exists asks only whether the name is there, so a folder counts. ReadAll can open the folder
  // too, and refuses it by its kind afterwards.
  EXPECT_TRUE(files.Exists("KORVAN.INI"));
  EXPECT_EQ(files.ReadAll("KORVAN.INI").Reason(), "Is a directory");
}

TEST_F(RealFileSystemTest, FailedRenameLeavesTheOldEntryAndNoTemporary) {
  RealFileSystem files(directory_.string());
  fs::create_directory(directory_ / "KORVSET.TXT");
  std::ofstream(Path("KORVSET.TXT/inside")) << "kept";
  EXPECT_EQ(files.ReplaceWhole("KORVSET.TXT", "sheet").Reason(), "Is a directory");
  EXPECT_THAT(Names(), ElementsAre("KORVSET.TXT"));
  EXPECT_EQ(Contents("KORVSET.TXT/inside"), "kept");
}

TEST_F(RealFileSystemTest, NothingCanBeWrittenIntoAMissingDirectory) {
  RealFileSystem files(Path("missing"));
  EXPECT_EQ(files.ReplaceWhole("KORVAN.INI", "x").Reason(), "No such file or directory");
  EXPECT_EQ(files.Append("KORVAN.LOG", "x").Reason(), "No such file or directory");
  // Lock creates a file that is missing, but not its folder: the second open fails with ENOENT as
  // well, not with EEXIST, so Lock returns the error instead of trying again.
  EXPECT_EQ(files.Lock("KORVAN.INI").Reason(), "No such file or directory");
}

TEST_F(RealFileSystemTest, WriteProtectedFileStaysAsItIs) {
  // For root the access check in WriteBeside passes whatever the mode says.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  RealFileSystem files(directory_.string());
  ASSERT_TRUE(files.ReplaceWhole("KORVAN.INI", "old"));
  ASSERT_EQ(::chmod(Path("KORVAN.INI").c_str(), 0444), 0);
  // A rename needs leave to write the folder, not the file, so it would go through here; the
  // refusal comes from WriteBeside asking for write access first.
  EXPECT_EQ(files.ReplaceWhole("KORVAN.INI", "new").Reason(), "Permission denied");
  EXPECT_EQ(Contents("KORVAN.INI"), "old");
}

// A FIFO or a device where a file belongs is refused at once, by every step:
// opened as a file, it would keep the program waiting for a writer for ever.
TEST_F(RealFileSystemTest, AFifoOrADeviceInPlaceOfAFileIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo(Path("KORVSET.TXT").c_str(), 0644), 0);
  // An empty directory stands for the scratch one, where the FIFO was just made; /dev/null is the
  // device.
  const struct {
    const char* directory;
    const char* name;
  } places[] = {{"", "KORVSET.TXT"}, {"/dev", "null"}};
  for (const auto& place : places) {
    SCOPED_TRACE(place.name);
    RealFileSystem files(*place.directory != 0 ? place.directory : directory_.string());
    EXPECT_EQ(files.ReadAll(place.name).Reason(), "Not a regular file");
    EXPECT_EQ(files.Open(place.name).Reason(), "Not a regular file");
    // Both report a size of 0 and would read as empty, so comparing with "" would succeed if their
    // kind were not checked first.
    EXPECT_FALSE(files.Holds(place.name, ""));
    // The two are refused by different paths: a FIFO without a reader fails to open with ENXIO,
    // while the device opens and is turned away after fstat.
    EXPECT_EQ(files.Append(place.name, "x").Reason(), "Not a regular file");
    EXPECT_EQ(files.Lock(place.name).Reason(), "Not a regular file");
  }
  RealFileSystem files(directory_.string());
  // Tried on the FIFO alone: run as root, a replace that went through would put a plain file in
  // place of /dev/null.
  EXPECT_EQ(files.ReplaceWhole("KORVSET.TXT", "sheet").Reason(), "Not a regular file");
  EXPECT_THAT(Names(), ElementsAre("KORVSET.TXT"));
}

// A file that is a symbolic link stays one: the file it points to is
// replaced, beside itself, in its own folder.
TEST_F(RealFileSystemTest, ALinkStaysALinkAndItsTargetIsReplaced) {
  fs::create_directory(directory_ / "elsewhere");
  std::ofstream(Path("elsewhere/guide.txt")) << "old guide";
  // The link's text is relative to the link's own folder. TargetOf resolves it to an absolute
  // path, which PathOf then leaves alone, so the temporary is made in elsewhere.
  fs::create_symlink("elsewhere/guide.txt", directory_ / "101GUIDE.LST");
  RealFileSystem files(directory_.string());
  ASSERT_TRUE(files.ReplaceWhole("101GUIDE.LST", "new guide").Ok());
  EXPECT_TRUE(fs::is_symlink(directory_ / "101GUIDE.LST"));
  EXPECT_EQ(Contents("elsewhere/guide.txt"), "new guide");
  EXPECT_THAT(Names(), ElementsAre("101GUIDE.LST", "elsewhere"));
  EXPECT_EQ(std::distance(fs::directory_iterator(directory_ / "elsewhere"),
                          fs::directory_iterator()), 1);
}

// The files a run that died left beside their targets go at the next run;
// a live run's, and every other name, stay.
TEST_F(RealFileSystemTest, LeftoversOfDeadRunsAreRemoved) {
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ASSERT_GT(dead, 0);
  // Until it is waited for, an ended child still has its process number, and kill with signal 0
  // would find it.
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  // The parent's number and not the test's own, which RemoveLeftovers passes over before it asks
  // whether the process is gone.
  const std::string live = std::to_string(::getppid());
  const std::string gone = std::to_string(dead);
  for (const std::string& name :
       {"KORVAN.INI.~" + gone + "-0", "KORVSET.TXT.~" + gone + "-3", "KORVAN.INI.~" + live + "-0",
        std::string("notes.~1x-0"), std::string("KORVAN.INI")}) {
    std::ofstream(Path(name)) << "x";
  }
  RealFileSystem(directory_.string()).RemoveLeftovers();
  EXPECT_THAT(Names(), ElementsAre("KORVAN.INI", "KORVAN.INI.~" + live + "-0", "notes.~1x-0"));
}

TEST(TemporaryNameTest, TellsTheRunOfATemporaryName) {
  const struct {
    std::string name;
    unsigned long process;
  } cases[] = {
      {TemporaryName("KORVAN.INI", 4242, 7), 4242},
      {TemporaryName("/some/folder/guide.txt", 17, 0), 17},
      {"KORVAN.INI", 0},
      {"KORVAN.INI.~-0", 0},
      {"KORVAN.INI.~12-", 0},
      {"KORVAN.INI.~12x-0", 0},
      {".~12-0", 0},
      {"KORVAN.INI.~1234567890-0", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ProcessOfTemporary(c.name), c.process) << c.name;
}

// A second program that asks for the lock waits until the first lets go,
// and then sees the file the first one put in place. The child is started
// before the lock is taken, so that it holds no copy of the locked file.
TEST_F(RealFileSystemTest, ALockKeepsAnotherProgramWaitingUntilItIsDropped) {
  RealFileSystem files(directory_.string());
  ASSERT_TRUE(files.ReplaceWhole("KORVAN.INI", "first").Ok());
  int toChild[2];
  int fromChild[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(fromChild), 0);
  const pid_t child = ::fork();
  // The child leaves only through _exit, so it neither returns into the test framework nor
  // destroys its copy of the fixture.
  if (child == 0) {
    char go = 0;
    // The byte comes only once the parent holds the lock, so the child's Lock is sure to find it
    // taken.
    if (::read(toChild[0], &go, 1) != 1) ::_exit(2);
    RealFileSystem own(directory_.string());
    const FileResult<std::unique_ptr<FileLock>> lock = own.Lock("KORVAN.INI");
    const FileResult<std::string> seen = own.ReadAll("KORVAN.INI");
    const char answer = lock.Ok() && seen == std::string("second") ? 'y' : 'n';
    ::_exit(::write(fromChild[1], &answer, 1) == 1 ? 0 : 2);
  }
  ASSERT_GT(child, 0);
  FileResult<std::unique_ptr<FileLock>> held = files.Lock("KORVAN.INI");
  ASSERT_TRUE(held.Ok());
  ASSERT_EQ(::write(toChild[1], "g", 1), 1);
  // While the lock is held the child cannot answer.
  pollfd waiting{fromChild[0], POLLIN, 0};
  // A result of 0 means that 200 ms went by without an answer.
  EXPECT_EQ(::poll(&waiting, 1, 200), 0);
  // This puts a new file under the name while the child waits on the old one. Once let in, the
  // child's Lock sees that the inode differs and starts over on the new file.
  ASSERT_TRUE(files.ReplaceWhole("KORVAN.INI", "second").Ok());
  // Assigning an error destroys the lock held in the result, which closes its descriptor and lets
  // the child go on.
  held = FileError{"dropped"};
  char answer = 0;
  EXPECT_EQ(::read(fromChild[0], &answer, 1), 1);
  EXPECT_EQ(answer, 'y');
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) ::close(fd);
}

}  // namespace
}  // namespace korvan
