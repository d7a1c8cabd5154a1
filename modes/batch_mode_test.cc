/*
 * Checks "/COMPILE" and the refusal of conflicting commands through RunBatch, mostly on an
 * in-memory file system and once in a real directory. Loading has effects of its own that the
 * expectations must include: it rewrites KORVAN.INI, keeps the former text in KORVAN.OLD and names
 * unread lines on the error stream. Expected sheets are built from the table the run loaded.
 */
#include "modes/batch_mode.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "channels/html_sheet.h"
#include "channels/programming_sheet.h"
#include "channels/settings_file.h"
#include "files/real_file_system.h"
#include "testing/batch_rig.h"
#include "testing/memory_file_system.h"
#include "testing/scratch_directory.h"

namespace korvan {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;

// Differs from the written form on purpose: a comment line, keys in lower case, and a frequency
// halfway between two steps, 30.0000 and 30.0050.
const std::string kSettings =
    "; hand-written\r\n[KORVAN]\r\n"
    "chan = \"1\" freq = \"146.52\" tag = \"Fire\"\r\n"
    "CHAN=\"16\" FREQ=\"30.0025\" TAG=\"tie\"\r\n";
// What the load says of its first line, which the written form has no room for.
const std::string kUnreadLines =
    "These lines of KORVAN.INI could not be read; the file as it was is kept in KORVAN.OLD:\n"
    "  line 1: ; hand-written\n";
TEST(BatchModeTest, ARefusedCommandSaysWhyAndTouchesNothing) {
  MemoryFileSystem files;
  files.SetFile(kSettingsFileName, kSettings);
  ChannelMemory memory;
  const BatchOutcome run = RunBatch({"/COMPILE", "/IMPORT", "a.csv"}, files, memory);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Use one of /COMPILE, /EXPORT and /IMPORT at a time.\n");
  // Loading would have left a KORVAN.OLD, so the single name shows that the settings were not even
  // loaded.
  EXPECT_THAT(files.FileNames(), ElementsAre(kSettingsFileName));
  EXPECT_THAT(files.FileBytes(kSettingsFileName), Optional(kSettings));
}

TEST(BatchModeTest, CompilesBothSheetsFromTheSettingsFile) {
  MemoryFileSystem files;
  files.SetFile(kSettingsFileName, kSettings);
  ChannelMemory memory;
  const BatchOutcome run = RunBatch({"/COMPILE"}, files, memory);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Compiling KORVSET.TXT from KORVAN.INI...\nDone.\n\n");
  // Unread lines are only a notice: the error stream is not empty, yet the status stays 0 and
  // "Done." is printed.
  EXPECT_EQ(run.err, kUnreadLines);
  // The tie at 30.0025 goes up to 30.005.
  EXPECT_EQ(memory.Slot(16).frequency, 30.005);
  EXPECT_THAT(files.FileBytes(kSettingsFileName), Optional(SettingsFileText(memory)));
  EXPECT_THAT(files.FileBytes(kSettingsKeptFileName), Optional(kSettings));
  const std::string sheet = files.FileBytes(kSheetFileName).value();
  EXPECT_EQ(sheet, ProgrammingSheetText(memory));
  EXPECT_THAT(sheet, ::testing::HasSubstr("Channel 16:  30.0050 [tie]\r\n"));
  EXPECT_THAT(files.FileBytes(kHtmlSheetFileName), Optional(HtmlSheetText(memory, kBatchToday)));
}

// A missing settings file is not an error for "/COMPILE": the message goes to the output stream,
// the status is 0 and no file appears.
TEST(BatchModeTest, MissingSettingsFileWritesNothing) {
  MemoryFileSystem files;
  ChannelMemory memory;
  const BatchOutcome run = RunBatch({"/COMPILE"}, files, memory);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "KORVAN.INI does not exist!\n\n");
  EXPECT_TRUE(files.FileNames().empty());
}

TEST(BatchModeTest, UnwritableSheetsAreReportedInsteadOfDone) {
  ChannelMemory expected;
  {
    // Loads the same settings on a separate file system to learn the table, and from it the sizes
    // of the files the run will write.
    MemoryFileSystem scratch;
    scratch.SetFile(kSettingsFileName, kSettings);
    LoadSettings(scratch, expected, kSettingsFileName);
  }
  // The file as it was goes to KORVAN.OLD before the written form replaces it.
  const std::size_t settings = kSettings.size() + SettingsFileText(expected).size();
  struct Room {
    const char* what;
    std::size_t bytes;  // room on the disk
    std::string err;
  };
  // Both budgets pay for KORVAN.OLD and the rewritten settings. The first then has nothing left
  // for either sheet; the second has exactly the size of the text sheet, so only the drawn one
  // fails.
  const Room rooms[] = {
      {"room for the settings only", settings,
       "KORVSET.TXT could not be written: No space left on device\n"
       "KORVSET.HTML could not be written: No space left on device\n"},
      {"room for the text sheet too", settings + ProgrammingSheetText(expected).size(),
       "KORVSET.HTML could not be written: No space left on device\n"},
  };
  for (const Room& room : rooms) {
    SCOPED_TRACE(room.what);
    MemoryFileSystem files;
    files.SetFile(kSettingsFileName, kSettings);
    files.SetFile(kHtmlSheetFileName, "old page");
    files.FailWritesAfter(room.bytes);
    ChannelMemory memory;
    const BatchOutcome run = RunBatch({"/COMPILE"}, files, memory);
    EXPECT_EQ(run.status, 1);
    // "Done." is missing but the closing blank line is still printed.
    EXPECT_EQ(run.out, "Compiling KORVSET.TXT from KORVAN.INI...\n\n");
    EXPECT_EQ(run.err, kUnreadLines + room.err);
    // A page that cannot be replaced must stay whole, not be cut short or emptied.
    EXPECT_THAT(files.FileBytes(kHtmlSheetFileName), Optional(std::string("old page")));
    // The settings were rewritten before the sheets were tried, so they are in their written form
    // even though the run failed.
    EXPECT_THAT(files.FileBytes(kSettingsFileName), Optional(SettingsFileText(expected)));
  }
}

// An empty table is not what the file holds: no sheet is made from it, and
// the sheets already there stay.
TEST(BatchModeTest, AnUnreadableSettingsFileGivesNoSheet) {
  // Compile and export share the same loading step, so both must stop there with the same error
  // line.
  for (const char* mode : {"/COMPILE", "/EXPORT"}) {
    SCOPED_TRACE(mode);
    MemoryFileSystem files;
    files.SetFile(kSettingsFileName, kSettings);
    files.SetFile(kSheetFileName, "two channels");
    files.SetUnreadable(kSettingsFileName);
    ChannelMemory memory;
    const BatchOutcome run = RunBatch({mode}, files, memory);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.find("Done."), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "KORVAN.INI could not be read: Input/output error\n");
    // Neither a KORVAN.OLD nor a CSV list may appear: the run ends before it writes anything.
    EXPECT_THAT(files.FileNames(), ElementsAre(kSettingsFileName, kSheetFileName));
    EXPECT_THAT(files.FileBytes(kSheetFileName), Optional(std::string("two channels")));
  }
}

// The same compile through RealFileSystem, to show that the steps also work on a disk and leave no
// temporary files.
TEST(BatchModeTest, RunsOnARealDirectory) {
  namespace fs = std::filesystem;
  const ScratchDirectory scratch;
  const fs::path& directory = scratch.path();
  // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
  // before the run reads it.
  std::ofstream(directory / kSettingsFileName, std::ios::binary) << kSettings;
  RealFileSystem files(directory.string());
  ChannelMemory memory;
  const BatchOutcome run = RunBatch({"/COMPILE"}, files, memory);
  auto contents = [&](const std::string& name) {
    std::ifstream in(directory / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(contents(kSettingsFileName), SettingsFileText(memory));
  EXPECT_EQ(contents(kSheetFileName), ProgrammingSheetText(memory));
  EXPECT_EQ(contents(kHtmlSheetFileName), HtmlSheetText(memory, kBatchToday));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no particular order, so the names are sorted before they are
  // compared.
  std::sort(names.begin(), names.end());
  EXPECT_THAT(names, ElementsAre(kSettingsFileName, kSettingsKeptFileName, kHtmlSheetFileName,
                                 kSheetFileName));
}

}  // namespace
}  // namespace korvan
