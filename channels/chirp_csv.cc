#include "channels/chirp_csv.h"

#include <algorithm>
#include <cstdio>

#include "channels/csv_text.h"
#include "engine/codec.h"
#include "pc/code_page_437.h"

namespace korvan {
namespace {

// CHIRP's header as it writes it today.
const std::vector<std::string> kHeader = {
    "Location", "Name",      "Frequency", "Duplex",   "Offset",       "Tone",       "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",     "Power",     "Comment",   "URCALL",   "RPT1CALL",     "RPT2CALL",   "DVCODE"};

std::string Formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The step between neighbouring channels of the band that switches 14 and 15
// select, in kHz.
std::string ChannelStepKhz(const Encoding& encoding) {
  // A band of 200 steps per MHz gives "5.00" and one of 80 gives "12.50". A frequency without an
  // encoding or a band leaves the field empty.
  const Band* band = encoding.IsEncoded() ? encoding.setting.SelectedBand() : nullptr;
  return band == nullptr ? "" : Formatted("%.2f", 1000.0 / band->stepsPerMhz);
}

std::vector<std::string> ChannelFields(int channel, const ChannelSlot& slot) {
  const Encoding encoding = EncodeFrequency(FrequencyText(slot.frequency.Mhz()));
  // A receiver only: no shift, no tone, the values CHIRP writes for a plain
  // FM channel. CHIRP refuses a row whose Power is not watts, the empty text
  // included; 50W is the level it gives a memory that has none.
  return {std::to_string(channel), Cp437ToUtf8(TrimBlanks(slot.tag)),
          Formatted("%.6f", slot.frequency.Mhz()), "", "0.000000", "", "88.5", "88.5", "023", "NN",
          "023", "Tone->Tone", "FM", ChannelStepKhz(encoding), "", "50W", "", "", "", "", ""};
}

// Case counts, blanks around a name do not, and the first of two equal names wins.
std::optional<std::size_t> ColumnOf(const std::vector<std::string>& header,
                                    std::string_view name) {
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (TrimBlanks(header[i]) == name) return i;
  }
  return std::nullopt;
}

// The header's fields as `separator` splits them, blanks and quotes around
// each taken away: a header names its columns in words that need neither.
std::vector<std::string> HeaderNames(std::string_view line, char separator) {
  std::vector<std::string> names;
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(line.find(separator, start), line.size());
    std::string name = TrimBlanks(line.substr(start, end - start));
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
      name = TrimBlanks(std::string_view(name).substr(1, name.size() - 2));
    }
    names.push_back(std::move(name));
    if (end == line.size()) return names;
    start = end + 1;
  }
}

char SeparatorOf(std::string_view header) {
  for (const char separator : {',', ';', '\t'}) {
    const std::vector<std::string> names = HeaderNames(header, separator);
    if (ColumnOf(names, "Location") && ColumnOf(names, "Frequency")) return separator;
  }
  return ',';
}

// "146,52" as "146.52": one comma and no point.
void WithDecimalPoint(std::string& frequency) {
  if (std::count(frequency.begin(), frequency.end(), ',') != 1 ||
      frequency.find('.') != std::string::npos) {
    return;
  }
  frequency[frequency.find(',')] = '.';
}

}  // namespace

std::string ChirpCsvText(const ChannelMemory& memory) {
  std::string text = CsvLine(kHeader);
  for (int channel = 1; channel <= ChannelMemory::kChannels; ++channel) {
    const ChannelSlot& slot = memory.Slot(channel);
    if (slot.IsProgrammed()) text += CsvLine(ChannelFields(channel, slot));
  }
  return text;
}

ChirpListReader::ChirpListReader(InputFile& input) : reader_(input) {
  reader_.SkipLinesStartingWith('#');
  const std::optional<std::string_view> header = reader_.PeekLine(kHeaderBytes);
  if (!header) {
    headerTooLong_ = true;
    return;
  }
  reader_.UseSeparator(SeparatorOf(*header));
  if (!reader_.Next(record_)) return;
  headerFields_ = record_.fieldCount;
  const auto location = ColumnOf(record_.fields, "Location");
  const auto frequency = ColumnOf(record_.fields, "Frequency");
  const auto name = ColumnOf(record_.fields, "Name");
  if (!location || !frequency) return;
  hasColumns_ = true;
  locationColumn_ = *location;
  // Without a Name column the name comes from the column after the header's
  // last, which only rows of another length than the header have: rows
  // refused for that.
  reader_.KeepColumns({*location, *frequency, name.value_or(record_.fieldCount)});
}

const ChirpRow* ChirpListReader::Next() {
  if (!hasColumns_) return nullptr;
  do {
    if (!reader_.Next(record_)) return nullptr;
  } while (record_.fieldCount == 0);
  ++rowsRead_;
  // The strings trade places, so that each keeps its room for the next row.
  row_.line = record_.line;
  row_.fieldCount = record_.fieldCount > headerFields_ && record_.filledFields <= headerFields_
                        ? headerFields_
                        : record_.fieldCount;
  row_.location.swap(record_.fields[0]);
  row_.frequency.swap(record_.fields[1]);
  row_.name.swap(record_.fields[2]);
  if (reader_.Separator() != ',') WithDecimalPoint(row_.frequency);
  return &row_;
}

}  // namespace korvan
