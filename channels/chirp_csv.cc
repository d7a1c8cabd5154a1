#include "channels/chirp_csv.h"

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

std::optional<std::size_t> ColumnOf(const std::vector<std::string>& header,
                                    std::string_view name) {
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (TrimBlanks(header[i]) == name) return i;
  }
  return std::nullopt;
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
  row_.fieldCount = record_.fieldCount;
  row_.location.swap(record_.fields[0]);
  row_.frequency.swap(record_.fields[1]);
  row_.name.swap(record_.fields[2]);
  return &row_;
}

}  // namespace korvan
