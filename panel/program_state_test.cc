/*
 * Checks the starting values of a run: a filled font, no programmed channel, no setting and no
 * logging. Channels count from 1, so the loop includes kChannels itself.
 */
#include "panel/program_state.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

TEST(ProgramStateTest, FreshStateHasTheFontAndSixteenEmptyChannels) {
  const ProgramState state = MakeProgramState();
  EXPECT_EQ(state.ledFont, MakeLedFont());
  for (int channel = 1; channel <= ChannelMemory::kChannels; ++channel) {
    EXPECT_FALSE(state.channelMemory.Slot(channel).IsProgrammed());
  }
  EXPECT_EQ(state.currentSequence, std::nullopt);
  EXPECT_FALSE(state.loggingOn);
}

}  // namespace
}  // namespace korvan
