// A CHIRP channel list turned into KORVAN's 16 channels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "channels/channel_memory.h"
#include "channels/chirp_csv.h"

namespace korvan {

struct ImportedChannel {
  int channel = 0;
  int line = 0;                    // the row's line in the file
  std::vector<std::string> notes;  // "snapped from 146.5237", "name shortened"
};

struct RejectedRow {
  int line = 0;
  std::string reason;  // "outside the scanner's ranges", "no free channel left", ...
};

struct ImportResult {
  // How many rows not imported the result keeps for the report; beyond them
  // it only counts.
  static constexpr std::size_t kKeptRejections = 50;

  ChannelMemory memory;                   // a whole new table
  std::vector<ImportedChannel> imported;  // in channel order
  std::vector<RejectedRow> rejected;      // the first kKeptRejections, in file order
  std::size_t rejectedCount = 0;          // all of them
};

// Rows whose Location is 1 to 16 take that channel; the other usable rows
// fill the channels still empty, in file order. A row is usable when its
// field count is the header's (or its extra fields are empty), its Location
// a whole number of an int's range, and its frequency passes the accept test
// and encodes; it is stored as the channel frequency its switches give. The rows are read one at a time and only
// what the table and the report need is kept, so a list of any length costs
// the same memory.
ImportResult ImportChannels(ChirpListReader& rows);

struct NameAsTag {
  std::string tag;
  int replaced = 0;        // characters code page 437 lacks, now "?"
  bool shortened = false;  // more than 50 characters were left
  int breaks = 0;          // tabs and line breaks inside, now blanks
};

// A CSV Name as a tag: code page 437 where the character has a byte there,
// "?" where it has none, a tab or line break one blank, other control
// characters dropped, blanks at either end removed, the first 50
// characters.
NameAsTag TagOfName(std::string_view utf8);

}  // namespace korvan
