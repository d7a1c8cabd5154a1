/*
 * Turns the programmed channels into CHIRP's CSV text and reads such text back into rows for the
 * importer. On the way out, ChannelFields lays out one channel in the column order of kHeader and
 * CsvLine joins the fields. On the way in, CsvReader splits the records and ColumnOf finds the
 * columns by name, so their order may differ. Values come back as text: judging them is left to
 * whoever takes the rows.
 */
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
  // A band of 200 steps per MHz gives "5.00" and one of 80 gives "12.50". A frequency without an
  // encoding or a band leaves the field empty.
  const Band* band = encoding.IsEncoded() ? encoding.setting.SelectedBand() : nullptr;
  return band == nullptr ? "" : Formatted("%.2f", 1000.0 / band->stepsPerMhz);
}

// The values must keep the order and number of kHeader's 21 columns, since nothing here ties a
// value to its column name.
std::vector<std::string> ChannelFields(int channel, const ChannelSlot& slot) {
  const Encoding encoding = EncodeFrequency(FrequencyText(slot.frequency.Mhz()));
  // A receiver only: no shift, no tone, the values CHIRP writes for a plain
  // FM channel.
  return {std::to_string(channel), Cp437ToUtf8(TrimBlanks(slot.tag)),
          Formatted("%.6f", slot.frequency.Mhz()), "", "0.000000", "", "88.5", "88.5", "023", "NN",
          "023", "Tone->Tone", "FM", ChannelStepKhz(encoding), "", "", "", "", "", "", ""};
}

// Case counts, blanks around a name do not, and the first of two equal names wins.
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

std::optional<ChirpList> ReadChirpList(std::string_view bytes) {
  CsvReader reader(bytes);
  reader.SkipLinesStartingWith('#');
  const std::optional<CsvRecord> header = reader.Next();
  if (!header) return std::nullopt;
  const auto location = ColumnOf(header->fields, "Location");
  const auto frequency = ColumnOf(header->fields, "Frequency");
  const auto name = ColumnOf(header->fields, "Name");
  if (!location || !frequency) return std::nullopt;
  ChirpList list;
  list.headerFields = header->fields.size();
  // A row too short for the column, or a list without it, gives an empty string; fieldCount still
  // records the row's real length.
  auto field = [](const CsvRecord& record, std::optional<std::size_t> column) {
    return column && *column < record.fields.size() ? record.fields[*column] : std::string();
  };
  while (const std::optional<CsvRecord> record = reader.Next()) {
    if (record->fields.empty()) continue;
    list.rows.push_back({record->line, record->fields.size(), field(*record, location),
                         field(*record, frequency), field(*record, name)});
  }
  return list;
}

}  // namespace korvan
