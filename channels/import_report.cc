/*
 * Turns an import result into plain text: an aligned table of the imported channels, then the
 * rejected rows if there are any. Column widths that depend on the data are measured over all rows
 * first, because each line is padded to them as it is made.
 */
#include "channels/import_report.h"

#include <algorithm>

#include "engine/frequency_text.h"
#include "pc/code_page_437.h"

namespace korvan {
namespace {

// Text longer than the width comes back whole; without std::min the unsigned subtraction would
// wrap to a huge count.
std::string RightAligned(const std::string& text, std::size_t width) {
  return std::string(width - std::min(width, text.size()), ' ') + text;
}

std::string Joined(const std::vector<std::string>& notes) {
  std::string text;
  for (const std::string& note : notes) text += (text.empty() ? "" : "; ") + note;
  return text;
}

std::string WithoutTrailingBlanks(std::string line) {
  // For a line of blanks find_last_not_of gives npos, and npos + 1 is 0, so the whole line is
  // erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

}  // namespace

std::string ImportReportText(const ImportResult& result) {
  // The tag column is as wide as the widest tag; tags are code page 437, one
  // byte to a character, and are printed in UTF-8.
  std::size_t tagWidth = 3;
  for (const ImportedChannel& row : result.imported) {
    tagWidth = std::max(tagWidth, TrimBlanks(result.memory.Slot(row.channel).tag).size());
  }
  // `tagLength` counts characters, not the bytes of the UTF-8 `tag`: "Süd" is 3 wide but 4 bytes
  // long. `tagWidth` is at least as large as each length passed, so the subtraction cannot wrap.
  auto line = [&](const std::string& channel, const std::string& frequency,
                  const std::string& tag, std::size_t tagLength, const std::string& note) {
    return WithoutTrailingBlanks(RightAligned(channel, 2) + "  " + RightAligned(frequency, 9) +
                                 "  " + tag + std::string(tagWidth - tagLength, ' ') + "  " +
                                 note) + "\n";
  };
  std::string text = line("Ch", "Frequency", "Tag", 3, "Note");
  for (const ImportedChannel& row : result.imported) {
    const ChannelSlot& slot = result.memory.Slot(row.channel);
    const std::string tag = TrimBlanks(slot.tag);
    text += line(std::to_string(row.channel), FormatFrequency(slot.frequency.Mhz()), Cp437ToUtf8(tag),
                 tag.size(), Joined(row.notes));
  }
  if (result.rejected.empty()) return text;
  std::size_t lineWidth = 1;
  for (const RejectedRow& row : result.rejected) {
    lineWidth = std::max(lineWidth, std::to_string(row.line).size());
  }
  text += "\nRows not imported:\n";
  for (const RejectedRow& row : result.rejected) {
    text += "  line " + RightAligned(std::to_string(row.line), lineWidth) + ": " + row.reason +
            "\n";
  }
  return text;
}

}  // namespace korvan
