#include "channels/csv_import.h"

#include "channels/import_report.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace korvan {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Rows of a three-column list (Location, Name, Frequency) from line 2 on,
// imported; the list is read in pieces of `pieceSize` bytes.
ImportResult ImportRows(const std::vector<std::vector<std::string>>& rows,
                        std::size_t pieceSize = 7) {
  // With three columns in the header, a row of two fields is rejected as "2 fields, the header has
  // 3". The line is 25 bytes long with its CR LF, so pieces of the default 7 bytes already cut the
  // header apart.
  std::string text = "Location,Name,Frequency\r\n";
  for (const auto& fields : rows) text += CsvLine(fields);
  TextInput input(text, pieceSize);
  ChirpListReader reader(input);
  ImportResult result = ImportChannels(reader);
  // These two checks hold for each list a test imports. They are EXPECTs because gtest's ASSERT
  // macros return without a value, which a function returning a result can't do.
  EXPECT_EQ(reader.RowsRead(), rows.size());
  // A row ends up either in a channel or in the count. The sum takes rejectedCount, since rejected
  // stops growing at kKeptRejections.
  EXPECT_EQ(result.imported.size() + result.rejectedCount, rows.size());
  return result;
}

// The numbers come out ascending when the import keeps its promise of channel order, so a wrong
// order fails the comparison as well.
std::vector<int> Channels(const ImportResult& result) {
  std::vector<int> channels;
  for (const ImportedChannel& row : result.imported) channels.push_back(row.channel);
  return channels;
}

// Blanks at the ends are taken off, so a test names the bare text whether or not the slot pads it.
std::string Tag(const ImportResult& result, int channel) {
  return TrimBlanks(result.memory.Slot(channel).tag);
}

TEST(CsvImportTest, LocationsOneToSixteenTakeTheirChannelAndTheRestFillTheGaps) {
  const ImportResult result = ImportRows({
      {"3", "three", "146.52"},      // line 2
      {"", "no location", "146.53"},  // line 3
      {"17", "seventeen", "146.54"},  // line 4
      {"1", "one", "146.55"},        // line 5
      {"0", "zero", "146.56"},       // line 6
      {"03", "three again", "146.57"},  // line 7
      {"-2", "minus two", "146.58"},  // line 8
      {"2147483647", "largest", "146.59"},  // line 9
  });
  EXPECT_THAT(Channels(result), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
  const std::string expected[] = {"one", "no location", "three", "seventeen",
                                  "zero", "three again", "minus two", "largest"};
  for (int channel = 1; channel <= 8; ++channel) {
    EXPECT_EQ(Tag(result, channel), expected[channel - 1]) << channel;
  }
  EXPECT_FALSE(result.memory.Slot(9).IsProgrammed());
  EXPECT_THAT(result.imported[5].notes, ElementsAre("Location 3 taken by line 2"));
  EXPECT_THAT(result.rejected, IsEmpty());
}

// A located row late in the file still gets its channel; the free channels
// go to the others in file order until none is left.
TEST(CsvImportTest, RowsBeyondSixteenChannelsAreLeftOut) {
  std::vector<std::vector<std::string>> rows;
  // The name carries the row's own line, i + 2, so a tag tells which line reached a channel.
  for (int i = 0; i < 18; ++i) rows.push_back({"", "row " + std::to_string(i + 2), "155.25"});
  rows.push_back({"5", "wants 5", "155.25"});  // line 20
  const ImportResult result = ImportRows(rows);
  ASSERT_EQ(result.imported.size(), 16u);
  EXPECT_EQ(Tag(result, 5), "wants 5");
  EXPECT_EQ(Tag(result, 4), "row 5");
  EXPECT_EQ(Tag(result, 6), "row 6");
  EXPECT_EQ(Tag(result, 16), "row 16");
  ASSERT_EQ(result.rejected.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(result.rejected[i].line, 17 + i);
    EXPECT_EQ(result.rejected[i].reason, "no free channel left");
  }
}

// However many rows are left out, the result keeps the first ones by line,
// also those left out only at the end for want of a free channel, and counts
// the rest; the report says how many more there were.
TEST(CsvImportTest, OnlyTheFirstRowsNotImportedAreKept) {
  // The early rows look usable until the located ones at the end take the sixteen channels. They
  // are thus rejected after the air rows, yet must be listed before them by line.
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < 16; ++i) rows.push_back({"", "early", "155.25"});   // lines 2 to 17
  for (int i = 0; i < 60; ++i) rows.push_back({"", "air", "121.5"});      // lines 18 to 77
  for (int i = 1; i <= 16; ++i) rows.push_back({std::to_string(i), "late", "155.25"});
  const ImportResult result = ImportRows(rows);
  EXPECT_EQ(result.imported.size(), 16u);
  EXPECT_EQ(result.rejectedCount, 76u);
  ASSERT_EQ(result.rejected.size(), ImportResult::kKeptRejections);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(result.rejected[i].line, 2 + i);
    EXPECT_EQ(result.rejected[i].reason, i < 16 ? "no free channel left"
                                                : "outside the scanner's ranges (121.5 MHz)");
  }
  const std::string report = ImportReportText(result);
  EXPECT_THAT(report, ::testing::EndsWith("  line 51: outside the scanner's ranges (121.5 MHz)\n"
                                          "  \u2026 and 26 more rows not imported\n"));
  // The same list read a byte at a time gives the same result.
  EXPECT_EQ(ImportReportText(ImportRows(rows, 1)), report);

  // With every channel taken and the report full, the rest is only counted.
  std::vector<std::vector<std::string>> settled(rows.end() - 16, rows.end());
  settled.insert(settled.end(), rows.begin() + 16, rows.end() - 16);
  // Each of these rows spans two lines and holds doubled quotes, so it can't be counted by its
  // line ends alone.
  for (int i = 0; i < 10; ++i) settled.push_back({"2", "two\r\nlines, \"quoted\"", "155.25"});
  const ImportResult counted = ImportRows(settled);
  EXPECT_EQ(counted.rejectedCount, 70u);
  EXPECT_EQ(counted.rejected.back().line, 67);

  // Rows of another length are counted past a full report, and a usable row
  // after them still takes its channel.
  std::vector<std::vector<std::string>> broken(60, {"x"});
  // These rows have two fields and the next ones four, the last not empty, so neither matches the
  // header's three.
  broken.insert(broken.end(), 20, {"1", "two\r\nlines"});
  broken.insert(broken.end(), 20, {"1", "a", "b", "c"});
  broken.push_back({"7", "late", "155.25"});
  // Pieces of 7 bytes split rows and CR LF pairs, while the other two sizes each exceed the list's
  // 720 bytes and deliver it whole.
  for (const std::size_t piece : {std::size_t{7}, std::size_t{1000}, std::string::npos}) {
    SCOPED_TRACE(piece);
    const ImportResult late = ImportRows(broken, piece);
    EXPECT_EQ(late.rejectedCount, 100u);
    EXPECT_EQ(Channels(late), std::vector<int>{7});
    // One header line, 60 short rows, 20 rows of two lines and 20 long rows make 121 lines before
    // it. A line end inside quotes that went uncounted would show here.
    EXPECT_EQ(late.imported[0].line, 122);
  }
}

// An empty reason selects the checks of an imported row; with a reason set, stored and notes are
// not looked at.
struct RowCase {
  const char* what;
  std::vector<std::string> fields;
  std::string reason;  // "" when the row is imported
  double stored = 0;
  std::vector<std::string> notes = {};
};

// The snapped values show the steps. 146.5237 lies 1.3 kHz below 146.525 and 3.7 above 146.520, so
// it goes up; 146.0025 is midway and goes down to 146.0. At 460.018 the step is 12.5 kHz, and
// 460.0125 is nearer than 460.025. A note depends on the value, not the spelling: trailing zeros
// bring none.
TEST(CsvImportTest, EachRowIsCheckedAndStoredAsItsChannelFrequency) {
  // A field is judged too long by its bytes without the blanks at either end, so a megabyte of
  // blanks around "1" passes. An extra field holding one blank still counts as filled. Reasons
  // quote at most 40 characters of a field, then an ellipsis. Where Location and Frequency are
  // both bad, the reason names Location. Under "all notes" the name has 51 characters, so the cut
  // removes the second euro sign and only one is counted as replaced.
  const RowCase cases[] = {
      {"as CHIRP writes it", {"1", "A", "146.520000"}, "", 146.52},
      {"blanks around the numbers", {" 1 ", "A", " 146.52 "}, "", 146.52},
      {"whole MHz", {"1", "A", "146"}, "", 146.0},
      {"off the channel grid", {"1", "A", "146.5237"}, "", 146.525, {"snapped from 146.5237"}},
      {"half step", {"1", "A", "146.0025"}, "", 146.0, {"snapped from 146.0025"}},
      {"high band step", {"1", "A", "460.018"}, "", 460.0125, {"snapped from 460.018"}},
      {"band edge", {"1", "A", "10.745"}, "", 10.745},
      {"below the bands", {"1", "A", "10.7449"}, "outside the scanner's ranges (10.7449 MHz)"},
      {"between the bands", {"1", "A", "98.100000"},
       "outside the scanner's ranges (98.100000 MHz)"},
      {"above the bands", {"1", "A", "1296.5"}, "outside the scanner's ranges (1296.5 MHz)"},
      {"zero", {"1", "A", "0"}, "outside the scanner's ranges (0 MHz)"},
      {"frequency empty", {"1", "A", ""}, "not a number (Frequency \"\")"},
      {"frequency with a unit", {"1", "A", "146.52 MHz"},
       "not a number (Frequency \"146.52 MHz\")"},
      {"frequency with a comma", {"1", "A", "146,52"}, "not a number (Frequency \"146,52\")"},
      {"two points", {"1", "A", "146.5.2"}, "not a number (Frequency \"146.5.2\")"},
      {"signed frequency", {"1", "A", "-146.52"}, "not a number (Frequency \"-146.52\")"},
      {"more digits than the channel texts", {"1", "A", "146.5200000000001"}, "", 146.52,
       {"snapped from 146.5200000000001"}},
      {"trailing zeros are no digits", {"1", "A", "146.520000000000000000"}, "", 146.52},
      {"location a word", {"one", "A", "146.52"}, "not a number (Location \"one\")"},
      {"location a decimal", {"1.5", "A", "146.52"}, "not a number (Location \"1.5\")"},
      {"location beyond an int", {"2147483648", "A", "146.52"},
       "not a channel number (Location \"2147483648\")"},
      {"location below an int", {"-2147483649", "A", "146.52"},
       "not a channel number (Location \"-2147483649\")"},
      {"location of many digits", {"0" + std::string(30, '9'), "A", "146.52"},
       "not a channel number (Location \"0" + std::string(30, '9') + "\")"},
      {"location of many leading zeros", {std::string(30, '0') + "1", "A", "146.52"}, "", 146.52},
      {"location in blanks longer than a field is kept",
       {std::string(1 << 20, ' ') + "1" + std::string(1 << 20, ' '), "A", "146.52"}, "", 146.52},
      {"location too long", {std::string(2000, '1'), "A", "146.52"},
       "too long (Location of more than 1024 bytes)"},
      {"too few fields", {"1", "A"}, "bad field count (2 fields, the header has 3)"},
      {"too many fields", {"1", "A", "146.52", "x"},
       "bad field count (4 fields, the header has 3)"},
      {"extra fields empty", {"1", "A", "146.52", "", ""}, "", 146.52},
      {"extra fields not all empty", {"1", "A", "146.52", "", " "},
       "bad field count (5 fields, the header has 3)"},
      {"control characters shown escaped", {"1\t", "A", "1\r\n4\x01\x7F"},
       "not a number (Location \"1\\t\")"},
      {"control characters in a frequency", {"1", "A", "1\r\n4\x01\x7F"},
       "not a number (Frequency \"1\\r\\n4\\x01\\x7F\")"},
      {"a field too long to keep", {"1", "A", std::string(5000, '1')},
       "too long (Frequency of more than 1024 bytes)"},
      {"a long field shown cut", {"1", "A", std::string(500, '1') + "x"},
       "not a number (Frequency \"" + std::string(40, '1') + "\u2026\")"},
      {"what a terminal obeys written out", {"1", "A", "\x1B]0;x\x07\xC2\x9B\x9D\xE2\x80\xAE"},
       "not a number (Frequency \"\\x1B]0;x\\x07\\x9B\\x9D\\u202E\")"},
      {"shown up to a whole character", {"\xC3\xBC" + std::string(39, 'x') + "\xC3\xBC", "A", "1"},
       "not a number (Location \"\xC3\xBC" + std::string(38, 'x') + "\u2026\")"},
      {"long name", {"1", std::string(60, 'N'), "146.52"}, "", 146.52, {"name shortened"}},
      {"name off the code page", {"1", "\xE2\x82\xAC and \xE2\x98\xBA", "146.52"}, "", 146.52,
       {"2 characters shown as ?"}},
      {"all notes", {"1", std::string(49, 'N') + "\xE2\x82\xAC\xE2\x82\xAC", "146.5237"}, "",
       146.525, {"snapped from 146.5237", "name shortened", "1 character shown as ?"}},
      {"a line break in the name", {"1", "Fire\r\nDispatch", "146.52"}, "", 146.52,
       {"1 tab or line break made a blank"}},
      {"tabs and line breaks in the name", {"1", "\tA\tB\nC\rD\r\n", "146.52"}, "", 146.52,
       {"3 tabs or line breaks made blanks"}},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ImportResult result = ImportRows({c.fields});
    if (!c.reason.empty()) {
      EXPECT_THAT(result.imported, IsEmpty());
      // An ASSERT, since the lines below index the first entry; its failure ends the whole test,
      // leaving the later cases unrun.
      ASSERT_EQ(result.rejected.size(), 1u);
      EXPECT_EQ(result.rejected[0].line, 2);
      EXPECT_EQ(result.rejected[0].reason, c.reason);
      continue;
    }
    EXPECT_THAT(result.rejected, IsEmpty());
    ASSERT_EQ(result.imported.size(), 1u);
    EXPECT_EQ(result.imported[0].line, 2);
    // Compared without a tolerance: the stored double must be the very one the literal names.
    EXPECT_EQ(result.memory.Slot(1).frequency, c.stored);
    EXPECT_EQ(result.imported[0].notes, c.notes);
  }
}

struct NameCase {
  const char* what;
  std::string name;
  std::string tag;
  int replaced = 0;
  bool shortened = false;
  int breaks = 0;
};

TEST(CsvImportTest, NamesBecomeTagsInCodePage437) {
  // Literals such as "S\x81" "d" are split because a hex escape would take the d as another digit.
  // Breaks are counted after trimming, with CR LF as one: "a\tb\r\nc\nd\re\r\n" has four inside,
  // and the last is trimmed. The 49 letters before " yyy" keep only 49 because the cut at 50
  // leaves a blank at the end, which goes too.
  const NameCase cases[] = {
      {"plain", "Fire", "Fire"},
      {"letters of the code page", "Polizei S\xC3\xBC" "d \xC3\x9F\xC2\xBD\xE2\x96\x91",
       "Polizei S\x81" "d \xE1\xAB\xB0"},
      {"the house glyph is byte 127", "\xE2\x8C\x82", "\x7F"},
      {"no byte for it", "\xE2\x82\xAC" "uro", "?uro", 1},
      {"glyphs of the control bytes", "\xE2\x98\xBA\xE2\x99\xAA", "??", 2},
      {"broken UTF-8", "S\xFC" "d", "S?d", 1},
      {"control characters dropped", "ab\x01" "c\x7F" "d\xC2\x85" "e", "abcde"},
      {"a tab or line break one blank", "a\tb\r\nc\nd\re\r\n", "a b c d e", 0, false, 4},
      {"breaks at the ends trimmed", "\r\n\t a \t\n", "a"},
      {"breaks inside kept beside blanks", "a \t b", "a   b", 0, false, 1},
      {"blanks at either end", "  padded  name  ", "padded  name"},
      {"cut to 50", std::string(60, 'x'), std::string(50, 'x'), 0, true},
      {"cut before a blank", std::string(49, 'x') + " yyy", std::string(49, 'x'), 0, true},
      {"exactly 50", std::string(50, 'x'), std::string(50, 'x')},
      {"replaced only within the 50", std::string(50, 'x') + "\xE2\x82\xAC",
       std::string(50, 'x'), 0, true},
      {"empty", "", ""},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.what);
    const NameAsTag name = TagOfName(c.name);
    EXPECT_EQ(name.tag, c.tag);
    EXPECT_EQ(name.replaced, c.replaced);
    EXPECT_EQ(name.shortened, c.shortened);
    EXPECT_EQ(name.breaks, c.breaks);
  }
}

// What C++ and Qt tools write for a double, 17 significant digits: each names
// the channel the double was made from.
TEST(CsvImportTest, FrequenciesOfSeventeenDigitsAreTheirDoubles) {
  // Contrast 146.5200000000001 among the row cases: it has 16 digits, reads as another double than
  // 146.52 and gets a snapped note.
  const struct {
    std::string written;
    double stored;
  } cases[] = {
      {"146.52000000000001", 146.52},   {"154.44499999999999", 154.445},
      {"154.41499999999999", 154.415},  {"155.25999999999999", 155.26},
      {"460.01249999999999", 460.0125}, {"460.51249999999999", 460.5125},
      {"158.98500000000001", 158.985},  {"453.10000000000002", 453.1},
      {"162.47499999999999", 162.475},  {"33.899999999999999", 33.9},
      {"10.744999999999999", 10.745},   {"511.97500000000002", 511.975},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.17g", c.stored);
    // Guards the table itself: a mistyped digit stops here instead of looking like an import
    // error. Seventeen significant digits are enough to tell any two doubles apart.
    ASSERT_EQ(c.written, printed) << "the text a tool prints for the double";
    const ImportResult result = ImportRows({{"1", "A", c.written}});
    ASSERT_THAT(result.rejected, IsEmpty());
    EXPECT_EQ(result.memory.Slot(1).frequency, c.stored);
    // No note may appear, since the text and the channel frequency are the same double.
    EXPECT_THAT(result.imported[0].notes, IsEmpty());
  }
}

}  // namespace
}  // namespace korvan
