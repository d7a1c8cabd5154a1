/*
 * Pins down the fixed tag width, the numbering of channels from 1 and the trimming of blanks at
 * the ends only.
 */
#include "channels/channel_memory.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

TEST(ChannelSlot, TagIsAlwaysFiftyCharacters) {
  ChannelSlot slot;
  EXPECT_EQ(slot.tag, std::string(50, ' '));
  slot.SetTag("Fire");
  EXPECT_EQ(slot.tag, "Fire" + std::string(46, ' '));
  // Sixty characters go in to show that the excess is cut, not kept or refused.
  slot.SetTag(std::string(60, 'x'));
  EXPECT_EQ(slot.tag, std::string(50, 'x'));
}

TEST(ChannelMemory, StartsEmptyAndCountsFromOne) {
  ChannelMemory memory;
  for (int channel = 1; channel <= ChannelMemory::kChannels; ++channel) {
    EXPECT_FALSE(memory.Slot(channel).IsProgrammed());
  }
  // Channel 0 becomes index -1, which turns into a huge unsigned number that at() refuses.
  EXPECT_THROW(memory.Slot(0), std::out_of_range);
  EXPECT_THROW(memory.Slot(17), std::out_of_range);
}

TEST(TrimBlanks, RemovesBlanksAtBothEndsOnly) {
  EXPECT_EQ(TrimBlanks("  a b  "), "a b");
  EXPECT_EQ(TrimBlanks("    "), "");
  EXPECT_EQ(TrimBlanks(""), "");
}

}  // namespace
}  // namespace korvan
