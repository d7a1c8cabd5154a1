// Comma-separated text as spreadsheet programs and CHIRP write and read it:
// fields separated by ",", a field in double quotes may hold commas, line
// ends and doubled quotes, records end with CR LF, LF or CR.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvan {

struct CsvRecord {
  int line = 0;  // the line of the file the record starts on, from 1
  std::vector<std::string> fields;  // none for an empty line
};

// Hands out the records of `bytes` one at a time; `bytes` must outlive it. A
// UTF-8 byte-order mark at the start is passed over.
class CsvReader {
 public:
  explicit CsvReader(std::string_view bytes);
  // Passes over the lines ahead that start with `mark` or are empty.
  void SkipLinesStartingWith(char mark);
  // The next record; nothing once the text has ended.
  std::optional<CsvRecord> Next();

 private:
  std::string ReadField();
  // Consumes a line end at the reading position, if one stands there.
  bool SkipLineEnd();
  bool AtLineEnd() const;

  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
};

// The field as it must be written: in double quotes, with its own quotes
// doubled, only when it holds a comma, a quote or a line end.
std::string CsvField(std::string_view text);
// The fields joined by commas, with CR LF after them.
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace korvan
