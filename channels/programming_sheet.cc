/*
 * Lays out the printable chart as plain text with CR LF line ends: a centred title, then two lines
 * and a blank one for each programmed channel. The indent is worked out once over the whole memory
 * before the first channel line, so that all the blocks share a left edge.
 */
#include "channels/programming_sheet.h"

#include <algorithm>

#include "engine/codec.h"
#include "files/replace_if_changed.h"

namespace korvan {
namespace {

constexpr std::size_t kPageWidth = 80;
// Fifteen switches at four columns each.
constexpr std::size_t kSwitchLineWidth = 60;
// "Channel ##: ###.####" and the " [" "]" around the tag.
constexpr std::size_t kChannelLineWidth = 23;

// The title and its rules are 53 columns wide, so a margin of 13 leaves 14 on the right of an
// 80-column page.
std::string TitleBlock() {
  const std::string margin(13, ' ');
  const std::string rule = margin + std::string(53, '-') + "\r\n";
  return rule + margin + "B C 1 0 1   F R E Q U E N C Y   P R O G R A M M I N G\r\n" + rule +
         "\r\n";
}

// Every slot counts, programmed or not, so that one long tag moves them all.
std::size_t Indent(const ChannelMemory& memory) {
  std::size_t width = kSwitchLineWidth;
  for (int channel = 1; channel <= ChannelMemory::kChannels; ++channel) {
    width = std::max(width, kChannelLineWidth + TrimBlanks(memory.Slot(channel).tag).size());
  }
  // The width must not pass 80, as the subtraction is unsigned. Short tags give (80 - 60) / 2 = 10
  // blanks; a 50-character tag gives a width of 73 and 3 blanks.
  return (kPageWidth - width) / 2;
}

std::string ChannelLine(int channel, const ChannelSlot& slot) {
  std::string line =
      "Channel " + FormatTwoColumns(channel) + ": " + FormatFrequency(slot.frequency.Mhz());
  const std::string tag = TrimBlanks(slot.tag);
  if (!tag.empty()) line += " [" + tag + "]";
  return line;
}

// A frequency that cannot be encoded shows every switch DOWN.
std::string SwitchLine(const Encoding& encoding) {
  std::string line;
  for (int k = 1; k <= SwitchSetting::kSwitches; ++k) {
    line += "  " + (encoding.setting.IsUp(k) ? FormatTwoColumns(k) : "__");
  }
  return line;
}

}  // namespace

std::string ProgrammingSheetText(const ChannelMemory& memory) {
  std::string text = TitleBlock();
  const std::string indent(Indent(memory), ' ');
  for (int channel = 1; channel <= ChannelMemory::kChannels; ++channel) {
    const ChannelSlot& slot = memory.Slot(channel);
    if (!slot.IsProgrammed()) continue;
    text += indent + ChannelLine(channel, slot) + "\r\n";
    text += indent + SwitchLine(EncodeFrequency(FrequencyText(slot.frequency.Mhz()))) + "\r\n\r\n";
  }
  // The closing form feed ejects the page on a printer; it is there even when no channel is
  // programmed.
  return text + "\x0C";
}

FileStatus WriteProgrammingSheet(FileSystem& files, const ChannelMemory& memory) {
  return ReplaceIfChanged(files, kSheetFileName, ProgrammingSheetText(memory));
}

}  // namespace korvan
