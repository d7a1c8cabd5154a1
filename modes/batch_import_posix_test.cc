// An import in a real directory where one of its files cannot be replaced:
// the import is refused before any file changes.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "channels/html_sheet.h"
#include "channels/settings_file.h"
#include "files/real_file_system.h"
#include "testing/batch_rig.h"
#include "testing/scratch_directory.h"

namespace korvan {
namespace {

namespace fs = std::filesystem;

const std::string kOldSettings = "[KORVAN]\r\nCHAN=\" 2\" FREQ=\"155.2500\" TAG=\"old\"\r\n";

// Every file of the directory with its bytes; a folder as "(folder)".
std::map<std::string, std::string> Held(const fs::path& directory) {
  std::map<std::string, std::string> held;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    std::ifstream in(entry.path(), std::ios::binary);
    held[entry.path().filename().string()] =
        entry.is_directory() ? "(folder)"
                             : std::string(std::istreambuf_iterator<char>(in), {});
  }
  return held;
}

class BatchImportRealDirectoryTest : public ::testing::Test {
 protected:
  BatchImportRealDirectoryTest() {
    directory_.Write(kSettingsFileName, kOldSettings);
    directory_.Write("list.csv", "Location,Name,Frequency\r\n1,Fire,146.52\r\n");
  }

  // Runs the import and expects it refused with `err`, every file as before.
  void ExpectRefused(const std::string& err) {
    const auto before = Held(directory_.path());
    RealFileSystem files(directory_.path().string());
    ChannelMemory memory;
    const BatchOutcome run = RunBatch({"/IMPORT", "list.csv"}, files, memory);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, err);
    EXPECT_EQ(Held(directory_.path()), before);
  }

  ScratchDirectory directory_;
};

TEST_F(BatchImportRealDirectoryTest, WriteProtectedSettingsLeaveNoBackupBehind) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  ASSERT_EQ(::chmod((directory_.path() / kSettingsFileName).c_str(), 0444), 0);
  ExpectRefused("KORVAN.INI could not be written: Permission denied; nothing was imported.\n");
}

TEST_F(BatchImportRealDirectoryTest, AFolderNamedLikeTheDrawnSheetChangesNothing) {
  fs::create_directory(directory_.path() / kHtmlSheetFileName);
  ExpectRefused("KORVSET.HTML could not be written: Is a directory; nothing was imported.\n");
}

}  // namespace
}  // namespace korvan
