#include "channels/csv_import.h"

#include <algorithm>
#include <array>
#include <optional>

#include "channels/channel_frequency.h"
#include "engine/frequency_text.h"
#include "pc/code_page_437.h"

namespace korvan {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

std::u32string TrimmedBlanks(std::u32string text) {
  text.erase(0, std::min(text.size(), text.find_first_not_of(U' ')));
  text.erase(text.find_last_not_of(U' ') + 1);
  return text;
}

enum class LocationKind { kChannel, kAnywhere, kNotANumber };

struct Location {
  LocationKind kind = LocationKind::kAnywhere;
  int channel = 0;
};

// A whole number; 1 to 16 names a channel, any other number (and an empty
// field) lets the row go to whichever channel is free.
Location LocationOf(std::string_view field) {
  const std::string text = TrimBlanks(field);
  if (text.empty()) return {};
  const bool sign = text[0] == '-' || text[0] == '+';
  const std::string_view digits = std::string_view(text).substr(sign ? 1 : 0);
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) {
    return {LocationKind::kNotANumber};
  }
  const auto significant = digits.find_first_not_of('0');
  if (text[0] == '-' || significant == std::string_view::npos) return {};
  const std::string_view value = digits.substr(significant);
  if (value.size() > 2) return {};
  const int channel = std::stoi(std::string(value));
  if (channel > ChannelMemory::kChannels) return {};
  return {LocationKind::kChannel, channel};
}

// A field as the report shows it: on one line, control characters written
// as \n, \r, \t or \xHH, and no longer than a line has room for.
std::string Shown(std::string_view field) {
  constexpr std::size_t kShownBytes = 40;
  std::string shown;
  std::size_t taken = 0;
  for (; taken < field.size() && shown.size() < kShownBytes; ++taken) {
    const auto c = static_cast<unsigned char>(field[taken]);
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      constexpr char kHex[] = "0123456789ABCDEF";
      shown += {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
    } else {
      shown += static_cast<char>(c);
    }
  }
  if (taken == field.size()) return shown;
  // Cut before a character that is not whole.
  while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80) {
    shown.pop_back();
  }
  if (!shown.empty() && static_cast<unsigned char>(shown.back()) >= 0xC0) shown.pop_back();
  return shown + "\u2026";
}

std::string InQuotes(std::string_view column, std::string_view value) {
  return std::string(column) + " \"" + Shown(value) + "\"";
}

// A row that passed every check but the one for a free channel.
struct Candidate {
  int line = 0;
  Location location;
  double frequency = 0;
  std::string tag;
  std::vector<std::string> notes;
};

// The candidate a row makes, or why it makes none.
// The rows not imported: the first few by line, for the report, and how
// many in all.
class Rejections {
 public:
  explicit Rejections(ImportResult& result) : result_(result) {}

  void Add(int line, std::string reason) {
    ++result_.rejectedCount;
    if (!WouldKeep(line)) return;
    std::vector<RejectedRow>& kept = result_.rejected;
    const auto at = std::upper_bound(kept.begin(), kept.end(), line,
                                     [](int l, const RejectedRow& row) { return l < row.line; });
    kept.insert(at, {line, std::move(reason)});
    if (kept.size() > ImportResult::kKeptRejections) kept.pop_back();
  }
  // Whether a row of this line not imported would be shown in the report.
  bool WouldKeep(int line) const {
    return result_.rejected.size() < ImportResult::kKeptRejections ||
           result_.rejected.back().line > line;
  }

 private:
  ImportResult& result_;
};

std::optional<Candidate> CandidateOf(const ChirpRow& row, std::size_t headerFields,
                                     Rejections& rejected) {
  // The reason is put into words only for a row the report shows.
  auto reject = [&](auto reasonOf) {
    rejected.Add(row.line, rejected.WouldKeep(row.line) ? reasonOf() : std::string());
    return std::nullopt;
  };
  if (row.fieldCount != headerFields) {
    return reject([&] {
      return "bad field count (" + std::to_string(row.fieldCount) + " fields, the header has " +
             std::to_string(headerFields) + ")";
    });
  }
  Candidate candidate;
  candidate.line = row.line;
  candidate.location = LocationOf(row.location);
  if (CsvRecord::IsCut(row.location) || candidate.location.kind == LocationKind::kNotANumber) {
    return reject([&] {
      return "not a number (" + InQuotes("Location", TrimBlanks(row.location)) + ")";
    });
  }
  const std::string written = TrimBlanks(row.frequency);
  const std::optional<double> value =
      CsvRecord::IsCut(row.frequency) ? std::nullopt : DecimalValue(written);
  if (!value) {
    return reject([&] { return "not a number (" + InQuotes("Frequency", written) + ")"; });
  }
  const ChannelFrequency channel = ChannelFrequencyOf(written);
  switch (channel.verdict) {
    case ChannelVerdict::kOutsideRanges:
      return reject(
          [&] { return "outside the scanner's ranges (" + Shown(written) + " MHz)"; });
    case ChannelVerdict::kUnreachable:
      return reject([&] {
        return "between channels no switch setting reaches (" + Shown(written) + " MHz)";
      });
    case ChannelVerdict::kUsable:
      break;
  }
  candidate.frequency = channel.frequency;
  if (channel.frequency != *value) {
    candidate.notes.push_back("snapped from " + Shown(written));
  }
  const NameAsTag name = TagOfName(row.name);
  candidate.tag = name.tag;
  if (name.shortened) candidate.notes.push_back("name shortened");
  if (name.replaced > 0) {
    candidate.notes.push_back(std::to_string(name.replaced) +
                              (name.replaced == 1 ? " character" : " characters") + " shown as ?");
  }
  return candidate;
}

}  // namespace

ImportResult ImportChannels(ChirpListReader& rows) {
  ImportResult result;
  Rejections rejected(result);
  std::array<int, ChannelMemory::kChannels + 1> takenBy{};  // the line that took each channel
  auto place = [&](Candidate& candidate, int channel) {
    takenBy[channel] = candidate.line;
    ChannelSlot& slot = result.memory.Slot(channel);
    slot.frequency = candidate.frequency;
    slot.SetTag(candidate.tag);
    result.imported.push_back({channel, candidate.line, std::move(candidate.notes)});
  };
  // The rows that take whichever channel is left, in file order: no more
  // than there are channels can ever be placed.
  std::vector<Candidate> anywhere;
  int taken = 0;
  // Whether a row of the header's length is left out whatever its other
  // fields hold.
  const auto cannotTake = [&](std::string_view locationField) {
    const Location location = LocationOf(locationField);
    if (location.kind == LocationKind::kNotANumber) return true;
    const bool mayTakeItsChannel =
        location.kind == LocationKind::kChannel && takenBy[location.channel] == 0;
    return !mayTakeItsChannel && anywhere.size() == ChannelMemory::kChannels;
  };
  // Whether any row is.
  const auto cannotBePlaced = [&](std::size_t fieldCount, std::string_view locationField) {
    return fieldCount != rows.HeaderFields() || cannotTake(locationField);
  };
  while (const ChirpRow* row = rows.Next()) {
    // Once every channel is taken by its Location and the report holds as
    // many rows as it shows, the rows left are only counted: each is left
    // out, and none would be shown.
    if (taken == ChannelMemory::kChannels &&
        result.rejected.size() == ImportResult::kKeptRejections) {
      const std::size_t before = rows.RowsRead();
      rows.SkipRows();
      result.rejectedCount += rows.RowsRead() - before + 1;
      break;
    }
    // A row that cannot be placed and would not be shown is only counted;
    // while the report is full, so are the plain lines after it that cannot
    // be placed either, without reading them into rows.
    if (!rejected.WouldKeep(row->line) && cannotBePlaced(row->fieldCount, row->location)) {
      rejected.Add(row->line, "");
      result.rejectedCount += rows.SkipRowsWhere(cannotTake);
      continue;
    }
    const Location location = LocationOf(row->location);
    const bool mayTakeItsChannel =
        location.kind == LocationKind::kChannel && takenBy[location.channel] == 0;
    const bool full = anywhere.size() == ChannelMemory::kChannels;
    std::optional<Candidate> candidate = CandidateOf(*row, rows.HeaderFields(), rejected);
    if (!candidate) continue;
    if (mayTakeItsChannel) {
      place(*candidate, location.channel);
      ++taken;
      continue;
    }
    if (location.kind == LocationKind::kChannel) {
      candidate->notes.push_back("Location " + std::to_string(location.channel) +
                                 " taken by line " + std::to_string(takenBy[location.channel]));
    }
    if (full) {
      rejected.Add(candidate->line, "no free channel left");
    } else {
      anywhere.push_back(std::move(*candidate));
    }
  }
  int free = 1;
  for (Candidate& candidate : anywhere) {
    while (free <= ChannelMemory::kChannels && takenBy[free] != 0) ++free;
    if (free > ChannelMemory::kChannels) {
      rejected.Add(candidate.line, "no free channel left");
    } else {
      place(candidate, free);
    }
  }
  std::sort(result.imported.begin(), result.imported.end(),
            [](const ImportedChannel& a, const ImportedChannel& b) {
              return a.channel < b.channel;
            });
  return result;
}

NameAsTag TagOfName(std::string_view utf8) {
  std::u32string kept;
  for (char32_t c : DecodeUtf8(utf8)) {
    if (!IsControl(c)) kept += c;
  }
  kept = TrimmedBlanks(std::move(kept));
  NameAsTag name;
  name.shortened = kept.size() > ChannelSlot::kTagWidth;
  if (name.shortened) kept = TrimmedBlanks(kept.substr(0, ChannelSlot::kTagWidth));
  for (char32_t c : kept) {
    // Bytes below 32 show glyphs on the PC screen, but a tag cannot keep them.
    const std::optional<std::uint8_t> byte = UnicodeToCp437(c);
    if (byte && *byte >= 0x20) {
      name.tag += static_cast<char>(*byte);
    } else {
      name.tag += '?';
      ++name.replaced;
    }
  }
  return name;
}

}  // namespace korvan
