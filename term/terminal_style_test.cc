#include "term/terminal_style.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

TEST(TerminalStyle, PcColoursTakeTheirTerminalPlaces) {
  const int expected[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(TerminalColor(pc), expected[pc]) << pc;
}

struct StyleCase {
  std::uint8_t attr;
  bool sixteenColors;
  TerminalStyle style;
};

TEST(TerminalStyle, AttributeBytes) {
  const StyleCase cases[] = {
      {0x07, true, {7, 0, false, false}},   // light grey on black
      {0x1F, true, {15, 4, false, false}},  // white on blue
      {0x1F, false, {7, 4, true, false}},   // white as bold grey without 16 colours
      {0x4E, true, {11, 1, false, false}},  // yellow on red
      {0x36, false, {3, 6, false, false}},  // brown on cyan
      {0x9E, true, {11, 4, false, true}},   // blinking yellow on blue
      {0xF0, true, {0, 7, false, true}},    // blinking black on grey
      {0x89, false, {4, 0, true, true}},    // blinking light blue, bold
  };
  for (const StyleCase& c : cases) {
    EXPECT_EQ(StyleForAttribute(c.attr, c.sixteenColors), c.style)
        << std::hex << int{c.attr} << " sixteen=" << c.sixteenColors;
  }
}

TEST(TerminalStyle, InsertAndOverwriteCursorsDiffer) {
  EXPECT_EQ(CursorStyleFor(0, 7), 1);  // overwrite: block
  EXPECT_EQ(CursorStyleFor(5, 7), 3);  // insert: underline
  EXPECT_EQ(CursorStyleFor(6, 7), 3);  // the PC's usual cursor
}

}  // namespace
}  // namespace korvan
