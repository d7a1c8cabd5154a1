/*
 * Pins down where TextLines cuts, what it strips and which bytes it passes through.
 */
#include "files/text_lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace korvan {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(TextLinesTest, SplitsAtCrLfAndBareLf) {
  EXPECT_THAT(TextLines("a\r\nb\nc\r\n"), ElementsAre("a", "b", "c"));
  EXPECT_THAT(TextLines("a\r\n\r\n\nb"), ElementsAre("a", "", "", "b"));
  EXPECT_THAT(TextLines("last line without end"), ElementsAre("last line without end"));
  EXPECT_THAT(TextLines(""), IsEmpty());
  // A lone line end makes one empty line, while no bytes at all make none.
  EXPECT_THAT(TextLines("\r\n"), ElementsAre(""));
}

TEST(TextLinesTest, KeepsACrInsideALine) {
  EXPECT_THAT(TextLines("a\rb\r\n"), ElementsAre("a\rb"));
  EXPECT_THAT(TextLines("a\r"), ElementsAre("a"));
}

TEST(TextLinesTest, ByteTwentySixEndsTheFile) {
  // The literal is split because a hex escape takes in every hex digit that follows: the c would
  // become part of it.
  EXPECT_THAT(TextLines("a\r\nb\x1A" "c\r\nd\r\n"), ElementsAre("a", "b"));
  EXPECT_THAT(TextLines("a\r\x1A\nb"), ElementsAre("a"));
  EXPECT_THAT(TextLines("\x1A" "a"), IsEmpty());
}

TEST(TextLinesTest, KeepsCodePage437BytesAndNulls) {
  // The length is given because a plain literal would end at the null byte.
  const std::string bytes("\xC9\xCD\x00\xBB\r\n", 6);
  EXPECT_THAT(TextLines(bytes), ElementsAre(std::string("\xC9\xCD\x00\xBB", 4)));
}

}  // namespace
}  // namespace korvan
