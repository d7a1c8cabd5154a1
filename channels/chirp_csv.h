// Channel lists in the CSV layout of CHIRP, which most scanner owners keep
// their frequencies in and which RepeaterBook and RadioReference export.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "channels/channel_memory.h"

namespace korvan {

inline const std::string kCsvFileName = "KORVAN.CSV";

// The export: CHIRP's current header, then one row per programmed channel
// with its number as Location, its tag in UTF-8 as Name, the frequency with
// six decimals, the band's channel step and receive-only values elsewhere.
// UTF-8, CR LF.
std::string ChirpCsvText(const ChannelMemory& memory);

// One record under the header, its fields picked by column name.
struct ChirpRow {
  int line = 0;
  std::size_t fieldCount = 0;
  std::string location;
  std::string frequency;
  std::string name;  // empty when the header has no Name column

  bool operator==(const ChirpRow&) const = default;
};

struct ChirpList {
  std::size_t headerFields = 0;
  std::vector<ChirpRow> rows;  // in file order; empty lines left out
};

// Reads a list as CHIRP does: the header is the first line that is neither
// empty nor starts with "#", and its columns are found by name in any order.
// Nothing when that header has no Location or no Frequency column.
std::optional<ChirpList> ReadChirpList(std::string_view bytes);

}  // namespace korvan
