/*
 * Builds a complete HTML page in one string and passes it on to be written to disk. The helpers
 * append to that same string, so the order of the calls is the order on the page: head and style,
 * date, legend, table. The switch positions are not stored with a channel; they are encoded afresh
 * from its frequency for each row, and the row before is carried along so that differences can be
 * marked. Nothing is kept between calls.
 */
#include "channels/html_sheet.h"

#include <cstdio>
#include <optional>

#include "channels/switch_drawing.h"
#include "engine/codec.h"
#include "files/replace_if_changed.h"
#include "pc/code_page_437.h"

namespace korvan {
namespace {

// Sized in millimetres so that all 16 channels, each tag up to its full 50
// characters, fit one portrait A4 or Letter page; the paper itself is left to
// the printer. Only black, white and borders: browsers leave backgrounds out
// of a print unless told otherwise.
constexpr std::string_view kStyle = R"(@page { size: portrait; margin: 12mm; }
* { box-sizing: border-box; }
html { color: #000; background: #fff; }
body { font-family: "DejaVu Sans", "Liberation Sans", Arial, Helvetica, sans-serif;
  font-size: 9pt; line-height: 1.2; max-width: 186mm; margin: 8mm auto; }
@media print { body { margin: 0; max-width: none; } }
h1 { font-size: 15pt; letter-spacing: 0.12em; text-transform: uppercase; margin: 0; }
.date { margin: 1mm 0 2.5mm; }
.legend { display: flex; flex-wrap: wrap; align-items: center; justify-content: space-between;
  gap: 1mm 3mm; border: 0.3mm solid #000; padding: 1mm 3mm; margin: 0 0 2.5mm; font-size: 8pt; }
.legend figure { display: flex; align-items: center; gap: 1.5mm; margin: 0; }
svg.single { width: 4.2mm; height: 10mm; flex: none; }
table { width: 100%; border-collapse: collapse; table-layout: fixed; }
col.channel { width: 17mm; }
col.frequency { width: 22mm; }
col.switches { width: 83mm; }
th, td { text-align: left; vertical-align: middle; padding: 0.4mm 1.5mm;
  border-bottom: 0.2mm solid #000; }
th { font-size: 8pt; font-weight: normal; border-bottom-width: 0.5mm; }
th.channel { text-align: right; }
tr { break-inside: avoid; }
td.channel { font-size: 12pt; font-weight: bold; text-align: right; }
td.frequency { font-family: "DejaVu Sans Mono", "Liberation Mono", monospace; font-size: 10pt;
  white-space: pre; }
td.tag { font-size: 8.5pt; overflow-wrap: anywhere; }
svg.bank { display: block; width: 80mm; height: 11.3mm; }
.none { font-style: italic; }
)";

// The remainders bound the digits of each field, so the text fits the buffer whatever the date
// holds. Year 2026, month 3, day 7 gives "2026-03-07", the form the datetime attribute of the page
// needs.
std::string IsoDate(const WallTime& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year % 10000, date.month % 100,
                date.day % 100);
  return text;
}

// The caption goes into the page as it stands, because the legend's captions carry their own <b>
// tags. Text from outside would have to pass through HtmlEscaped first.
void AppendLegendEntry(std::string& page, int number, SwitchPosition position,
                       std::string_view caption, bool changed = false) {
  page += "<figure>";
  AppendSingleSwitchSvg(page, number, position, changed);
  page += "<figcaption>";
  page += caption;
  page += "</figcaption></figure>\n";
}

void AppendLegend(std::string& page) {
  page += "<div class=\"legend\">\n";
  AppendLegendEntry(page, 1, SwitchPosition::kUp, "<b>Up:</b> knob at the top, lamp filled");
  AppendLegendEntry(page, 1, SwitchPosition::kDown,
                    "<b>Down:</b> knob at the bottom, lamp empty");
  // Same switch and position as the first entry; only the last argument differs, so the frame is
  // all that sets the two drawings apart.
  AppendLegendEntry(page, 1, SwitchPosition::kUp,
                    "<b>Framed:</b> set otherwise than for the channel above", true);
  AppendLegendEntry(page, 16, SwitchPosition::kEitherWay, "<b>16:</b> scan delay, either way");
  page += "</div>\n";
}

// `above` is the setting of the row above, none for the first.
void AppendChannelRow(std::string& page, int channel, const SwitchSetting& setting,
                      const ChannelSlot& slot, const SwitchSetting* above) {
  const std::string number = std::to_string(channel);
  page += "<tr><td class=\"channel\">";
  page += number;
  page += "</td><td class=\"frequency\">";
  page += FormatFrequency(slot.frequency.Mhz());
  page += "</td><td class=\"tag\">";
  // The order matters: HtmlEscaped expects UTF-8, so the code page conversion comes before it. A
  // tag "A<B" arrives in the cell as "A&lt;B"; unescaped, the browser would take the "<" for the
  // start of markup.
  page += HtmlEscaped(Cp437ToUtf8(TrimBlanks(slot.tag)));
  page += "</td><td class=\"switches\">";
  AppendSwitchBankSvg(page, setting, "switches of channel " + number, above);
  page += "</td></tr>\n";
}

bool AnyProgrammed(const ChannelMemory& memory) {
  for (int channel = 1; channel <= ChannelMemory::kChannels; ++channel) {
    if (memory.Slot(channel).IsProgrammed()) return true;
  }
  return false;
}

void AppendChannelTable(std::string& page, const ChannelMemory& memory) {
  // Without this check an empty memory would give a table with a heading and no rows.
  if (!AnyProgrammed(memory)) {
    page += "<p class=\"none\">No channel is programmed.</p>\n";
    return;
  }
  page += "<table>\n"
          "<colgroup><col class=\"channel\"><col class=\"frequency\"><col class=\"tag\">"
          "<col class=\"switches\"></colgroup>\n"
          "<thead><tr><th class=\"channel\">Channel</th><th>MHz</th><th>Tag</th>"
          "<th>Switches: 1 to 13 the channel, 14 and 15 the band</th></tr></thead>\n"
          "<tbody>\n";
  // Holds a copy, since `setting` ends with each pass of the loop while the next row still needs
  // it.
  std::optional<SwitchSetting> above;
  for (int channel = 1; channel <= ChannelMemory::kChannels; ++channel) {
    const ChannelSlot& slot = memory.Slot(channel);
    // Skipped channels leave `above` alone, so a row is compared with the last one printed. With
    // only 1 and 5 programmed, row 5 is compared with row 1.
    if (!slot.IsProgrammed()) continue;
    // A stored frequency always encodes; were it not to, every switch would show DOWN.
    const SwitchSetting setting = EncodeFrequency(FrequencyText(slot.frequency.Mhz())).setting;
    AppendChannelRow(page, channel, setting, slot, above ? &*above : nullptr);
    // Must follow the append; set earlier, it would make the row compare with itself and no change
    // would show.
    above = setting;
  }
  page += "</tbody>\n</table>\n";
}

}  // namespace

std::string HtmlSheetText(const ChannelMemory& memory, const WallTime& date) {
  // A full sheet comes to about 113 KB; one allocation holds it.
  constexpr std::size_t kFullSheetBytes = 128 * 1024;
  // Formed once, then used for the title, the datetime attribute and the visible date, which
  // therefore agree.
  const std::string day = IsoDate(date);
  std::string page;
  page.reserve(kFullSheetBytes);
  page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
          "<title>BC 101 Frequency Programming ";
  page += day;
  page += "</title>\n<style>\n";
  page += kStyle;
  page += "</style>\n</head>\n<body>\n"
          "<h1>BC 101 Frequency Programming</h1>\n"
          "<p class=\"date\">Written by KORVAN on <time datetime=\"";
  page += day;
  page += "\">";
  page += day;
  page += "</time></p>\n";
  AppendLegend(page);
  AppendChannelTable(page, memory);
  page += "</body>\n</html>\n";
  return page;
}

// The date is part of the text handed over, so the same channels give a different text on another
// day.
FileStatus WriteHtmlSheet(FileSystem& files, const ChannelMemory& memory, const WallTime& date) {
  return ReplaceIfChanged(files, kHtmlSheetFileName, HtmlSheetText(memory, date));
}

// One pass over the bytes, so the "&" of a reference just written is not escaped again: "<"
// becomes "&lt;" and not "&amp;lt;". Bytes of a multi-byte UTF-8 character are all 0x80 or above
// and cannot match a case, so they pass through whole.
std::string HtmlEscaped(std::string_view utf8) {
  std::string text;
  for (char c : utf8) {
    switch (c) {
      case '&': text += "&amp;"; break;
      case '<': text += "&lt;"; break;
      case '>': text += "&gt;"; break;
      case '"': text += "&quot;"; break;
      case '\'': text += "&#39;"; break;
      default: text += c;
    }
  }
  return text;
}

}  // namespace korvan
