#include "term/terminal_style.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

TEST(TerminalStyle, PcColorsTakeTheirTerminalPlaces) {
  const int expected[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(TerminalColor(pc), expected[pc]) << pc;
}

struct StyleCase {
  std::uint8_t attr;
  ColorDepth depth;
  TerminalStyle style;
};

constexpr int kOwn = TerminalStyle::kDefault;

TEST(TerminalStyle, AttributeBytes) {
  const StyleCase cases[] = {
      {0x07, ColorDepth::kSixteen, {7, 0, false, false}},   // light grey on black
      {0x1F, ColorDepth::kSixteen, {15, 4, false, false}},  // white on blue
      {0x1F, ColorDepth::kEight, {7, 4, true, false}},      // white as bold grey
      {0x4E, ColorDepth::kSixteen, {11, 1, false, false}},  // yellow on red
      {0x36, ColorDepth::kEight, {3, 6, false, false}},     // brown on cyan
      {0x9E, ColorDepth::kSixteen, {11, 4, false, true}},   // blinking yellow on blue
      {0xF0, ColorDepth::kSixteen, {0, 7, false, true}},    // blinking black on grey
      {0x89, ColorDepth::kEight, {4, 0, true, true}},       // blinking light blue, bold
  };
  for (const StyleCase& c : cases) {
    EXPECT_EQ(StyleForAttribute(c.attr, c.depth), c.style)
        << std::hex << int{c.attr} << " depth " << static_cast<int>(c.depth);
  }
}

// Without colours the screen's parts stay apart: the lit LED digits and
// lamps, ON and OFF, titles and keys in bold, the light panel in reverse
// video, plain text and shadows as they are.
TEST(TerminalStyle, AttributeBytesWithoutColors) {
  const StyleCase cases[] = {
      {0x0C, ColorDepth::kNone, {kOwn, kOwn, true, false, false}},   // LED digits, OFF
      {0x0A, ColorDepth::kNone, {kOwn, kOwn, true, false, false}},   // ON
      {0x0E, ColorDepth::kNone, {kOwn, kOwn, true, false, false}},   // the entry field
      {0x1B, ColorDepth::kNone, {kOwn, kOwn, true, false, false}},   // a box's title
      {0x1F, ColorDepth::kNone, {kOwn, kOwn, false, false, false}},  // a box's text
      {0x08, ColorDepth::kNone, {kOwn, kOwn, false, false, false}},  // a shadow
      {0x74, ColorDepth::kNone, {kOwn, kOwn, false, false, true}},   // the panel's frame
      {0x7C, ColorDepth::kNone, {kOwn, kOwn, true, false, true}},    // a lit lamp
      {0x00, ColorDepth::kNone, {kOwn, kOwn, false, false, false}},  // black around
      {0x9E, ColorDepth::kNone, {kOwn, kOwn, true, true, false}},    // blinking yellow
  };
  for (const StyleCase& c : cases) {
    EXPECT_EQ(StyleForAttribute(c.attr, c.depth), c.style) << std::hex << int{c.attr};
  }
}

TEST(TerminalStyle, CursorColorIsThePcColor) {
  EXPECT_EQ(PcColorSpec(14), "rgb:ff/ff/55");  // the entry field's yellow
  EXPECT_EQ(PcColorSpec(6), "rgb:aa/55/00");   // brown
  EXPECT_EQ(PcColorSpec(15), "rgb:ff/ff/ff");
}

TEST(TerminalStyle, InsertAndOverwriteCursorsDiffer) {
  EXPECT_EQ(CursorStyleFor(0, 7), 1);  // overwrite: block
  EXPECT_EQ(CursorStyleFor(5, 7), 3);  // insert: underline
  EXPECT_EQ(CursorStyleFor(6, 7), 3);  // the PC's usual cursor
}

// The nearest of the 256 to the panel's grey is a grey of the ramp, never
// one of 0-15, which are the terminal's own palette.
TEST(TerminalStyle, PcColorsNearestOf256) {
  const struct {
    int pcColor;
    int index;
  } cases[] = {
      {0, 16},    // black: the cube's 0,0,0
      {1, 19},    // blue 0,0,170: 0,0,175
      {7, 248},   // light grey 170: the grey 168
      {8, 240},   // dark grey 85: the grey 88
      {12, 203},  // the LED's 255,85,85: 255,95,95
      {14, 227},  // yellow 255,255,85: 255,255,95
      {15, 231},  // white
  };
  for (const auto& c : cases) EXPECT_EQ(Nearest256(c.pcColor), c.index) << c.pcColor;
}

}  // namespace
}  // namespace korvan
