// Any bytes as a CHIRP list, read in pieces of any size: the import must
// neither crash nor hang, every channel it stores must be a frequency the
// switches give, every row must be either in the table or counted as left
// out, and every line of the report must be one line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "channels/channel_frequency.h"
#include "channels/chirp_csv.h"
#include "channels/csv_import.h"
#include "channels/import_report.h"
#include "engine/frequency_text.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvan;
  if (size == 0) return 0;
  // The first byte is the size of the pieces the list is read in.
  const std::size_t pieceSize = data[0] == 0 ? std::string::npos : data[0];
  TextInput input(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), pieceSize);
  ChirpListReader rows(input);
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
  return 0;
}
