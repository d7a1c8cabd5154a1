// Comma-separated text as spreadsheet programs and CHIRP write and read it:
// fields separated by ",", a field in double quotes may hold commas, line
// ends and doubled quotes, records end with CR LF, LF or CR.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_system.h"

namespace korvan {

struct CsvRecord {
  int line = 0;                // the line of the file the record starts on, from 1
  std::size_t fieldCount = 0;  // 0 for an empty line
  // The fields asked for. A field is kept up to kKeptFieldBytes and one byte
  // more, so that a longer one shows as cut: no record costs more memory
  // than that, however long its fields.
  std::vector<std::string> fields;
  static constexpr std::size_t kKeptFieldBytes = 1024;
  static bool IsCut(const std::string& field) { return field.size() > kKeptFieldBytes; }
};

// Hands out the records of a file one at a time as it reads it in pieces. A
// UTF-8 byte-order mark at the start is passed over.
class CsvReader {
 public:
  // The first fields of a record that Next keeps when it is not told which.
  static constexpr std::size_t kKeptFields = 1024;

  explicit CsvReader(InputFile& input);
  // Passes over the lines ahead that start with `mark` or are empty.
  void SkipLinesStartingWith(char mark);
  // From now on Next keeps the fields of these columns, in this order (empty
  // where a record is shorter), instead of the first kKeptFields.
  void KeepColumns(const std::vector<std::size_t>& columns);
  // The next record into `record`; false once the text has ended.
  bool Next(CsvRecord& record);
  // Reads to the end of the text, keeping nothing; answers how many records
  // that are not empty lines it passed.
  std::size_t SkipRecords();
  // Passes over the plain lines ahead (no quote in them) for which
  // `skip(fieldCount, field)` holds, `field` being the one in `column` (""
  // when the line is shorter), and over empty lines, as far as the text read
  // so far reaches; answers how many records it passed. It stops before any
  // other line.
  template <typename Skip>
  std::size_t SkipPlainLines(std::size_t column, const Skip& skip) {
    std::size_t records = 0;
    std::size_t at = at_;
    int lines = 0;
    PlainLine line;
    while (NextPlainLine(at, column, line) &&
           (line.fieldCount == 0 || skip(line.fieldCount, line.field))) {
      records += line.fieldCount > 0 ? 1 : 0;
      ++lines;
      at = line.next;
    }
    at_ = at;
    line_ += lines;
    return records;
  }
  // Whether reading stopped because a read of the file failed.
  bool Failed() const { return failed_; }

 private:
  struct PlainLine {
    std::size_t fieldCount = 0;  // 0 for an empty line
    std::string_view field;
    std::size_t next = 0;  // where the line after it starts
  };
  // The whole plain line at `from` in the text read so far; false when there
  // is none. Here, to be inlined into SkipPlainLines: a list
  // of one-character lines costs this for each two bytes.
  bool NextPlainLine(std::size_t from, std::size_t column, PlainLine& line) const {
    const char* const data = piece_.data();
    const char* const stop = data + piece_.size();
    const char* const start = data + from;
    std::size_t fields = 1;
    const char* fieldStart = start;
    const char* at = start;
    line.field = {};
    for (;; ++at) {
      while (at != stop && !IsPlainLineStop(*at)) ++at;
      if (at == stop || *at == '"') return false;
      if (fields - 1 == column) line.field = std::string_view(fieldStart, at - fieldStart);
      if (*at != ',') break;
      ++fields;
      fieldStart = at + 1;
    }
    // A line end not yet read whole: a CR whose LF may come in the next piece.
    if (*at == '\r' && at + 1 == stop) return false;
    line.fieldCount = at > start ? fields : 0;
    line.next = static_cast<std::size_t>(at - data) + (*at == '\r' && at[1] == '\n' ? 2 : 1);
    return true;
  }
  // A comma, a line end or a quote; none is above the comma, so most bytes
  // are told apart by one comparison.
  static bool IsPlainLineStop(char c) {
    return static_cast<unsigned char>(c) <= ',' &&
           (c == ',' || c == '\n' || c == '\r' || c == '"');
  }
  bool Fill();
  bool AtEnd() { return at_ >= piece_.size() && !Fill(); }
  // Consumes a line end at the reading position, if one stands there.
  bool SkipLineEnd();
  bool AtLineEnd();
  // Reads one field into `into`, or past it when `into` is nullptr.
  void ReadField(std::string* into);
  void ReadRecord(CsvRecord& record);

  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

  InputFile& input_;
  // For each column up to the last one asked for, its place among the fields
  // kept, or kNoSlot.
  std::vector<std::size_t> slotOf_;
  std::size_t keptColumns_ = 0;
  bool keepsColumns_ = false;
  std::string piece_;
  std::size_t at_ = 0;
  bool ended_ = false;
  bool failed_ = false;
  int line_ = 1;
};

// The field as it must be written: in double quotes, with its own quotes
// doubled, only when it holds a comma, a quote or a line end.
std::string CsvField(std::string_view text);
// The fields joined by commas, with CR LF after them.
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace korvan
