/*
 * Compares the exact bytes for a table of style changes in sixteen, 256 and 24-bit colours, each
 * row calling SelectGraphicRendition with its own pair of styles, so the rows do not depend on
 * each other.
 */
#include "term/graphic_rendition.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

struct RenditionCase {
  const char* name;
  std::optional<TerminalStyle> from;
  TerminalStyle to;
  std::string bytes;
};

// The code 0 leads only where the old style is unknown, since no other row switches off bold,
// blinking or reverse. A change of colour depth names both colours again, even where the PC colour
// stays the same.
TEST(GraphicRendition, NamesOnlyWhatChanges) {
  const TerminalStyle panel = StyleForAttribute(0x74, ColorDepth::kDirect);  // red on grey
  const TerminalStyle led = StyleForAttribute(0x0C, ColorDepth::kDirect);    // bright red, black
  const TerminalStyle blinking = StyleForAttribute(0x9E, ColorDepth::kDirect);
  const RenditionCase cases[] = {
      {"same", panel, panel, ""},
      {"palette, from nothing known", std::nullopt, StyleForAttribute(0x1F, ColorDepth::kSixteen),
       "\x1b[0;97;44m"},
      {"xterm's bright red", StyleForAttribute(0x07, ColorDepth::kSixteen),
       StyleForAttribute(0x0C, ColorDepth::kSixteen), "\x1b[91m"},
      // Each 24-bit colour in a sequence of its own.
      {"24-bit, from nothing known", std::nullopt, panel,
       "\x1b[0m\x1b[38;2;170;0;0m\x1b[48;2;170;170;170m"},
      {"24-bit, both change", panel, led, "\x1b[38;2;255;85;85m\x1b[48;2;0;0;0m"},
      {"24-bit, blinking yellow on blue", led, blinking,
       "\x1b[5m\x1b[38;2;255;255;85m\x1b[48;2;0;0;170m"},
      {"back to the terminal's own", panel, PlainStyle(), "\x1b[39;49m"},
      // The nearest of the 256: red 175,0,0, grey 168, the LED's 255,95,95.
      {"256, from nothing known", std::nullopt, StyleForAttribute(0x74, ColorDepth::kPalette256),
       "\x1b[0;38;5;124;48;5;248m"},
      {"256, from 24-bit", panel, StyleForAttribute(0x0C, ColorDepth::kPalette256),
       "\x1b[38;5;203;48;5;16m"},
  };
  for (const RenditionCase& c : cases) {
    // The name is printed on failure, as the bytes alone would not tell which row it was.
    EXPECT_EQ(SelectGraphicRendition(c.from, c.to), c.bytes) << c.name;
  }
}

}  // namespace
}  // namespace korvan
