/*
 * Drives "/IMPORT" through RunBatch on an in-memory file system, from a full county list down to
 * files that fail at a chosen write or rename. Successful runs are compared with texts built from
 * the table the import filled, so settings, sheets and table must agree. Refused runs are compared
 * with a snapshot of the files taken before them. The failure tests rely on the order in which
 * RunImport queues its files: backup, settings, text sheet, drawn sheet.
 */
#include "modes/batch_import.h"

#include <map>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "channels/chirp_csv.h"
#include "channels/html_sheet.h"
#include "channels/programming_sheet.h"
#include "channels/settings_file.h"
#include "testing/batch_rig.h"
#include "testing/memory_file_system.h"

namespace korvan {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;

// What follows the frequency in a full row: 18 fields, which with Location, Name and Frequency
// make the 21 the header names. The leading comma ends the frequency.
const std::string kFields = ",,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,,,,,,\r\n";

// A county list as CHIRP saves it, with a mark in front and a note above
// the header: rows off the channel grid, outside the scanner's bands, more
// than 16 that can be used, one cut short, one with a name that is too long
// and characters code page 437 lacks.
const std::string kCountyList =
    "\xEF\xBB\xBF# Made by hand for the county\r\n"
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n"
    "1,NOAA Weather 1,162.550000" + kFields +
    "2,Fire Dispatch,154.430000" + kFields +
    "3,\"Sheriff, North\",155.520000" + kFields +
    "4,Ambulance,155.340000" + kFields +
    "5,2m Calling,146.520000" + kFields +
    "6,GMRS 1,462.562500" + kFields +
    "7,Polizei S\xC3\xBC" "d,467.562500" + kFields +
    "8,Marine 16,156.800000" + kFields +
    "9,Rail Road,160.215000" + kFields +
    "10,Repeater off the grid,147.337500" + kFields +
    "11,CB 19,27.185000" + kFields +
    "12,Air Band,121.500000" + kFields +
    "13,FM Broadcast,98.100000" + kFields +
    "14,\xF0\x9F\x93\xBB Business \xE2\x82\xAC,464.550000" + kFields +
    "15,Ham 70cm Simplex,446.000000" + kFields +
    "16,Civil Defense,45.080000" + kFields +
    "17,Extra Fire,154.280000" + kFields +
    "18,Extra EMS with a name far longer than fifty characters,155.175000" + kFields +
    "19,Wildlife,159.270000" + kFields +
    "20,Cut short,155.160000\r\n"
    "21,Satellite,1296.000000" + kFields;

// One channel that kCountyList does not hold, so the backup cannot be mistaken for the imported
// settings.
const std::string kOldSettings = "[KORVAN]\r\nCHAN=\" 2\" FREQ=\"155.2500\" TAG=\"old\"\r\n";

const std::string kReport =
    "Imported county.csv into KORVAN.INI:\n"
    "\n"
    "Ch  Frequency  Tag                                                 Note\n"
    " 1   162.5500  NOAA Weather 1\n"
    " 2   154.4300  Fire Dispatch\n"
    " 3   155.5200  Sheriff, North\n"
    " 4   155.3400  Ambulance\n"
    " 5   146.5200  2m Calling\n"
    " 6   462.5625  GMRS 1\n"
    " 7   467.5625  Polizei Süd\n"
    " 8   156.8000  Marine 16\n"
    " 9   160.2150  Rail Road\n"
    "10   147.3400  Repeater off the grid                               snapped from 147.337500\n"
    "11    27.1850  CB 19\n"
    "12   154.2800  Extra Fire\n"
    "13   155.1750  Extra EMS with a name far longer than fifty charac  name shortened\n"
    "14   464.5500  ? Business ?                                        2 characters shown as ?\n"
    "15   446.0000  Ham 70cm Simplex\n"
    "16    45.0800  Civil Defense\n"
    "\n"
    "Rows not imported:\n"
    "  line 14: outside the scanner's ranges (121.500000 MHz)\n"
    "  line 15: outside the scanner's ranges (98.100000 MHz)\n"
    "  line 21: no free channel left\n"
    "  line 22: bad field count (3 fields, the header has 21)\n"
    "  line 23: outside the scanner's ranges (1296.000000 MHz)\n"
    "\n"
    "KORVAN.BAK keeps the settings from before the import.\n"
    "Done.\n"
    "\n";

TEST(BatchImportTest, ACountyListReplacesTheChannelsAndSaysWhatWentWhere) {
  MemoryFileSystem files;
  files.SetFile(kSettingsFileName, kOldSettings);
  files.SetFile("county.csv", kCountyList);
  ChannelMemory memory;
  // The table starts out with an old channel, which the import has to replace and not merge with.
  memory.Slot(2).frequency = 155.25;
  const BatchOutcome run = RunBatch({"/IMPORT", "county.csv"}, files, memory);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, kReport);
  // 147.3375 lies halfway between 147.335 and 147.340, and the tie goes up.
  EXPECT_EQ(memory.Slot(10).frequency, 147.34);
  // The table holds code page 437, where ü is the single byte 81; the report shows the same tag in
  // UTF-8.
  EXPECT_EQ(TrimBlanks(memory.Slot(7).tag), "Polizei S\x81" "d");
  EXPECT_EQ(TrimBlanks(memory.Slot(12).tag), "Extra Fire");
  EXPECT_THAT(files.FileBytes(kSettingsBackupFileName), Optional(kOldSettings));
  // From here on the expected texts come from the table the run filled, so a file made from any
  // other table would differ.
  EXPECT_THAT(files.FileBytes(kSettingsFileName), Optional(SettingsFileText(memory)));
  EXPECT_THAT(files.FileBytes(kSheetFileName), Optional(ProgrammingSheetText(memory)));
  EXPECT_THAT(files.FileBytes(kHtmlSheetFileName), Optional(HtmlSheetText(memory, kBatchToday)));
  // The exact list of names also shows that no temporary file stays behind.
  EXPECT_THAT(files.FileNames(), ElementsAre(kSettingsBackupFileName, kSettingsFileName,
                                             kHtmlSheetFileName, kSheetFileName, "county.csv"));
}

// Takes a table out through "/EXPORT" and back through "/IMPORT", and compares settings files byte
// for byte. Channels 9 and 12 are left empty, so the rows must return to their own channels and
// not close up over the gaps.
TEST(BatchImportTest, ExportThenImportGivesBackTheSameSettingsFile) {
  ChannelMemory saved;
  const Frequency frequencies[] = {10.745, 51.7,   143.745, 184.7,    409.6625, 512.05,
                                   30.005, 146.52, {},      460.0125, 155.25,   {},
                                   146.0,  162.55, 27.1,    453.3};
  // Tags chosen to be misread on the way: separators and quotes, a leading "#", text that looks
  // like a key, and one of exactly 50 characters. In the sixth, E1 AB B0 would also pass for one
  // UTF-8 character. The seventh is a literal 7F 3B, which the settings file would take for an
  // escaped semicolon if the 7F itself were not escaped.
  const std::string tags[] = {"Fire",     "a = b",       "x;y",  "\"quoted\"", "Ops, North",
                              "S\x81" "d \xE1\xAB\xB0", "\x7F" "3B", "", "", std::string(50, 'W'),
                              "CH=5",     "",            "#1",   " ",          "tab\x7F" "del",
                              "\xFF\xFE\x80"};
  for (int channel = 1; channel <= 16; ++channel) {
    saved.Slot(channel).frequency = frequencies[channel - 1];
    saved.Slot(channel).SetTag(tags[channel - 1]);
  }
  const std::string settings = SettingsFileText(saved);
  MemoryFileSystem files;
  files.SetFile(kSettingsFileName, settings);
  ChannelMemory exported;
  ASSERT_EQ(RunBatch({"/EXPORT"}, files, exported).status, 0);
  // The settings were already in their written form, so the load that "/EXPORT" does must give
  // back the same bytes. Without this the comparison after the import would prove less.
  ASSERT_THAT(files.FileBytes(kSettingsFileName), Optional(settings));
  ChannelMemory imported;
  const BatchOutcome run = RunBatch({"/IMPORT", kCsvFileName}, files, imported);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(files.FileBytes(kSettingsFileName), Optional(settings));
  EXPECT_THAT(files.FileBytes(kSettingsBackupFileName), Optional(settings));
  // The two empty channels must not come back as rows that were turned down.
  EXPECT_EQ(run.out.find("Rows not imported"), std::string::npos) << run.out;
}

// A way to spoil the import and the whole error stream expected from it. `arrange` runs after the
// old settings and sheet are set, so it can also spoil those.
struct Refusal {
  const char* what;
  void (*arrange)(MemoryFileSystem&);
  std::string err;
};

// Each of these ends with one line and leaves every file as it was.
TEST(BatchImportTest, AListThatGivesNothingChangesNothing) {
  const std::string header = "Location,Name,Frequency\r\n";
  const Refusal refusals[] = {
      {"no such file", [](MemoryFileSystem&) {},
       "list.csv could not be read: No such file or directory\n"},
      {"unreadable file",
       [](MemoryFileSystem& files) {
         files.SetFile("list.csv", "Location,Frequency\r\n1,146.52\r\n");
         files.SetUnreadable("list.csv");
       },
       "list.csv could not be read: Input/output error\n"},
      {"empty file", [](MemoryFileSystem& files) { files.SetFile("list.csv", ""); },
       "list.csv has no header naming the columns Location and Frequency.\n"},
      {"no Frequency column",
       [](MemoryFileSystem& files) {
         files.SetFile("list.csv", "Location,Name,Freq\r\n1,A,146.52\r\n");
       },
       "list.csv has no header naming the columns Location and Frequency.\n"},
      {"no usable row",
       [](MemoryFileSystem& files) {
         // Each row fails for its own reason: a frequency out of range, two fields where the
         // header has three, and a frequency that is not a number.
         files.SetFile("list.csv",
                       "Location,Name,Frequency\r\n1,Air,121.5\r\n2,Short\r\n3,X,abc\r\n");
       },
       "list.csv holds no row that can be imported.\n"},
      {"header only",
       [](MemoryFileSystem& files) { files.SetFile("list.csv", "Location,Name,Frequency\r\n"); },
       "list.csv holds no row that can be imported.\n"},
      {"header of millions of columns",
       [](MemoryFileSystem& files) {
         // About 20 MB without a line end, far beyond the 65536 bytes the reader accepts as a
         // header.
         files.SetFile("list.csv", "Location,Frequency" + std::string(20'000'000, ',') + "\r\n");
       },
       "list.csv has a header longer than 65536 bytes, which no channel list needs: nothing was "
       "imported.\n"},
      {"settings file unreadable",
       [](MemoryFileSystem& files) {
         // The list itself is good. The import stops because the old settings cannot be read, and
         // so cannot be kept as a backup.
         files.SetFile("list.csv", "Location,Frequency\r\n1,146.52\r\n");
         files.SetUnreadable(kSettingsFileName);
       },
       "KORVAN.INI could not be read: Input/output error; nothing was imported.\n"},
      {"backup cannot be written",
       [](MemoryFileSystem& files) {
         files.SetFile("list.csv", "Location,Frequency\r\n1,146.52\r\n");
         // The backup is the first file written, so it is the one the error names.
         files.SetReadOnly(true);
       },
       "KORVAN.BAK could not be written: Read-only file system; nothing was imported.\n"},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    MemoryFileSystem files;
    files.SetFile(kSettingsFileName, kOldSettings);
    files.SetFile(kSheetFileName, "old sheet");
    refusal.arrange(files);
    std::map<std::string, std::optional<std::string>> before;
    // Names and bytes are both recorded, so a file that was added, removed or changed makes the
    // maps differ.
    for (const std::string& name : files.FileNames()) before[name] = files.FileBytes(name);
    ChannelMemory memory;
    const BatchOutcome run = RunBatch({"/IMPORT", "list.csv"}, files, memory);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, refusal.err);
    std::map<std::string, std::optional<std::string>> after;
    for (const std::string& name : files.FileNames()) after[name] = files.FileBytes(name);
    EXPECT_EQ(after, before);
  }
}

// A list's fields and the name typed for it reach the terminal with what it
// would obey written out: an 8-bit terminal takes the bytes 9B and 9D as
// CSI and OSC, and U+202E turns the rest of a line around.
TEST(BatchImportTest, WhatATerminalWouldObeyIsShownWrittenOut) {
  const std::string header = "Location,Name,Frequency\r\n";
  MemoryFileSystem files;
  // The first row is usable on purpose: without one the import would be refused and the reasons
  // for the other rows never printed. C2 9B and C2 9D are the UTF-8 forms of the controls 9B and
  // 9D. The literals are split so that a digit after an escape is not read as part of it.
  files.SetFile("utf8.csv", header + "1,A,146.52\r\n2,B,\xC2\x9B" "2J\r\n3,C,\xC2\x9D" "0;t\r\n" +
                                "4,D,\xE2\x80\xAE" "25.641\r\n5,E,\x1B[2J\r\n");
  // A 9D with no lead byte before it is not valid UTF-8, which is what makes this list read as
  // Windows-1252.
  files.SetFile("cp1252.csv", header + "1,A,146.52\r\n2,B,\x9D" "0;t\x9B\r\n");
  ChannelMemory memory;
  const BatchOutcome utf8 = RunBatch({"/IMPORT", "utf8.csv"}, files, memory);
  EXPECT_THAT(utf8.out, ::testing::HasSubstr("  line 3: not a number (Frequency \"\\x9B2J\")\n"
                                             "  line 4: not a number (Frequency \"\\x9D0;t\")\n"
                                             "  line 5: not a number (Frequency \"\\u202E25.641\")\n"
                                             "  line 6: not a number (Frequency \"\\x1B[2J\")\n"));
  // Read as Windows-1252, 9B is a guillemet and 9D, which it leaves
  // unassigned, the control it stands for.
  const BatchOutcome cp1252 = RunBatch({"/IMPORT", "cp1252.csv"}, files, memory);
  EXPECT_THAT(cp1252.out, ::testing::StartsWith("cp1252.csv is not UTF-8: read as Windows-1252\n"));
  // The closing 9B has become U+203A, a printable character, and is shown as it is; only the 9D is
  // written out.
  EXPECT_THAT(cp1252.out,
              ::testing::HasSubstr("  line 3: not a number (Frequency \"\\x9D0;t\u203A\")\n"));
  // No such file exists, so the typed name itself goes into the error line, where ESC and BEL must
  // be written out as well.
  const BatchOutcome named = RunBatch({"/IMPORT", "\x1B]0;t\x07.csv"}, files, memory);
  EXPECT_EQ(named.err, "\\x1B]0;t\\x07.csv could not be read: No such file or directory\n");
}

// A snapshot by name. Comparing two of them shows files that came or went as well as changed
// bytes.
std::map<std::string, std::optional<std::string>> EveryFile(const MemoryFileSystem& files) {
  std::map<std::string, std::optional<std::string>> held;
  for (const std::string& name : files.FileNames()) held[name] = files.FileBytes(name);
  return held;
}

// Settings, both sheets and a backup of an earlier import, all of which an
// import of kCountyList replaces.
MemoryFileSystem FilesBeforeAnImport() {
  MemoryFileSystem files;
  files.SetFile(kSettingsFileName, kOldSettings);
  files.SetFile(kSettingsBackupFileName, "older backup");
  files.SetFile(kSheetFileName, "old sheet");
  files.SetFile(kHtmlSheetFileName, "old drawn sheet");
  files.SetFile("county.csv", kCountyList);
  return files;
}

// Fails the first to the fourth write in turn. All four new files are written beside the old ones
// before the first rename, so a failure at any of them leaves no rename done and nothing to undo.
TEST(BatchImportTest, AWriteThatFailsLeavesEveryFileAsItWas) {
  // The order in which RunImport queues the files; write number n belongs to entry n - 1.
  const char* const inOrder[] = {"KORVAN.BAK", "KORVAN.INI", "KORVSET.TXT", "KORVSET.HTML"};
  for (int failing = 1; failing <= 4; ++failing) {
    SCOPED_TRACE(inOrder[failing - 1]);
    MemoryFileSystem files = FilesBeforeAnImport();
    const auto before = EveryFile(files);
    files.FailWriteBesideNumber(failing);
    ChannelMemory memory;
    const BatchOutcome run = RunBatch({"/IMPORT", "county.csv"}, files, memory);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string(inOrder[failing - 1]) +
                           " could not be written: No space left on device; nothing was "
                           "imported.\n");
    EXPECT_EQ(EveryFile(files), before);
    EXPECT_EQ(files.Renames(), 0);
    // The county list would have filled channel 1, so an empty one shows that the caller's table
    // was not touched.
    EXPECT_FALSE(memory.Slot(1).IsProgrammed());
  }
}

// Once renames have begun the replacement is no longer all or nothing, so the error line has to
// say which files are new. Each round fails one rename and checks both the line and the files.
TEST(BatchImportTest, ARenameThatFailsSaysWhatWasReplaced) {
  const std::string reason = " could not be put in place: Operation not permitted; ";
  // Entry n - 1 is the line for rename n. The first has nothing replaced before it and so reads
  // like a failed write; the last has a single file left over and takes "was".
  const std::string lines[] = {
      "KORVAN.BAK" + reason + "nothing was imported.\n",
      "KORVAN.INI" + reason +
          "KORVAN.BAK was replaced, KORVAN.INI, KORVSET.TXT and KORVSET.HTML were not.\n",
      "KORVSET.TXT" + reason +
          "KORVAN.BAK and KORVAN.INI were replaced, KORVSET.TXT and KORVSET.HTML were not.\n",
      "KORVSET.HTML" + reason +
          "KORVAN.BAK, KORVAN.INI and KORVSET.TXT were replaced, KORVSET.HTML was not.\n",
  };
  for (int failing = 1; failing <= 4; ++failing) {
    SCOPED_TRACE(failing);
    MemoryFileSystem files = FilesBeforeAnImport();
    const auto before = EveryFile(files);
    files.FailRenameNumber(failing);
    ChannelMemory memory;
    const BatchOutcome run = RunBatch({"/IMPORT", "county.csv"}, files, memory);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, lines[failing - 1]);
    // Nothing is left beside the files, and only those before the failed
    // rename hold new bytes.
    const auto after = EveryFile(files);
    EXPECT_EQ(after.size(), before.size());
    int changed = 0;
    for (const auto& [name, bytes] : after) changed += before.at(name) != bytes ? 1 : 0;
    // Renames follow the queue, so when the third fails just two files differ, the backup and the
    // settings.
    EXPECT_EQ(changed, failing - 1);
  }
  // The same import with nothing failing. Its four writes and four renames show that the loops
  // from 1 to 4 reach every step; a fifth file in the import would need them extended.
  MemoryFileSystem files = FilesBeforeAnImport();
  ChannelMemory memory;
  EXPECT_EQ(RunBatch({"/IMPORT", "county.csv"}, files, memory).status, 0);
  EXPECT_EQ(files.WritesBeside(), 4);
  EXPECT_EQ(files.Renames(), 4);
  EXPECT_THAT(files.FileBytes(kSettingsBackupFileName), Optional(kOldSettings));
}

TEST(BatchImportTest, WithoutASettingsFileThereIsNothingToKeep) {
  MemoryFileSystem files;
  // The Location is empty, and the row still gets a channel: the first free one, which is channel
  // 1 here.
  files.SetFile("list.csv", "Location,Frequency\r\n,146.52\r\n");
  ChannelMemory memory;
  const BatchOutcome run = RunBatch({"/IMPORT", "list.csv"}, files, memory);
  EXPECT_EQ(run.status, 0);
  EXPECT_FALSE(files.Exists(kSettingsBackupFileName));
  // The closing line about the backup must be left out too, since no backup was made.
  EXPECT_EQ(run.out.find("KORVAN.BAK"), std::string::npos);
  EXPECT_EQ(memory.Slot(1).frequency, 146.52);
}

}  // namespace
}  // namespace korvan
