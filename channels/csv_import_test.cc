/*
 * Checks how list rows become channels: which channel a row takes, why a row is left out, what
 * frequency and notes are stored, and how a name becomes a tag. ListOf builds the rows directly
 * from fields, so no CSV text has to be written or parsed, and Channels and Tag reduce a result to
 * what the placement tests compare. The later tests run tables of cases, one row or one name at a
 * time, so that a failure points to a single rule.
 */
#include "channels/csv_import.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace korvan {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Rows of a three-column list (Location, Name, Frequency) from line 2 on.
ChirpList ListOf(const std::vector<std::vector<std::string>>& rows) {
  ChirpList list;
  // Fixed at 3 whatever the rows hold, so a row given two or four fields has a bad field count.
  list.headerFields = 3;
  int line = 2;
  for (const auto& fields : rows) {
    ChirpRow row;
    row.line = line++;
    // The real length is kept, while missing fields become empty strings and a fourth field shows
    // up only in this count.
    row.fieldCount = fields.size();
    row.location = fields.size() > 0 ? fields[0] : "";
    row.name = fields.size() > 1 ? fields[1] : "";
    row.frequency = fields.size() > 2 ? fields[2] : "";
    list.rows.push_back(row);
  }
  return list;
}

// Keeps the order of the result, which ImportChannels sorts by channel, not by line.
std::vector<int> Channels(const ImportResult& result) {
  std::vector<int> channels;
  for (const ImportedChannel& row : result.imported) channels.push_back(row.channel);
  return channels;
}

// Trimmed so that blanks around the stored tag do not matter to the comparison.
std::string Tag(const ImportResult& result, int channel) {
  return TrimBlanks(result.memory.Slot(channel).tag);
}

TEST(CsvImportTest, LocationsOneToSixteenTakeTheirChannelAndTheRestFillTheGaps) {
  const ImportResult result = ImportChannels(ListOf({
      {"3", "three", "146.52"},      // line 2
      {"", "no location", "146.53"},  // line 3
      {"17", "seventeen", "146.54"},  // line 4
      {"1", "one", "146.55"},        // line 5
      {"0", "zero", "146.56"},       // line 6
      {"03", "three again", "146.57"},  // line 7
      {"-2", "minus two", "146.58"},  // line 8
      {"99999999999999999999", "huge", "146.59"},  // line 9
  }));
  EXPECT_THAT(Channels(result), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
  const std::string expected[] = {"one", "no location", "three", "seventeen",
                                  "zero", "three again", "minus two", "huge"};
  for (int channel = 1; channel <= 8; ++channel) {
    EXPECT_EQ(Tag(result, channel), expected[channel - 1]) << channel;
  }
  EXPECT_FALSE(result.memory.Slot(9).IsProgrammed());
  // Index 5 is channel 6, as the imported rows stand in channel order from 1.
  EXPECT_THAT(result.imported[5].notes, ElementsAre("Location 3 taken by line 2"));
  EXPECT_THAT(result.rejected, IsEmpty());
}

// A located row late in the file still gets its channel; the free channels
// go to the others in file order until none is left.
TEST(CsvImportTest, RowsBeyondSixteenChannelsAreLeftOut) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < 18; ++i) rows.push_back({"", "row " + std::to_string(i + 2), "155.25"});
  rows.push_back({"5", "wants 5", "155.25"});  // line 20
  const ImportResult result = ImportChannels(ListOf(rows));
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

// The stored frequency and the notes are compared only when reason is empty.
struct RowCase {
  const char* what;
  std::vector<std::string> fields;
  std::string reason;  // "" when the row is imported
  double stored = 0;
  std::vector<std::string> notes = {};
};

// An off-grid frequency goes to the nearer channel: 146.5237 lies between 146.520 and 146.525 and
// becomes 146.525, while 460.018 on the 12.5 kHz grid becomes 460.0125. The tie at 146.0025 is
// expected to go down to 146.0. In "all notes" the name has 51 characters; the cut to 50 drops one
// of its two euro signs, so a single replacement is counted.
TEST(CsvImportTest, EachRowIsCheckedAndStoredAsItsChannelFrequency) {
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
      {"more digits than a double holds", {"1", "A", "146.5200000000001"},
       "not a number (Frequency \"146.5200000000001\")"},
      {"trailing zeros are no digits", {"1", "A", "146.520000000000000000"}, "", 146.52},
      {"location a word", {"one", "A", "146.52"}, "not a number (Location \"one\")"},
      {"location a decimal", {"1.5", "A", "146.52"}, "not a number (Location \"1.5\")"},
      {"too few fields", {"1", "A"}, "bad field count (2 fields, the header has 3)"},
      {"too many fields", {"1", "A", "146.52", "x"},
       "bad field count (4 fields, the header has 3)"},
      {"long name", {"1", std::string(60, 'N'), "146.52"}, "", 146.52, {"name shortened"}},
      {"name off the code page", {"1", "\xE2\x82\xAC and \xE2\x98\xBA", "146.52"}, "", 146.52,
       {"2 characters shown as ?"}},
      {"all notes", {"1", std::string(49, 'N') + "\xE2\x82\xAC\xE2\x82\xAC", "146.5237"}, "",
       146.525, {"snapped from 146.5237", "name shortened", "1 character shown as ?"}},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ImportResult result = ImportChannels(ListOf({c.fields}));
    if (!c.reason.empty()) {
      EXPECT_THAT(result.imported, IsEmpty());
      ASSERT_EQ(result.rejected.size(), 1u);
      EXPECT_EQ(result.rejected[0].line, 2);
      EXPECT_EQ(result.rejected[0].reason, c.reason);
      continue;
    }
    EXPECT_THAT(result.rejected, IsEmpty());
    ASSERT_EQ(result.imported.size(), 1u);
    EXPECT_EQ(result.imported[0].line, 2);
    // No tolerance: the stored value must be the very double the literal gives.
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
};

// The cut comes before the conversion, so a euro sign in place 51 is not counted as replaced.
// Blanks are trimmed again after the cut: 49 letters, a blank and "yyy" end as 49 letters. Byte 7F
// is kept as the house glyph when the name holds that glyph, whereas the control character U+007F
// is dropped.
TEST(CsvImportTest, NamesBecomeTagsInCodePage437) {
  const NameCase cases[] = {
      {"plain", "Fire", "Fire"},
      {"letters of the code page", "Polizei S\xC3\xBC" "d \xC3\x9F\xC2\xBD\xE2\x96\x91",
       "Polizei S\x81" "d \xE1\xAB\xB0"},
      {"the house glyph is byte 127", "\xE2\x8C\x82", "\x7F"},
      {"no byte for it", "\xE2\x82\xAC" "uro", "?uro", 1},
      {"glyphs of the control bytes", "\xE2\x98\xBA\xE2\x99\xAA", "??", 2},
      {"broken UTF-8", "S\xFC" "d", "S?d", 1},
      {"control characters dropped", "a\tb\x01" "c\x7F" "d\xC2\x85" "e\r\n", "abcde"},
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
  }
}

}  // namespace
}  // namespace korvan
