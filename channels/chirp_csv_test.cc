/*
 * Checks the CSV text that channel memories are exported to, and the rows that ChirpListReader
 * finds in lists of many shapes. The export is compared once byte for byte and once through
 * ReadAsChirpDoes, a small strict reader that shares no code with the exporter. The reading tests
 * go through ReadChirpList, which feeds the bytes in small pieces, asks for the columns first and
 * then drains the rows. The last test drives the reader directly, to try headers on both sides of
 * its size limit.
 */
#include "channels/chirp_csv.h"

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace korvan {

// Found by the test framework next to the type, for readable failures.
void PrintTo(const ChirpRow& row, std::ostream* os) {
  *os << "line " << row.line << " (" << row.fieldCount << " fields) [" << row.location << "] ["
      << row.frequency << "] [" << row.name << "]";
}

namespace {

// The 21 names here fix the counts used below: an exported row has 20 separators, and the "current
// header" case pads its 5 written fields with 16 commas to reach 21. The older header has 17
// names, so its row of 3 fields gets 14 commas.
const std::string kHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";
// The header of the lists that come with CHIRP, from before it had
// RxDtcsCode, CrossMode, Power and DVCODE.
const std::string kOlderHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL";

// Slots without a frequency give no row, so the Locations jump from 1 to 3 to 12. The expected
// TStep follows the frequency: 146.52 MHz is a whole number of 5 kHz steps, while 460.0125 MHz is
// 92002.5 of those but exactly 36801 steps of 12.5 kHz.
TEST(ChirpCsvTest, ExportsEveryProgrammedChannelAsAReceiveOnlyRow) {
  ChannelMemory memory;
  memory.Slot(1).frequency = 146.52;
  memory.Slot(1).SetTag("Fire");
  memory.Slot(3).frequency = 30.005;
  // The literal is split because a hex escape would otherwise swallow the "d" as a further digit.
  // Byte 81 is a u with umlaut in code page 437 and must come out as the UTF-8 bytes C3 BC, with
  // the outer blanks gone.
  memory.Slot(3).SetTag("  Polizei S\x81" "d  ");
  memory.Slot(12).frequency = 460.0125;
  memory.Slot(12).SetTag("Ops, \"North\"");
  // No tag is set here: a frequency alone makes the slot a row, with an empty Name.
  memory.Slot(16).frequency = 409.6625;
  EXPECT_EQ(ChirpCsvText(memory),
            kHeader + "\r\n"
            "1,Fire,146.520000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,50W,,,,,\r\n"
            "3,Polizei S\xC3\xBC" "d,30.005000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,"
            "5.00,,50W,,,,,\r\n"
            "12,\"Ops, \"\"North\"\"\",460.012500,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,"
            "12.50,,50W,,,,,\r\n"
            "16,,409.662500,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,50W,,,,,\r\n");
  EXPECT_EQ(ChirpCsvText(ChannelMemory()), kHeader + "\r\n");
}

// A reader of KORVAN.CSV written to the rules CHIRP's own CSV reader keeps,
// apart from the code under test: the first line names the columns, each
// later line is one memory whose Location is a whole number, whose Frequency
// is a number of MHz and whose Power is watts (digits, or a number with "W");
// a row with any other Power is refused. Answers the frequencies of the
// memories it accepts, or the line it refused.
struct ChirpReading {
  std::vector<double> frequencies;
  // Stays empty when no row was refused, which is what the tests compare against.
  std::string refused;
};

// Starts with one empty field, so a line with n separators outside quotes gives n + 1 fields, and
// a separator at the end gives a last empty one.
std::vector<std::string> SplitCsvLine(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // This must be tested before the plain quote below. In the three quotes that end "Ops,
    // ""North""" the first two add one quote to the field and the third closes it.
    if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// At least one digit is required, so an empty Power fails, as does a word such as "High"; "50",
// "50W" and "5.0W" pass.
bool IsWatts(const std::string& power) {
  static const std::regex watts(R"(^[0-9]+(\.[0-9]+)?W?$)");
  return std::regex_match(power, watts);
}

// Lines are cut at each line feed before quotes are looked at, so a name holding a line break
// would be torn into two rows. The tags given to it here hold none.
ChirpReading ReadAsChirpDoes(const std::string& csv) {
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::vector<std::string> header = SplitCsvLine(line);
  // A name missing from the header gives header.size(), an index past the row's last field, so the
  // text passed in must have Location, Frequency and Power columns.
  auto column = [&](const char* name) {
    return std::find(header.begin(), header.end(), name) - header.begin();
  };
  ChirpReading reading;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> row = SplitCsvLine(line);
    static const std::regex whole("^[0-9]+$");
    static const std::regex mhz(R"(^[0-9]+\.[0-9]+$)");
    // The field count is compared first: only a row as long as the header can be indexed by the
    // header's columns in the checks after it.
    if (row.size() != header.size() || !std::regex_match(row[column("Location")], whole) ||
        !std::regex_match(row[column("Frequency")], mhz) || !IsWatts(row[column("Power")])) {
      // Reading stops at the first refused row; the frequencies accepted before it stay in the
      // answer.
      reading.refused = line;
      return reading;
    }
    reading.frequencies.push_back(std::stod(row[column("Frequency")]));
  }
  return reading;
}

TEST(ChirpCsvTest, ChirpsRulesAcceptEveryExportedRow) {
  ChannelMemory memory;
  const double frequencies[] = {30.005, 146.52, 409.6625, 460.0125, 511.9875};
  for (int i = 0; i < 5; ++i) {
    // Fills slots 1, 3, 5, 7 and 9. The frequencies stand in slot order, which is the order of the
    // exported rows, so the array can be compared as it is.
    memory.Slot(2 * i + 1).frequency = frequencies[i];
    memory.Slot(2 * i + 1).SetTag(i == 2 ? "Ops, \"North\"" : "");
  }
  const ChirpReading reading = ReadAsChirpDoes(ChirpCsvText(memory));
  EXPECT_EQ(reading.refused, "");
  EXPECT_THAT(reading.frequencies, ::testing::ElementsAreArray(frequencies));

  // The rules themselves refuse what CHIRP refuses.
  std::string emptyPower = ChirpCsvText(memory);
  // Empties the Power of the first row but keeps both separators, so the row still has 21 fields
  // and is refused for its Power, not for its length.
  emptyPower.replace(emptyPower.find(",50W,"), 5, ",,");
  EXPECT_NE(ReadAsChirpDoes(emptyPower).refused, "");
  EXPECT_TRUE(IsWatts("5.0W") && IsWatts("50") && !IsWatts("") && !IsWatts("High"));
}

struct ChirpList {
  std::size_t headerFields = 0;
  std::vector<ChirpRow> rows;
};

// Every row of the list, read in pieces of a few bytes; nothing without the
// Location and Frequency columns.
std::optional<ChirpList> ReadChirpList(const std::string& bytes) {
  // Pieces of 5 bytes are shorter than the word Location, so even a column name has to be put
  // together from several reads.
  TextInput input(bytes, 5);
  ChirpListReader reader(input);
  if (!reader.HasColumns()) return std::nullopt;
  ChirpList list{reader.HeaderFields(), {}};
  while (const ChirpRow* row = reader.Next()) list.rows.push_back(*row);
  return list;
}

// The expected rows list line, field count, location, frequency and name, in that order, whatever
// the order of the columns in the bytes.
struct ListCase {
  const char* what;
  std::string bytes;
  std::size_t headerFields;
  std::vector<ChirpRow> rows;
};

TEST(ChirpCsvTest, FindsTheColumnsByNameWhereverTheyStand) {
  const ListCase cases[] = {
      {"current header", kHeader + "\r\n2,Fire,146.520000,,0.000000" + std::string(16, ',') +
                             "\r\n",
       21, {{2, 21, "2", "146.520000", "Fire"}}},
      {"older header of the stock lists", kOlderHeader + "\n1,Ch 1,462.562500" +
                                              std::string(14, ',') + "\n",
       17, {{2, 17, "1", "462.562500", "Ch 1"}}},
      {"columns in another order", "Frequency,Comment,Location,Name\r\n155.25,x,7,Sheriff\r\n", 4,
       {{2, 4, "7", "155.25", "Sheriff"}}},
      {"no Name column", "Location,Frequency\r\n3,30.5\r\n", 2, {{2, 2, "3", "30.5", ""}}},
      {"blanks around the column names", " Location , Frequency \r\n3,30.5\r\n", 2,
       {{2, 2, "3", "30.5", ""}}},
      {"mark, comments and empty lines before the header",
       "\xEF\xBB\xBF# RepeaterBook export\r\n#\r\n\r\nLocation,Name,Frequency\r\n1,A,146.52\r\n", 3,
       {{5, 3, "1", "146.52", "A"}}},
      {"quoted fields and a line end in a name",
       "Location,Name,Frequency\r\n\"1\",\"Ops, \"\"N\"\"\r\nlate\",\"146.52\"\r\n2,B,30.5\r\n", 3,
       {{2, 3, "1", "146.52", "Ops, \"N\"\r\nlate"}, {4, 3, "2", "30.5", "B"}}},
      {"rows of other lengths are kept with their count",
       "Location,Name,Frequency\r\n1,A\r\n2,B,146.52,x\r\n", 3,
       {{2, 2, "1", "", "A"}, {3, 4, "2", "146.52", "B"}}},
      {"empty lines between rows are no rows", "Location,Frequency\n\n1,30.5\n\n\n2,30.6\n\n", 2,
       {{3, 2, "1", "30.5", ""}, {6, 2, "2", "30.6", ""}}},
      {"header only", kHeader + "\r\n", 21, {}},
      {"extra fields all empty count as the header's",
       "Location,Name,Frequency\r\n1,A,146.52,,\r\n2,B,146.53,\"\",\r\n3,C,146.54,, \r\n", 3,
       {{2, 3, "1", "146.52", "A"}, {3, 3, "2", "146.53", "B"}, {4, 5, "3", "146.54", "C"}}},
      {"blanks around the kept fields are not kept",
       "Location,Name,Frequency\r\n 1 ,\"  Fire  Dept \", 146.52\r\n", 3,
       {{2, 3, "1", "146.52", "Fire  Dept"}}},
      // The separator is the one that splits the header into Location and
      // Frequency; with it, a decimal comma is a point.
      {"semicolons and a decimal comma",
       "Location;Name;Frequency\r\n1;Caf\xC3\xA9, Bar;146,52\r\n2;\"x;y\";\"154,445\"\r\n", 3,
       {{2, 3, "1", "146.52", "Caf\xC3\xA9, Bar"}, {3, 3, "2", "154.445", "x;y"}}},
      {"tabs", "Location\tName\tFrequency\n1\tA, B; C\t146,52\n", 3,
       {{2, 3, "1", "146.52", "A, B; C"}}},
      {"all quoted, with semicolons", "\"Location\";\"Frequency\"\n\"1\";\"146,52\"\n", 2,
       {{2, 2, "1", "146.52", ""}}},
      {"a comma that is no decimal comma is kept",
       "Location;Frequency\n1;146,5,2\n2;1,46.52\n3;146.52\n", 2,
       {{2, 2, "1", "146,5,2", ""}, {3, 2, "2", "1,46.52", ""}, {4, 2, "3", "146.52", ""}}},
      {"a comma list keeps its commas in fields", "Location,Frequency\n1,\"146,52\"\n", 2,
       {{2, 2, "1", "146,52", ""}}},
      {"semicolons inside a comma header: a column Name;x, no Name", "Location,Name;x,Frequency\n1,a;b,146.52\n", 3,
       {{2, 3, "1", "146.52", ""}}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<ChirpList> list = ReadChirpList(c.bytes);
    // The list is dereferenced below, so a missing one ends the whole test here, and the cases
    // after it do not run.
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->headerFields, c.headerFields);
    EXPECT_EQ(list->rows, c.rows);
  }
}

// The first line that is neither empty nor a comment has to be the header: after "Channel list" a
// correct header on the next line no longer counts. A vertical bar is not taken as a separator.
TEST(ChirpCsvTest, WithoutLocationAndFrequencyThereIsNoList) {
  const std::string noList[] = {
      "",
      "# only a comment\r\n\r\n",
      "Name,Frequency\r\nA,146.52\r\n",
      "Location,Name\r\n1,A\r\n",
      "location,frequency\r\n1,146.52\r\n",  // CHIRP's names are matched exactly
      "Channel list\r\nLocation,Frequency\r\n1,146.52\r\n",
      "Location|Frequency\r\n1|146.52\r\n",
  };
  for (const std::string& bytes : noList) {
    SCOPED_TRACE(bytes);
    EXPECT_FALSE(ReadChirpList(bytes).has_value());
  }
}

// A header is read within ChirpListReader::kHeaderBytes, so that one of
// millions of columns costs no memory for them.
TEST(ChirpCsvTest, AHeaderLongerThanItsLimitIsNoList) {
  // "Location,Frequency" is 18 bytes, so limit - 18 commas make a header of exactly the limit,
  // which is still read, and one comma more is too long.
  const std::size_t limit = ChirpListReader::kHeaderBytes;
  const struct {
    std::string header;
    bool tooLong;
  } cases[] = {
      {"Location,Frequency" + std::string(limit - 18, ','), false},
      {"Location,Frequency" + std::string(limit - 17, ','), true},
      {"Location,Frequency" + std::string(20'000'000, ','), true},
  };
  for (const auto& c : cases) {
    // Each header is tried with a row after it and with the input ending right behind it, where no
    // line end marks that the header is complete.
    for (const std::string end : {"\r\n1,146.52\r\n", ""}) {
      SCOPED_TRACE(std::to_string(c.header.size()) + (end.empty() ? " at the end" : ""));
      TextInput input(c.header + end, 4096);
      ChirpListReader reader(input);
      EXPECT_EQ(reader.HeaderTooLong(), c.tooLong);
      EXPECT_EQ(reader.HasColumns(), !c.tooLong);
      // A header that fits but has no row after it still has its columns, and only Next gives
      // null. The row of 2 fields is handed out although the header has far more.
      EXPECT_EQ(reader.Next() == nullptr, c.tooLong || end.empty());
    }
  }
}

}  // namespace
}  // namespace korvan
