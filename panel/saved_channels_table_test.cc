#include "panel/saved_channels_table.h"

#include <gtest/gtest.h>

#include "pc/code_page_437.h"

namespace korvan {
namespace {

TEST(SavedChannelsTableTest, EveryChannelHasItsRowAndAnEmptyOneOnlyItsNumber) {
  ChannelMemory memory;
  const TextTable table = SavedChannelsTable(memory);
  EXPECT_EQ(table.caption, "Saved programming: 0 of 16 channels programmed");
  EXPECT_EQ(table.headings,
            (std::vector<std::string>{"Ch", "Freq", "Alpha Tag", "Switch Sequence"}));
  ASSERT_EQ(table.rows.size(), 16u);
  EXPECT_EQ(table.rows[0], (std::vector<std::string>{"1", "", "", ""}));
  EXPECT_EQ(table.rows[15], (std::vector<std::string>{"16", "", "", ""}));
}

// The frequency as the viewer prints it, the tag in UTF-8 without its
// padding, the switches in the answer line's words; a channel without a
// frequency is empty whatever its tag holds.
TEST(SavedChannelsTableTest, AProgrammedChannelReadsAsTheViewerShowsIt) {
  ChannelMemory memory;
  memory.Slot(3).frequency = 146.0;
  memory.Slot(3).SetTag(Utf8ToCp437("Café \"Fire\"; dispatch"));
  memory.Slot(5).frequency = 51.7;
  memory.Slot(9).SetTag("left over");
  const TextTable table = SavedChannelsTable(memory);
  EXPECT_EQ(table.caption, "Saved programming: 2 of 16 channels programmed");
  EXPECT_EQ(table.rows[2],
            (std::vector<std::string>{"3", "146.0000", "Café \"Fire\"; dispatch",
                                      "up 1 2 3 4 8 9 10 11 15; down 5 6 7 12 13 14"}));
  EXPECT_EQ(table.rows[4],
            (std::vector<std::string>{"5", "51.7000", "",
                                      "up 14 15; down 1 2 3 4 5 6 7 8 9 10 11 12 13"}));
  EXPECT_EQ(table.rows[8], (std::vector<std::string>{"9", "", "", ""}));
}

}  // namespace
}  // namespace korvan
