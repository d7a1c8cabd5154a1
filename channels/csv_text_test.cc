#include "channels/csv_text.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

// Lines passed over and records read between them make up the same records
// as reading them all, in pieces of any size: each record is either passed
// over, which the test allows, or read with its own line and fields.
TEST(CsvTextTest, PassingOverPlainLinesAgreesWithReadingThem) {
  constexpr std::size_t kFields = 3;
  constexpr std::size_t kColumn = 1;
  const auto passable = [](std::string_view field) { return field != "stop"; };
  const std::string texts[] = {
      "a,b,c\nx\ny,z,w\n1,stop,2\n3,4\n",
      "a,b,c\r\nx\r\n\r\n1,stop,2\r\ny,z,w\r\n",
      "a,b,c\rx\r\r1,stop,2\ry,z,w\r",
      "a,b,c\n\"q,\nstop\",1\nx,stop,y\nx,\"stop\",y\ny,\"z\r\n\",w\n1,stop,2",
      "a,b,c\nx,y\nx,y,z\nx,stop,z,w\n,,\n,stop,\nlast,stop,line",
      "a,b,c\n1,2,3\n1,2,3\n4,stop\n\n\n5,6,7\r",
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
      TextInput whole(text, pieceSize);
      CsvReader all(whole);
      all.KeepColumns({kColumn});
      std::vector<Read> expected;
      for (CsvRecord record; all.Next(record);) {
        if (record.fieldCount > 0) expected.push_back({record.line, record.fields});
      }
      // Counted to the end, from the start and from the second record.
      TextInput toCount(text, pieceSize);
      CsvReader counter(toCount);
      EXPECT_EQ(counter.SkipRecords(), expected.size());
      TextInput afterFirst(text, pieceSize);
      CsvReader laterCounter(afterFirst);
      CsvRecord first;
      ASSERT_TRUE(laterCounter.Next(first));
      EXPECT_EQ(laterCounter.SkipRecords(), expected.size() - (first.fieldCount > 0 ? 1 : 0));
      // Whether the test lets the record go by, with its field count.
      std::vector<bool> mayPass;
      TextInput counted(text, pieceSize);
      CsvReader counts(counted);
      for (CsvRecord record; counts.Next(record);) {
        if (record.fieldCount == 0) continue;
        mayPass.push_back(record.fieldCount != kFields ||
                          (record.fields.size() > kColumn && passable(record.fields[kColumn])));
      }
      TextInput skipped(text, pieceSize);
      CsvReader reader(skipped);
      reader.KeepColumns({kColumn});
      std::size_t passed = 0;
      std::size_t next = 0;
      for (CsvRecord record; reader.Next(record);) {
        if (record.fieldCount == 0) continue;
        // The records passed over before this one.
        for (; next < expected.size() && expected[next].line != record.line; ++next, --passed) {
          ASSERT_GT(passed, 0u);
          EXPECT_TRUE(mayPass[next]) << "line " << expected[next].line;
        }
        ASSERT_LT(next, expected.size());
        EXPECT_EQ(record.fields, expected[next].fields);
        ++next;
        passed += reader.SkipPlainLines(kFields, kColumn, passable);
      }
      for (; next < expected.size(); ++next, --passed) {
        ASSERT_GT(passed, 0u);
        EXPECT_TRUE(mayPass[next]) << "line " << expected[next].line;
      }
      EXPECT_EQ(passed, 0u);
    }
  }
}

// A read that fails ends the records and says so.
TEST(CsvTextTest, AFailedReadEndsTheRecords) {
  class FailingInput : public InputFile {
   public:
    FileStatus Read(std::string& piece) override {
      piece = reads_++ == 0 ? "a,b\r\nc" : "";
      if (reads_ == 1) return Succeeded();
      return FileError{"Input/output error"};
    }

   private:
    int reads_ = 0;
  } input;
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
  EXPECT_EQ(CsvLine({"1", "a,b", ""}), "1,\"a,b\",\r\n");
  // What is written reads back as it was.
  const Fields fields = {"x", "\"", ",", "", " y ", "a\r\nb", "S\xC3\xBC" "d"};
  EXPECT_EQ(ReadAll(CsvLine(fields) + CsvLine(fields)),
            (std::vector<Read>{{1, fields}, {3, fields}}));
}

}  // namespace
}  // namespace korvan
