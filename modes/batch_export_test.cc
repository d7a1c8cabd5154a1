/*
 * Runs "/EXPORT" through RunBatch against an in-memory file system and checks status, both streams
 * and the files left behind. The first test expects a list built from the very table the run
 * loaded, so it proves that file and table agree, not what the CSV looks like. The second walks a
 * table of failures and expects status 1 with any earlier list untouched.
 */
#include "modes/batch_export.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "channels/chirp_csv.h"
#include "channels/settings_file.h"
#include "testing/batch_rig.h"
#include "testing/memory_file_system.h"

namespace korvan {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;

// In the file 7F and two hex digits stand for one character: 7F 22 is a quotation mark, so the
// second tag loads as Ops, "North". The literal is split because C++ would otherwise read 7F22 as
// one escape.
const std::string kSettings =
    "[KORVAN]\r\n"
    "chan = \"1\" freq = \"146.52\" tag = \"Fire\"\r\n"
    "CHAN=\"12\" FREQ=\"460.0125\" TAG=\"Ops, \x7F" "22North\x7F" "22\"\r\n";

TEST(BatchExportTest, WritesTheChannelsOfTheSettingsFileAsACsvList) {
  MemoryFileSystem files;
  files.SetFile(kSettingsFileName, kSettings);
  ChannelMemory memory;
  const BatchOutcome run = RunBatch({"/EXPORT"}, files, memory);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Exporting KORVAN.CSV from KORVAN.INI...\nDone.\n\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(TrimBlanks(memory.Slot(12).tag), "Ops, \"North\"");
  EXPECT_THAT(files.FileBytes(kCsvFileName), Optional(ChirpCsvText(memory)));
  // Loaded as always, so the settings file is back in its written form.
  EXPECT_THAT(files.FileBytes(kSettingsFileName), Optional(SettingsFileText(memory)));
  EXPECT_THAT(files.FileNames(), ElementsAre(kCsvFileName, kSettingsFileName, kSettingsKeptFileName));
}

struct Failure {
  const char* what;
  void (*arrange)(MemoryFileSystem&);
  std::string out;
  std::string err;
};

// None of these leaves a list that would pass for the channels of the file.
TEST(BatchExportTest, WithoutAListToWriteItEndsWithStatusOne) {
  const Failure failures[] = {
      {"no settings file", [](MemoryFileSystem&) {}, "KORVAN.INI does not exist!\n\n", ""},
      {"settings file unreadable",
       [](MemoryFileSystem& files) {
         files.SetFile(kSettingsFileName, kSettings);
         files.SetUnreadable(kSettingsFileName);
       },
       "Exporting KORVAN.CSV from KORVAN.INI...\n",
       "KORVAN.INI could not be read: Input/output error\n"},
      {"list cannot be written",
       [](MemoryFileSystem& files) {
         // The load rewrites the settings file before the list is written, so the room is measured
         // from a scratch load of the same settings.
         files.SetFile(kSettingsFileName, kSettings);
         files.SetFile(kCsvFileName, "old list");
         ChannelMemory loaded;
         MemoryFileSystem scratch;
         scratch.SetFile(kSettingsFileName, kSettings);
         LoadSettings(scratch, loaded, kSettingsFileName);
         files.FailWritesAfter(SettingsFileText(loaded).size() + 10);
       },
       "Exporting KORVAN.CSV from KORVAN.INI...\n\n",
       "KORVAN.CSV could not be written: No space left on device\n"},
  };
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.what);
    MemoryFileSystem files;
    failure.arrange(files);
    // Empty when there was no list, so the one comparison below covers both "none was made" and
    // "the old one stayed".
    const std::optional<std::string> oldList = files.FileBytes(kCsvFileName);
    ChannelMemory memory;
    const BatchOutcome run = RunBatch({"/EXPORT"}, files, memory);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, failure.out);
    EXPECT_EQ(run.err, failure.err);
    EXPECT_EQ(files.FileBytes(kCsvFileName), oldList);
  }
}

}  // namespace
}  // namespace korvan
