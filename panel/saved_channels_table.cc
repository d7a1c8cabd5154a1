/*
 * Turns the channel memory into a text table with one row for each channel, programmed or not.
 * SavedChannelsTable walks the channels in order, counts the programmed ones for the caption and
 * has ChannelRow fill the four cells under the headings.
 */
#include "panel/saved_channels_table.h"

#include "engine/codec.h"
#include "panel/answer_line.h"
#include "pc/code_page_437.h"

namespace korvan {
namespace {

std::vector<std::string> ChannelRow(int channel, const ChannelSlot& slot) {
  if (!slot.IsProgrammed()) return {std::to_string(channel), "", "", ""};
  // The switches are worked out from the frequency's text; when that cannot be encoded, the row
  // keeps its other cells and leaves the last one blank.
  const Encoding encoding = EncodeFrequency(FrequencyText(slot.frequency.Mhz()));
  return {std::to_string(channel), TrimBlanks(FormatFrequency(slot.frequency.Mhz())),
          Cp437ToUtf8(TrimBlanks(slot.tag)),
          encoding.IsEncoded() ? SwitchListText(encoding.setting) : ""};
}

}  // namespace

TextTable SavedChannelsTable(const ChannelMemory& memory) {
  TextTable table;
  table.headings = {"Ch", "Freq", "Alpha Tag", "Switch Sequence"};
  int programmed = 0;
  for (int channel = 1; channel <= ChannelMemory::kChannels; ++channel) {
    const ChannelSlot& slot = memory.Slot(channel);
    if (slot.IsProgrammed()) ++programmed;
    table.rows.push_back(ChannelRow(channel, slot));
  }
  table.caption = "Saved programming: " + std::to_string(programmed) + " of " +
                  std::to_string(ChannelMemory::kChannels) + " channels programmed";
  return table;
}

}  // namespace korvan
