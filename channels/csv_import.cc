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

std::string InQuotes(std::string_view column, std::string_view value) {
  return std::string(column) + " \"" + std::string(value) + "\"";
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
std::optional<Candidate> CandidateOf(const ChirpRow& row, std::size_t headerFields,
                                     std::vector<RejectedRow>& rejected) {
  auto reject = [&](std::string reason) {
    rejected.push_back({row.line, std::move(reason)});
    return std::nullopt;
  };
  if (row.fieldCount != headerFields) {
    return reject("bad field count (" + std::to_string(row.fieldCount) +
                  " fields, the header has " + std::to_string(headerFields) + ")");
  }
  Candidate candidate;
  candidate.line = row.line;
  candidate.location = LocationOf(row.location);
  if (candidate.location.kind == LocationKind::kNotANumber) {
    return reject("not a number (" + InQuotes("Location", TrimBlanks(row.location)) + ")");
  }
  const std::string written = TrimBlanks(row.frequency);
  const std::optional<double> value = DecimalValue(written);
  if (!value) return reject("not a number (" + InQuotes("Frequency", written) + ")");
  const ChannelFrequency channel = ChannelFrequencyOf(written);
  switch (channel.verdict) {
    case ChannelVerdict::kOutsideRanges:
      return reject("outside the scanner's ranges (" + written + " MHz)");
    case ChannelVerdict::kUnreachable:
      return reject("between channels no switch setting reaches (" + written + " MHz)");
    case ChannelVerdict::kUsable:
      break;
  }
  candidate.frequency = channel.frequency;
  if (channel.frequency != *value) {
    candidate.notes.push_back("snapped from " + written);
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

ImportResult ImportChannels(const ChirpList& list) {
  ImportResult result;
  std::vector<Candidate> candidates;
  for (const ChirpRow& row : list.rows) {
    if (auto candidate = CandidateOf(row, list.headerFields, result.rejected)) {
      candidates.push_back(std::move(*candidate));
    }
  }
  std::array<int, ChannelMemory::kChannels + 1> takenBy{};  // the line that took each channel
  auto place = [&](Candidate& candidate, int channel) {
    takenBy[channel] = candidate.line;
    ChannelSlot& slot = result.memory.Slot(channel);
    slot.frequency = candidate.frequency;
    slot.SetTag(candidate.tag);
    result.imported.push_back({channel, candidate.line, std::move(candidate.notes)});
  };
  std::vector<Candidate*> anywhere;
  for (Candidate& candidate : candidates) {
    const int wanted = candidate.location.channel;
    if (candidate.location.kind != LocationKind::kChannel) {
      anywhere.push_back(&candidate);
    } else if (takenBy[wanted] != 0) {
      candidate.notes.push_back("Location " + std::to_string(wanted) + " taken by line " +
                                std::to_string(takenBy[wanted]));
      anywhere.push_back(&candidate);
    } else {
      place(candidate, wanted);
    }
  }
  int free = 1;
  for (Candidate* candidate : anywhere) {
    while (free <= ChannelMemory::kChannels && takenBy[free] != 0) ++free;
    if (free > ChannelMemory::kChannels) {
      result.rejected.push_back({candidate->line, "no free channel left"});
    } else {
      place(*candidate, free);
    }
  }
  std::sort(result.imported.begin(), result.imported.end(),
            [](const ImportedChannel& a, const ImportedChannel& b) {
              return a.channel < b.channel;
            });
  std::stable_sort(result.rejected.begin(), result.rejected.end(),
                   [](const RejectedRow& a, const RejectedRow& b) { return a.line < b.line; });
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
