/*
 * Runs the compile mode on file systems held in memory, and once on a real directory, and checks
 * the exit status, both output texts and the files left behind. The helper Compile gathers the
 * status and texts, while each test keeps the file system and channel memory to look at
 * afterwards. Expected file contents come from the program's own text functions, so these tests
 * follow the formats rather than fix them.
 */
#include "panel/batch_mode.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "channels/programming_sheet.h"
#include "channels/settings_file.h"
#include "files/real_file_system.h"
#include "testing/memory_file_system.h"
#include "testing/scratch_directory.h"

namespace korvan {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;

// Keys in both letter cases, with and without blanks around the equals sign, below a comment line.
// Channel 16 is given as 30.0025, which loads as 30.005.
const std::string kSettings =
    "; hand-written\r\n[KORVAN]\r\n"
    "chan = \"1\" freq = \"146.52\" tag = \"Fire\"\r\n"
    "CHAN=\"16\" FREQ=\"30.0025\" TAG=\"tie\"\r\n";

struct BatchRun {
  int status;
  std::string out;
  std::string err;
};

BatchRun Compile(FileSystem& files, ChannelMemory& memory) {
  std::ostringstream out, err;
  const int status = RunBatchMode(files, memory, out, err);
  return {status, out.str(), err.str()};
}

TEST(BatchModeTest, CommandLineSwitchCountsAnywhere) {
  EXPECT_TRUE(IsBatchModeRequested("/COMPILE"));
  EXPECT_TRUE(IsBatchModeRequested("/LOG /COMPILE"));
  EXPECT_TRUE(IsBatchModeRequested("X/COMPILEY"));
  EXPECT_FALSE(IsBatchModeRequested("/compile"));  // the tail arrives upper-cased
  EXPECT_FALSE(IsBatchModeRequested("/COMPIL"));
  EXPECT_FALSE(IsBatchModeRequested(""));
}

TEST(BatchModeTest, CompilesTheSheetFromTheSettingsFile) {
  MemoryFileSystem files;
  files.SetFile(kSettingsFileName, kSettings);
  ChannelMemory memory;
  const BatchRun run = Compile(files, memory);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Compiling KORVSET.TXT from KORVAN.INI...\nDone.\n\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(memory.Slot(16).frequency, 30.005);
  // Compiling also rewrites the settings file, so it now holds the program's own form of the
  // channels and no longer the text set above.
  EXPECT_THAT(files.FileBytes(kSettingsFileName), Optional(SettingsFileText(memory)));
  const std::string sheet = files.FileBytes(kSheetFileName).value();
  EXPECT_EQ(sheet, ProgrammingSheetText(memory));
  EXPECT_THAT(sheet, ::testing::HasSubstr("Channel 16:  30.0050 [tie]\r\n"));
}

TEST(BatchModeTest, MissingSettingsFileWritesNothing) {
  MemoryFileSystem files;
  ChannelMemory memory;
  const BatchRun run = Compile(files, memory);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "KORVAN.INI does not exist!\n\n");
  EXPECT_TRUE(files.FileNames().empty());
}

TEST(BatchModeTest, AnUnwritableSheetIsReportedInsteadOfDone) {
  MemoryFileSystem files;
  files.SetFile(kSettingsFileName, kSettings);
  files.SetFile(kSheetFileName, "old sheet");
  // Loading the same text on a second file system gives the channels, and with them the length of
  // the rewritten settings file, before the run itself.
  ChannelMemory expected;
  {
    MemoryFileSystem scratch;
    scratch.SetFile(kSettingsFileName, kSettings);
    LoadSettings(scratch, expected, kSettingsFileName);
  }
  // Room for the rewritten settings file, none for the sheet.
  files.FailWritesAfter(SettingsFileText(expected).size());
  ChannelMemory memory;
  const BatchRun run = Compile(files, memory);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Compiling KORVSET.TXT from KORVAN.INI...\n\n");
  EXPECT_EQ(run.err, "KORVSET.TXT could not be written: No space left on device\n");
  // The failed write must leave the earlier sheet whole, neither emptied nor cut short.
  EXPECT_THAT(files.FileBytes(kSheetFileName), Optional(std::string("old sheet")));
  EXPECT_THAT(files.FileBytes(kSettingsFileName), Optional(SettingsFileText(expected)));
}

TEST(BatchModeTest, AnUnreadableSettingsFileStillGivesASheet) {
  MemoryFileSystem files;
  files.SetFile(kSettingsFileName, kSettings);
  files.SetUnreadable(kSettingsFileName);
  ChannelMemory memory;
  const BatchRun run = Compile(files, memory);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Compiling KORVSET.TXT from KORVAN.INI...\nDone.\n\n");
  // The file that could not be read keeps its bytes: rewriting it from the empty memory would lose
  // its channels.
  EXPECT_THAT(files.FileBytes(kSettingsFileName), Optional(kSettings));
  EXPECT_THAT(files.FileBytes(kSheetFileName), Optional(ProgrammingSheetText(ChannelMemory())));
}

TEST(BatchModeTest, RunsOnARealDirectory) {
  namespace fs = std::filesystem;
  const ScratchDirectory scratch;
  const fs::path& directory = scratch.path();
  // Binary mode keeps the line ends as given on platforms that would translate them. The temporary
  // stream closes at the end of the statement, so the file is complete before the run reads it.
  std::ofstream(directory / kSettingsFileName, std::ios::binary) << kSettings;
  RealFileSystem files(directory.string());
  ChannelMemory memory;
  const BatchRun run = Compile(files, memory);
  auto contents = [&](const std::string& name) {
    std::ifstream in(directory / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(contents(kSettingsFileName), SettingsFileText(memory));
  EXPECT_EQ(contents(kSheetFileName), ProgrammingSheetText(memory));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no fixed order, and ElementsAre compares in order.
  std::sort(names.begin(), names.end());
  EXPECT_THAT(names, ElementsAre(kSettingsFileName, kSheetFileName));
}

}  // namespace
}  // namespace korvan
