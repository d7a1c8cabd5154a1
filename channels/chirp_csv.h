// Channel lists in the CSV layout of CHIRP, which most scanner owners keep
// their frequencies in and which RepeaterBook and RadioReference export.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "channels/channel_memory.h"
#include "channels/csv_text.h"
#include "files/file_system.h"

namespace korvan {

inline const std::string kCsvFileName = "KORVAN.CSV";

// The export: CHIRP's current header, then one row per programmed channel
// with its number as Location, its tag in UTF-8 as Name, the frequency with
// six decimals, the band's channel step, 50W as Power and receive-only
// values elsewhere. UTF-8, CR LF.
std::string ChirpCsvText(const ChannelMemory& memory);

// One record under the header, its fields picked by column name; a field
// longer than CsvRecord::kKeptFieldBytes is cut (CsvRecord::IsCut).
struct ChirpRow {
  int line = 0;
  std::size_t fieldCount = 0;
  std::string location;
  std::string frequency;
  std::string name;  // empty when the header has no Name column

  bool operator==(const ChirpRow&) const = default;
};

// Reads a list as CHIRP does, a row at a time: the header is the first line
// that is neither empty nor starts with "#", and its columns are found by
// name in any order. The separator is the one of ",", ";" and tab that
// splits the header into fields naming Location and Frequency; with ";" or
// tab, which spreadsheets use where a comma is the decimal point, a
// Frequency with one decimal comma ("146,52") is read as "146.52". A row
// longer than the header whose extra fields are all empty counts as one of
// the header's length.
class ChirpListReader {
 public:
  // The longest header read: CHIRP's is some 200 bytes, and a header of no
  // end would otherwise cost memory for every column it names.
  static constexpr std::size_t kHeaderBytes = 65536;

  explicit ChirpListReader(InputFile& input);
  // Whether the header names the columns Location and Frequency; without
  // them there are no rows.
  bool HasColumns() const { return hasColumns_; }
  // Whether the header ran past kHeaderBytes: such a list has no rows.
  bool HeaderTooLong() const { return headerTooLong_; }
  std::size_t HeaderFields() const { return headerFields_; }
  // The next row in file order, empty lines left out; it stays until the
  // next call. nullptr once the rows have ended.
  const ChirpRow* Next();
  // Passes over the rows left, counting them, for a list whose remaining
  // rows can change nothing.
  void SkipRows() { rowsRead_ += reader_.SkipRecords(); }
  // Passes over the plain rows ahead whose field count is not the header's,
  // and those with it for which `skip(location)` holds
  // (CsvReader::SkipPlainLines), counting them; answers how many.
  template <typename Skip>
  std::size_t SkipRowsWhere(const Skip& skip) {
    const std::size_t skipped = reader_.SkipPlainLines(headerFields_, locationColumn_, skip);
    rowsRead_ += skipped;
    return skipped;
  }
  // Whether the rows stopped because a read of the file failed.
  bool Failed() const { return reader_.Failed(); }
  const std::string& FailureReason() const { return reader_.FailureReason(); }
  std::size_t RowsRead() const { return rowsRead_; }

 private:
  CsvReader reader_;
  CsvRecord record_;
  ChirpRow row_;
  bool hasColumns_ = false;
  bool headerTooLong_ = false;
  std::size_t locationColumn_ = 0;
  std::size_t headerFields_ = 0;
  std::size_t rowsRead_ = 0;
};

}  // namespace korvan
