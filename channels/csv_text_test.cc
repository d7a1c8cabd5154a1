#include "channels/csv_text.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/failing_input.h"

namespace korvan {
namespace {

using Fields = std::vector<std::string>;

struct Read {
  int line;
  Fields fields;
  bool operator==(const Read&) const = default;
};

// Every record, with the text handed to the reader in pieces of `pieceSize`
// bytes: one byte at a time splits every mark, quote and line end.
std::vector<Read> ReadAll(std::string_view bytes, bool skipComments = false,
                          std::size_t pieceSize = std::string::npos) {
  TextInput input{std::string(bytes), pieceSize};
  CsvReader reader(input);
  if (skipComments) reader.SkipLinesStartingWith('#');
  std::vector<Read> records;
  CsvRecord record;
  while (reader.Next(record)) {
    EXPECT_EQ(record.fieldCount, record.fields.size());
    records.push_back({record.line, record.fields});
  }
  return records;
}

void PrintTo(const Read& read, std::ostream* os) {
  *os << "line " << read.line << ":";
  for (const std::string& field : read.fields) *os << " [" << field << "]";
}

struct ReaderCase {
  const char* what;
  std::string bytes;
  std::vector<Read> records;
};

TEST(CsvTextTest, ReadsFieldsAsSpreadsheetsWriteThem) {
  const ReaderCase cases[] = {
      {"CR LF", "a,b\r\nc,d\r\n", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
      {"LF and no end", "a,b\nc,d", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
      {"bare CR", "a\rb\r", {{1, {"a"}}, {2, {"b"}}}},
      {"empty fields", ",a,,\r\n", {{1, {"", "a", "", ""}}}},
      {"blanks kept", " a , b \r\n", {{1, {" a ", " b "}}}},
      {"empty line is a record without fields", "a\r\n\r\nb\r\n",
       {{1, {"a"}}, {2, {}}, {3, {"b"}}}},
      {"quoted comma", "\"a,b\",c\r\n", {{1, {"a,b", "c"}}}},
      {"doubled quotes", "\"say \"\"hi\"\"\",\"\"\"\"\r\n", {{1, {"say \"hi\"", "\""}}}},
      {"empty quoted field", "\"\",x\r\n", {{1, {"", "x"}}}},
      {"line end inside quotes", "\"a\r\nb\",c\r\nd\r\n", {{1, {"a\r\nb", "c"}}, {3, {"d"}}}},
      {"quote inside an unquoted field", "a\"b,c\r\n", {{1, {"a\"b", "c"}}}},
      {"text after the closing quote", "\"ab\"c,d\r\n", {{1, {"abc", "d"}}}},
      {"quote not closed", "\"ab,c\r\nd", {{1, {"ab,c\r\nd"}}}},
      {"byte-order mark", "\xEF\xBB\xBFLocation,Name\r\n", {{1, {"Location", "Name"}}}},
      {"byte-order mark only at the start", "a\r\n\xEF\xBB\xBF" "b\r\n",
       {{1, {"a"}}, {2, {"\xEF\xBB\xBF" "b"}}}},
      {"UTF-8 passes through", "Polizei S\xC3\xBC" "d,1\r\n",
       {{1, {"Polizei S\xC3\xBC" "d", "1"}}}},
      {"nothing", "", {}},
  };
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadAll(c.bytes), c.records);
    EXPECT_EQ(ReadAll(c.bytes, false, 1), c.records);
    EXPECT_EQ(ReadAll(c.bytes, false, 2), c.records);
    // Passed over, the same records count, also from the middle of the text.
    const auto rows = std::count_if(c.records.begin(), c.records.end(),
                                    [](const Read& read) { return !read.fields.empty(); });
    TextInput input(c.bytes, 3);
    CsvReader reader(input);
    EXPECT_EQ(reader.SkipRecords(), static_cast<std::size_t>(rows));
    if (!c.records.empty()) {
      TextInput again(c.bytes, 3);
      CsvReader second(again);
      CsvRecord first;
      ASSERT_TRUE(second.Next(first));
      EXPECT_EQ(second.SkipRecords(), static_cast<std::size_t>(rows - (first.fieldCount > 0)));
    }
  }
}

TEST(CsvTextTest, LeadingCommentAndEmptyLinesArePassedOver) {
  EXPECT_EQ(ReadAll("\xEF\xBB\xBF# made by hand\r\n\r\n#, \"not closed\r\nLocation\r\n# kept\r\n",
                    true),
            (std::vector<Read>{{4, {"Location"}}, {5, {"# kept"}}}));
  EXPECT_EQ(ReadAll("# only a comment\n", true), std::vector<Read>{});
}

// A record costs a bounded amount of memory however long its fields and
// however many: the columns asked for are kept, each up to a limit.
TEST(CsvTextTest, KeepsOnlyTheColumnsAskedForAndCutsLongFields) {
  const std::string huge(3 * CsvRecord::kKeptFieldBytes, 'h');
  TextInput input("a," + huge + ",c,\"" + huge + "\"\r\nx\r\n", 100);
  CsvReader reader(input);
  CsvRecord record;
  reader.KeepColumns({3, 0, 1, 9});
  ASSERT_TRUE(reader.Next(record));
  EXPECT_EQ(record.fieldCount, 4u);
  ASSERT_EQ(record.fields.size(), 4u);
  EXPECT_EQ(record.fields[1], "a");
  EXPECT_EQ(record.fields[2], huge.substr(0, CsvRecord::kKeptFieldBytes + 1));
  EXPECT_TRUE(CsvRecord::IsCut(record.fields[0]) && CsvRecord::IsCut(record.fields[2]));
  EXPECT_FALSE(CsvRecord::IsCut(record.fields[1]));
  EXPECT_EQ(record.fields[3], "");
  reader.KeepColumns({0});
  ASSERT_TRUE(reader.Next(record));
  EXPECT_EQ(record.line, 2);
  EXPECT_EQ(record.fields, std::vector<std::string>{"x"});
  EXPECT_FALSE(reader.Next(record));

  TextInput wide(std::string(CsvReader::kKeptFields + 10, ','));
  CsvReader wideReader(wide);
  ASSERT_TRUE(wideReader.Next(record));
  EXPECT_EQ(record.fieldCount, CsvReader::kKeptFields + 11);
  EXPECT_EQ(record.fields.size(), CsvReader::kKeptFields);
}

// Plain lines are passed over while the test holds, up to one with a quote,
// one the test refuses, or the end of what was read.
TEST(CsvTextTest, PassesOverPlainLinesWhileTheTestHolds) {
  const auto never = [](std::string_view) { return false; };
  TextInput input("a\r\n\nb,c,d\rx\n\"q\"\ne\n1,2\nf\n");
  CsvReader reader(input);
  CsvRecord record;
  ASSERT_TRUE(reader.Next(record));  // the whole text is read now
  EXPECT_EQ(reader.SkipPlainLines(2, 0, never), 2u);
  ASSERT_TRUE(reader.Next(record));
  EXPECT_EQ(record.line, 5);
  EXPECT_EQ(record.fields, std::vector<std::string>{"q"});
  EXPECT_EQ(reader.SkipPlainLines(2, 0, never), 1u);
  ASSERT_TRUE(reader.Next(record));
  EXPECT_EQ(record.line, 7);
  EXPECT_EQ(record.fields, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(reader.SkipPlainLines(2, 0, never), 1u);
  EXPECT_FALSE(reader.Next(record));

  // Only lines of the field count given are asked about, and a field like
  // the last one asked about is not asked again.
  TextInput columns("h\r\na,1,x\r\nb,2\r\nc,2\r\n,3,y,z\r\nd\r\nstop,4\r\n");
  CsvReader second(columns);
  ASSERT_TRUE(second.Next(record));
  std::vector<std::string> seen;
  EXPECT_EQ(second.SkipPlainLines(2, 1, [&](std::string_view field) {
    seen.emplace_back(field);
    return field != "4";
  }), 5u);
  EXPECT_EQ(seen, (std::vector<std::string>{"2", "4"}));
  ASSERT_TRUE(second.Next(record));
  EXPECT_EQ(record.line, 7);
}

// Where each line of the text starts, from line 1, line ends counted as
// the reader counts them.
std::vector<std::size_t> LineStarts(const std::string& text) {
  std::vector<std::size_t> starts = {0, 0};
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    if (text[at] == '\r' || text[at] == '\n') starts.push_back(at + 1);
  }
  return starts;
}

// Lines passed over and records read between them make up the same records
// as reading them all, in pieces of any size: each record is either passed
// over, which the test allows, or read with its own line and fields. A
// record longer than `fieldCount` whose extra fields are empty counts as
// one of that count. With the whole text read at once, the pass stops only
// where it must: at a record the test refuses, one with a quote, or the last.
void ExpectPassingOverAgreesWithReading(const std::string& text, char separator,
                                        std::size_t pieceSize, std::size_t fieldCount,
                                        std::size_t column) {
  SCOPED_TRACE(std::to_string(fieldCount) + " fields, column " + std::to_string(column));
  const auto passable = [](std::string_view field) {
    return field != "stop" && field != "" && field != "xx";
  };
  const auto reader = [&](TextInput& input) {
    CsvReader csv(input);
    csv.UseSeparator(separator);
    return csv;
  };
  const std::vector<std::size_t> lineStarts = LineStarts(text);
  TextInput whole(text, pieceSize);
  CsvReader all = reader(whole);
  all.KeepColumns({column});
  std::vector<Read> expected;
  std::vector<bool> mayPass;  // whether the test lets the record go by
  std::vector<bool> quoted;   // whether a quote stands in it
  for (CsvRecord record; all.Next(record);) {
    if (record.fieldCount == 0) continue;
    if (!expected.empty()) {
      const std::size_t from = lineStarts[static_cast<std::size_t>(expected.back().line)];
      const std::size_t to = lineStarts[static_cast<std::size_t>(record.line)];
      quoted.push_back(text.substr(from, to - from).find('"') != std::string::npos);
    }
    expected.push_back({record.line, record.fields});
    const std::size_t fields = record.filledFields <= fieldCount && record.fieldCount > fieldCount
                                   ? fieldCount
                                   : record.fieldCount;
    // The texts hold no blanks: the value kept is the field as it stands.
    mayPass.push_back(fields != fieldCount || passable(record.fields[0]));
  }
  quoted.push_back(true);  // the last record may be read whatever it holds
  // Counted to the end, from the start and from the second record.
  TextInput toCount(text, pieceSize);
  EXPECT_EQ(reader(toCount).SkipRecords(), expected.size());
  TextInput afterFirst(text, pieceSize);
  CsvReader laterCounter = reader(afterFirst);
  CsvRecord first;
  ASSERT_TRUE(laterCounter.Next(first));
  EXPECT_EQ(laterCounter.SkipRecords(), expected.size() - (first.fieldCount > 0 ? 1 : 0));

  // With the processor's bit count and without, as where it has none.
  for (const bool withoutInstruction : {false, true}) {
    SCOPED_TRACE(withoutInstruction ? "bits counted without the instruction" : "");
    TextInput skipped(text, pieceSize);
    CsvReader csv = reader(skipped);
    if (withoutInstruction) csv.CountBitsWithoutInstruction();
    csv.KeepColumns({column});
    std::size_t passed = 0;
    std::size_t next = 0;
    bool afterPass = false;
    for (CsvRecord record; csv.Next(record);) {
      const bool mustHaveStopped = afterPass && pieceSize == std::string::npos;
      afterPass = false;
      if (record.fieldCount == 0) {
        // An empty line is passed, but one cut by the end of the text.
        EXPECT_FALSE(mustHaveStopped &&
                     lineStarts[static_cast<std::size_t>(record.line)] + 1 < text.size())
            << "stopped at the empty line " << record.line;
        continue;
      }
      // The records passed over before this one.
      for (; next < expected.size() && expected[next].line != record.line; ++next, --passed) {
        ASSERT_GT(passed, 0u);
        EXPECT_TRUE(mayPass[next]) << "line " << expected[next].line;
      }
      ASSERT_LT(next, expected.size());
      EXPECT_TRUE(!mustHaveStopped || !mayPass[next] || quoted[next])
          << "stopped at line " << record.line;
      EXPECT_EQ(record.fields, expected[next].fields);
      ++next;
      passed += csv.SkipPlainLines(fieldCount, column, passable);
      afterPass = true;
    }
    for (; next < expected.size(); ++next, --passed) {
      ASSERT_GT(passed, 0u);
      EXPECT_TRUE(mayPass[next]) << "line " << expected[next].line;
    }
    EXPECT_EQ(passed, 0u);
  }
}

TEST(CsvTextTest, PassingOverPlainLinesAgreesWithReadingThem) {
  const std::string texts[] = {
      "a,b,c\nx\ny,z,w\n1,stop,2\n3,4\n",
      "a,b,c\r\nx\r\n\r\n1,stop,2\r\ny,z,w\r\n",
      "a,b,c\rx\r\r1,stop,2\ry,z,w\r",
      "a,b,c\n\"q,\nstop\",1\nx,stop,y\nx,\"stop\",y\ny,\"z\r\n\",w\n1,stop,2",
      "a,b,c\nx,y\nx,y,z\nx,stop,z,w\n,,\n,stop,\nlast,stop,line",
      "a,b,c\n1,2,3\n1,2,3\n4,stop\n\n\n5,6,7\r",
      "a,b,c\nx,stop,z,,\nx,stop,z,,w\nx,y,z,,,\n,,,,\nx,stop,,\r\nx,stop,z,\"\"\n",
      "\nx\nx\nx\nx\nx\nx\nx\nx\nx\nx\nx\nx\nx\nx\nx\nx\nx\nx\nx\nx\nx\nx\nx\nx\nx\nx\nx\nx\n"
      "\n\r\n\n\r\n\n\r\n\n\r\n\n\r\n\n\r\n\n\r\ny,z\r\ny,z\r\ny,z\r\ny,z\r\ny,z\r\ny,z\r\ny,z\r\n"
      "1,2,3\n1,2,3\n1,2,3\n1,2,3\n1,2,3\n1,2,3\n1,2,3\n1,2,3\n1,2,3\n1,stop,3\n",
  };
  // Repeated, so that lines, CR LFs, quotes and empty lines fall on every
  // place of the 64-byte blocks the lines are looked at in.
  for (const std::string& base : texts) {
    for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{5}, std::size_t{64},
                                        std::size_t{100}, std::string::npos}) {
      std::string text;
      for (int i = 0; i < 20; ++i) text += base;
      SCOPED_TRACE(base + " in pieces of " + std::to_string(pieceSize));
      ExpectPassingOverAgreesWithReading(text, ',', pieceSize, 3, 1);
    }
  }
}

// Lines longer than a block, of every field count from one to six, with
// quoted fields across the edges of blocks, empty fields at the end and the
// field asked about in every form, separated by each separator and asked
// about for every field count and column.
TEST(CsvTextTest, PassingOverLongLinesAgreesWithReadingThem) {
  std::mt19937 random(29);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const char* const values[] = {"", "ab", "xy", "xx", "stop"};
  for (const char separator : {',', ';', '\t'}) {
    std::string text;
    for (int line = 0; line < 400; ++line) {
      const int fields = 1 + below(6);
      for (int field = 0; field < fields; ++field) {
        if (field > 0) text += separator;
        const int kind = below(9);
        if (kind < 5) {
          text += values[kind];
        } else if (kind < 7) {
          text += std::string(static_cast<std::size_t>(1 + below(150)), 'x');
        } else if (kind == 7) {
          text += "\"q" + std::string(static_cast<std::size_t>(below(90)), separator) + "\"\"\"";
        } else {
          text += "ab";
        }
      }
      // Empty fields after the last, as spreadsheets leave them.
      if (below(3) == 0) text += std::string(static_cast<std::size_t>(1 + below(4)), separator);
      text += below(4) == 0 ? "\r\n" : below(8) == 0 ? "\n\n" : "\n";
    }
    // A line of empty extra fields that ends at every place of a block, the
    // block after it without a separator.
    for (std::size_t shift = 0; shift < 64; ++shift) {
      for (const char* end : {"\n", "\r\n"}) {
        text += std::string(shift, 'x') + "\n" + "ab" + separator + "stop" + separator + "ab" +
                separator + separator + end + std::string(130, 'x') + "\n";
      }
      // Lines of one field in a block without a separator, after a line
      // that has one.
      text += std::string("ab") + separator + std::string(60 + shift, 'x') + "\nstop\nxx\n" +
              std::string(130, 'x') + "\n";
    }
    // Runs of lines of a few bytes, which whole blocks are passed over in.
    const std::string shortLines[] = {"", "a", "xx", "ab", "stop"};
    for (int line = 0; line < 3000; ++line) {
      for (int field = below(4); field >= 0; --field) {
        text += shortLines[below(line % 7 == 0 ? 5 : 2)];
        if (field > 0) text += separator;
      }
      text += below(5) == 0 ? "\r\n" : "\n";
    }
    for (const std::size_t pieceSize : {std::size_t{7}, std::size_t{1000}, std::string::npos}) {
      SCOPED_TRACE(std::string("separator ") + separator + " in pieces of " +
                   std::to_string(pieceSize));
      for (std::size_t fieldCount = 1; fieldCount <= 4; ++fieldCount) {
        for (std::size_t column = 0; column < fieldCount; ++column) {
          ExpectPassingOverAgreesWithReading(text, separator, pieceSize, fieldCount, column);
        }
      }
    }
    // The longest line between two line ends of one block, with as many
    // fields as asked about.
    std::string widest;
    for (std::size_t shift = 0; shift < 64; ++shift) {
      widest += std::string(shift, 'x') + "\n" + std::string(62, separator) + "\n";
      for (int i = 0; i < 10; ++i) widest += "a\n";
    }
    ExpectPassingOverAgreesWithReading(widest, separator, std::string::npos, 63, 1);
    // The shortest line of two fields after a block's first line end, empty
    // lines after it.
    std::string narrowest;
    for (std::size_t shift = 0; shift < 64; ++shift) {
      narrowest += std::string(shift, 'x') + "\n" + separator + "\n" + std::string(70, '\n') + "a\n";
    }
    ExpectPassingOverAgreesWithReading(narrowest, separator, std::string::npos, 2, 0);
  }
}

// A read that fails ends the records and says so.
TEST(CsvTextTest, AFailedReadEndsTheRecords) {
  FailingInput input("a,b\r\nc");
  CsvReader reader(input);
  CsvRecord record;
  EXPECT_TRUE(reader.Next(record));
  EXPECT_TRUE(reader.Next(record));
  EXPECT_FALSE(reader.Next(record));
  EXPECT_TRUE(reader.Failed());
}

TEST(CsvTextTest, QuotesOnlyTheFieldsThatNeedIt) {
  EXPECT_EQ(CsvField("Fire Dept"), "Fire Dept");
  EXPECT_EQ(CsvField(""), "");
  EXPECT_EQ(CsvField("Tone->Tone"), "Tone->Tone");
  EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
  EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(CsvField("two\nlines"), "\"two\nlines\"");
  // A spreadsheet that splits on semicolons or tabs too would cut these.
  EXPECT_EQ(CsvField("Fire; Rescue"), "\"Fire; Rescue\"");
  EXPECT_EQ(CsvField("a\tb"), "\"a\tb\"");
  EXPECT_EQ(CsvLine({"1", "a,b", ""}), "1,\"a,b\",\r\n");
  // What is written reads back as it was.
  const Fields fields = {"x", "\"", ",", "", " y ", "a\r\nb", "S\xC3\xBC" "d", "p;q", "\t"};
  EXPECT_EQ(ReadAll(CsvLine(fields) + CsvLine(fields)),
            (std::vector<Read>{{1, fields}, {3, fields}}));
}

}  // namespace
}  // namespace korvan
