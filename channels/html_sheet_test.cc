/*
 * Checks the HTML page through its text: RowsOf cuts the table back into rows of raw cell
 * contents, which are compared with what the channel memory should produce. The expected switch
 * banks come from the same encoder and drawing function as the page's own, so they show that each
 * channel gets its own bank, not that the drawing is right. The last test writes through an
 * in-memory file system that is made to fail.
 */
#include "channels/html_sheet.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "channels/switch_drawing.h"
#include "engine/codec.h"
#include "testing/memory_file_system.h"
#include "testing/text_between.h"

namespace korvan {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Optional;
using testing::NextBetween;

// The one-digit month and day show whether the date is padded with zeros.
const WallTime kDate{2026, 3, 7, 18, 5, 0, 0};

// The table rows: channel number, frequency and tag cell as written.
struct Row {
  std::string channel, frequency, tag, switches;
};

std::vector<Row> RowsOf(const std::string& page) {
  std::vector<Row> rows;
  std::size_t at = 0;
  // `at` moves on through the page from cell to cell, so the cells have to be read in the order in
  // which they stand in a row.
  while (const auto channel = NextBetween(page, at, "<tr><td class=\"channel\">", "</td>")) {
    Row row;
    row.channel = *channel;
    // A cell that is not found becomes "?", which differs from the expected values, so the
    // comparison fails rather than the parsing.
    row.frequency = NextBetween(page, at, "<td class=\"frequency\">", "</td>").value_or("?");
    row.tag = NextBetween(page, at, "<td class=\"tag\">", "</td>").value_or("?");
    row.switches = NextBetween(page, at, "<td class=\"switches\">", "</td></tr>").value_or("?");
    rows.push_back(row);
  }
  return rows;
}

TEST(HtmlSheetTest, ListsEveryProgrammedChannelInOrderWithItsSwitchesDrawn) {
  ChannelMemory memory;
  memory.Slot(2).frequency = 146.52;
  memory.Slot(2).SetTag("  Fire  ");
  memory.Slot(9).frequency = 30.5;
  memory.Slot(16).frequency = 409.6625;
  // In code page 437, byte 0x81 is ü and 0x7F is ⌂. The literal is split because the hex escape
  // would otherwise take the d as another digit.
  memory.Slot(16).SetTag("Polizei S\x81" "d \x7F");
  const std::string page = HtmlSheetText(memory, kDate);
  const std::vector<Row> rows = RowsOf(page);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].channel, "2");
  EXPECT_EQ(rows[0].frequency, "146.5200");
  EXPECT_EQ(rows[0].tag, "Fire");
  EXPECT_EQ(rows[1].channel, "9");
  EXPECT_EQ(rows[1].frequency, " 30.5000");  // as on the text sheet
  EXPECT_EQ(rows[1].tag, "");
  EXPECT_EQ(rows[2].channel, "16");
  EXPECT_EQ(rows[2].tag, "Polizei Süd ⌂");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.channel);
    const ChannelSlot& slot = memory.Slot(std::stoi(row.channel));
    std::string bank;
    // Setting and label are made just as the page makes them, because the whole cell is compared
    // character by character.
    AppendSwitchBankSvg(bank, EncodeFrequency(FrequencyText(slot.frequency.Mhz())).setting,
                        "switches of channel " + row.channel);
    EXPECT_EQ(row.switches, bank);
  }
}

TEST(HtmlSheetTest, TagsShowAsTheirOwnCharacters) {
  ChannelMemory memory;
  memory.Slot(1).frequency = 146.52;
  memory.Slot(1).SetTag("<b>&\"'</b> <script>");
  const std::string page = HtmlSheetText(memory, kDate);
  ASSERT_EQ(RowsOf(page).size(), 1u);
  // The escaped tag holds no "<", so it cannot end its cell early, and RowsOf still finds exactly
  // one row.
  EXPECT_EQ(RowsOf(page)[0].tag, "&lt;b&gt;&amp;&quot;&#39;&lt;/b&gt; &lt;script&gt;");
  EXPECT_EQ(HtmlEscaped("a<b>&c\"d'e"), "a&lt;b&gt;&amp;c&quot;d&#39;e");
}

// Nothing may come from elsewhere: no script, font, image, style sheet or link.
TEST(HtmlSheetTest, IsOneSelfContainedPageWithTitleDateAndLegend) {
  ChannelMemory memory;
  for (int channel = 1; channel <= 16; ++channel) {
    memory.Slot(channel).frequency = 146.52;
    memory.Slot(channel).SetTag(std::string(50, 'W'));
  }
  const std::string page = HtmlSheetText(memory, kDate);
  // A search with rfind from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_THAT(page, HasSubstr("<meta charset=\"utf-8\">"));
  EXPECT_THAT(page, HasSubstr("<h1>BC 101 Frequency Programming</h1>"));
  EXPECT_THAT(page, HasSubstr("<time datetime=\"2026-03-07\">2026-03-07</time>"));
  EXPECT_THAT(page, HasSubstr("size: portrait"));
  // The bare "http" also rules out a namespace address in the inline drawings.
  for (const char* outside : {"<script", "src=", "href", "url(", "@import", "<link", "http",
                              "<img", "@font-face"}) {
    EXPECT_THAT(page, Not(HasSubstr(outside))) << outside;
  }
  for (const char* legend : {"<b>Up:</b> knob at the top, lamp filled",
                             "<b>Down:</b> knob at the bottom, lamp empty",
                             "<b>16:</b> scan delay, either way"}) {
    EXPECT_THAT(page, HasSubstr(legend));
  }
  EXPECT_EQ(RowsOf(page).size(), 16u);
}

TEST(HtmlSheetTest, WithoutChannelsThePageSaysSo) {
  const std::string page = HtmlSheetText(ChannelMemory(), kDate);
  EXPECT_TRUE(RowsOf(page).empty());
  EXPECT_THAT(page, HasSubstr("No channel is programmed."));
  EXPECT_THAT(page, Not(HasSubstr("<table>")));
}

TEST(HtmlSheetTest, AFailedWriteKeepsTheOldPage) {
  ChannelMemory memory;
  memory.Slot(1).frequency = 146.52;
  MemoryFileSystem files;
  ASSERT_TRUE(WriteHtmlSheet(files, memory, kDate));
  EXPECT_THAT(files.FileBytes(kHtmlSheetFileName), Optional(HtmlSheetText(memory, kDate)));
  files.FailWritesAfter(100);
  memory.Slot(2).frequency = 30.5;
  EXPECT_FALSE(WriteHtmlSheet(files, memory, kDate));
  // Clearing channel 2 brings the memory back to its state at the first write, so the page
  // expected below is the old one.
  memory.Slot(2).frequency = Frequency();
  EXPECT_THAT(files.FileBytes(kHtmlSheetFileName), Optional(HtmlSheetText(memory, kDate)));
  // The failed write may not leave a second file beside the page.
  EXPECT_EQ(files.FileNames().size(), 1u);
}

}  // namespace
}  // namespace korvan
