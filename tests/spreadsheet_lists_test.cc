// KORVAN.CSV saved back by LibreOffice Calc and Gnumeric in their usual
// forms (tests/csv_fixtures, made with `soffice --headless --convert-to` and
// `ssconvert` from korvan_export.csv, the export of KORVAN.INI there): each
// imports into the channels the export was made from, with the same report.
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "channels/settings_file.h"
#include "testing/batch_rig.h"
#include "testing/memory_file_system.h"

namespace korvan {
namespace {

using ::testing::Optional;

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(KORVAN_CSV_FIXTURES) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  EXPECT_TRUE(in.good()) << name;
  return bytes.str();
}

// The tags hold accents, a quote, commas and semicolons: each cuts or
// changes a row when a separator, a quote or an encoding is read wrong.
const std::string kReport =
    "Ch  Frequency  Tag                  Note\n"
    " 1   146.5200  Café, Bar\n"
    " 2   154.4450  Say \"hi\"; Süd\n"
    " 3   460.0125  Feuerwehr Köln; Süd\n"
    " 4    33.9000  Ünïon ½ öl\n"
    " 5   162.4750  Plain\n"
    "\n"
    "KORVAN.BAK keeps the settings from before the import.\n"
    "Done.\n"
    "\n";

TEST(SpreadsheetLists, EachSavedFormImportsAsTheTableItWasExportedFrom) {
  const struct {
    const char* file;
    const char* made;
    bool windows1252;
  } cases[] = {
      {"korvan_export.csv", "KORVAN /EXPORT", false},
      {"libreoffice_utf8.csv", "UTF-8, LF, numbers as shown", false},
      {"gnumeric_crlf.csv", "UTF-8, CR LF", false},
      {"utf8_bom_crlf.csv", "Gnumeric's with a byte-order mark, as Excel's CSV UTF-8", false},
      {"libreoffice_all_quoted.csv", "every text cell quoted", false},
      {"gnumeric_all_quoted.csv", "every field quoted", false},
      {"libreoffice_semicolon_de.csv", "German locale: semicolons, decimal comma", false},
      {"gnumeric_semicolon_de.csv", "German locale: semicolons, quoted decimal comma", false},
      {"libreoffice_tab.csv", "tab-separated", false},
      {"gnumeric_tab_de.csv", "tab-separated, German locale", false},
      {"libreoffice_utf16.csv", "UTF-16 LE with its mark", false},
      {"gnumeric_utf16.csv", "UTF-16 LE with its mark, CR LF", false},
      {"libreoffice_windows1252.csv", "Windows-1252", true},
      {"gnumeric_windows1252.csv", "Windows-1252, CR LF", true},
  };
  const std::string settings = Fixture("KORVAN.INI");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.made);
    MemoryFileSystem files;
    files.SetFile(kSettingsFileName, settings);
    files.SetFile("list.csv", Fixture(c.file));
    ChannelMemory memory;
    const BatchOutcome run = RunBatch({"/IMPORT", "list.csv"}, files, memory);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, std::string(c.windows1252 ? "list.csv is not UTF-8: read as Windows-1252\n"
                                                 : "") +
                           "Imported list.csv into KORVAN.INI:\n\n" + kReport);
    EXPECT_THAT(files.FileBytes(kSettingsFileName), Optional(settings));
  }
}

}  // namespace
}  // namespace korvan
