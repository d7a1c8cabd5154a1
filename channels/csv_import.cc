#include "channels/csv_import.h"

#include <algorithm>
#include <array>
#include <optional>

#include "channels/channel_frequency.h"
#include "engine/frequency_text.h"
#include "pc/code_page_437.h"
#include "pc/terminal_text.h"

namespace korvan {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

std::u32string TrimmedBlanks(std::u32string text) {
  text.erase(0, std::min(text.size(), text.find_first_not_of(U' ')));
  text.erase(text.find_last_not_of(U' ') + 1);
  return text;
}

enum class LocationKind { kChannel, kAnywhere, kNotANumber, kNotAChannel };

struct Location {
  LocationKind kind = LocationKind::kAnywhere;
  int channel = 0;
};

// A whole number; 1 to 16 names a channel, any other number of an int's
// range (and an empty field) lets the row go to whichever channel is free.
// A number beyond that range is no channel number CHIRP or a spreadsheet
// would write.
Location LocationOf(std::string_view field) {
  const std::string text = TrimBlanks(field);
  if (text.empty()) return {};
  const bool sign = text[0] == '-' || text[0] == '+';
  const std::string_view digits = std::string_view(text).substr(sign ? 1 : 0);
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) {
    return {LocationKind::kNotANumber};
  }
  const auto significant = digits.find_first_not_of('0');
  if (significant == std::string_view::npos) return {};
  const std::string_view value = digits.substr(significant);
  const std::string_view limit = text[0] == '-' ? "2147483648" : "2147483647";
  if (value.size() > limit.size() || (value.size() == limit.size() && value > limit)) {
    return {LocationKind::kNotAChannel};
  }
  if (text[0] == '-' || value.size() > 2) return {};
  const int channel = std::stoi(std::string(value));
  if (channel > ChannelMemory::kChannels) return {};
  return {LocationKind::kChannel, channel};
}

// A field as the report shows it: on one line, what a terminal would obey
// written out (TerminalSafe), and no longer than a line has room for.
std::string Shown(std::string_view field) {
  constexpr std::size_t kShownBytes = 40;
  std::string shown = TerminalSafe(field.substr(0, kShownBytes + 4));
  if (shown.size() <= kShownBytes && field.size() <= kShownBytes + 4) return shown;
  shown.resize(kShownBytes);
  // Cut before a character that is not whole.
  while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80) {
    shown.pop_back();
  }
  if (!shown.empty() && static_cast<unsigned char>(shown.back()) >= 0xC0) shown.pop_back();
  return shown + "\u2026";
}

// A field longer than the reader keeps, described as it is.
std::string TooLong(std::string_view column) {
  return "too long (" + std::string(column) + " of more than " +
         std::to_string(CsvRecord::kKeptFieldBytes) + " bytes)";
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

// The candidate a row makes, or why it makes none.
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
  if (CsvRecord::IsCut(row.location)) return reject([] { return TooLong("Location"); });
  if (candidate.location.kind == LocationKind::kNotANumber ||
      candidate.location.kind == LocationKind::kNotAChannel) {
    return reject([&] {
      return std::string(candidate.location.kind == LocationKind::kNotANumber
                             ? "not a number ("
                             : "not a channel number (") +
             InQuotes("Location", TrimBlanks(row.location)) + ")";
    });
  }
  if (CsvRecord::IsCut(row.frequency)) return reject([] { return TooLong("Frequency"); });
  const std::string written = TrimBlanks(row.frequency);
  const std::optional<double> value = DecimalValue(written);
  if (!value) {
    return reject([&] { return "not a number (" + InQuotes("Frequency", written) + ")"; });
  }
  // The value in as many digits as the channel texts take: a frequency
  // printed with 17 digits ("146.52000000000001") names the same channel.
  const ChannelFrequency channel = ChannelFrequencyOf(FrequencyText(*value));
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
  if (name.breaks > 0) {
    candidate.notes.push_back(name.breaks == 1 ? "1 tab or line break made a blank"
                                               : std::to_string(name.breaks) +
                                                     " tabs or line breaks made blanks");
  }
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
  // A tab or line break (CR LF being one) stands between words: it becomes
  // one blank, held apart from the blanks of the text until the ends are
  // trimmed so that those inside can be counted.
  constexpr char32_t kBreak = 0x110000;
  std::u32string kept;
  const std::u32string decoded = DecodeUtf8(utf8);
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    const char32_t c = decoded[i];
    if (c == U'\t' || c == U'\n' || (c == U'\r' && (i + 1 == decoded.size() || decoded[i + 1] != U'\n'))) {
      kept += kBreak;
    } else if (!IsControl(c)) {
      kept += c;
    }
  }
  const std::u32string ends = {U' ', kBreak};
  kept.erase(0, std::min(kept.size(), kept.find_first_not_of(ends)));
  kept.erase(kept.find_last_not_of(ends) + 1);
  NameAsTag name;
  name.breaks = static_cast<int>(std::count(kept.begin(), kept.end(), kBreak));
  std::replace(kept.begin(), kept.end(), kBreak, U' ');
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
