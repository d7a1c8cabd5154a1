// Any bytes as a CHIRP list, read in pieces of any size in the encoding told
// from them: the import must neither crash nor hang, every channel it stores
// must be a frequency the switches give, every row must be either in the
// table or counted as left out, and every line of the report must be one
// line that holds nothing a terminal would obey.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "channels/channel_frequency.h"
#include "channels/chirp_csv.h"
#include "channels/csv_encoding.h"
#include "channels/csv_import.h"
#include "channels/import_report.h"
#include "engine/frequency_text.h"
#include "pc/code_page_437.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvan;
  if (size == 0) return 0;
  // The first byte is the size of the pieces the list is read in.
  const std::size_t pieceSize = data[0] == 0 ? std::string::npos : data[0];
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  TextInput told(bytes, pieceSize);
  const FileResult<ListEncoding> encoding = ListEncodingOf(told);
  FuzzCheck(encoding.Ok());
  TextInput input(bytes, pieceSize);
  Utf8Input text(input, *encoding);
  ChirpListReader rows(text);
  const ImportResult result = ImportChannels(rows);

  FuzzCheck(result.imported.size() + result.rejectedCount == rows.RowsRead());
  FuzzCheck(result.rejected.size() <= ImportResult::kKeptRejections);
  FuzzCheck(result.rejected.size() == std::min(result.rejectedCount, ImportResult::kKeptRejections));
  std::set<int> lines;
  for (const RejectedRow& row : result.rejected) FuzzCheck(lines.insert(row.line).second);
  for (const ImportedChannel& row : result.imported) {
    FuzzCheck(lines.insert(row.line).second);
    const ChannelSlot& slot = result.memory.Slot(row.channel);
    const ChannelFrequency stored = ChannelFrequencyOf(FrequencyText(slot.frequency.Mhz()));
    FuzzCheck(stored.verdict == ChannelVerdict::kUsable && stored.frequency == slot.frequency.Mhz());
  }
  int programmed = 0;
  for (int channel = 1; channel <= ChannelMemory::kChannels; ++channel) {
    programmed += result.memory.Slot(channel).IsProgrammed() ? 1 : 0;
  }
  FuzzCheck(programmed == static_cast<int>(result.imported.size()));

  const std::string report = ImportReportText(result);
  for (char c : report) FuzzCheck(c == '\n' || static_cast<unsigned char>(c) >= 0x20);
  FuzzCheck(report.find("\x7F") == std::string::npos);
  std::string again;
  for (const char32_t c : DecodeUtf8(report)) {
    FuzzCheck(!(c >= 0x80 && c < 0xA0) && !(c >= 0x202A && c <= 0x202E) &&
              !(c >= 0x2066 && c <= 0x2069));
    again += EncodeUtf8(c);
  }
  FuzzCheck(again == report);  // well-formed UTF-8 throughout
  return 0;
}
