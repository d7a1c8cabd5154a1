/*
 * Checks the choice of colour depth against a table of terminals and user settings. Terminal()
 * fills in what a terminal says of itself, With() changes one flag on top of that, and a single
 * loop compares each row's depth with the expected one.
 */
#include "term/color_depth.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

// A terminal with `colors` in its terminfo entry, at default settings.
ColorSources Terminal(const char* name, int colors, const char* colorTerm = "") {
  ColorSources sources;
  sources.terminalName = name;
  sources.colors = colors;
  sources.colorTerm = colorTerm;
  return sources;
}

// `sources` comes by value, so the change lands on a copy and calls can nest inside the table. The
// pointer to member lets one helper set whichever bool a row needs.
ColorSources With(ColorSources sources, bool ColorSources::*flag, bool value) {
  sources.*flag = value;
  return sources;
}

struct DepthCase {
  const char* name;
  ColorSources sources;
  ColorDepth depth;
};

TEST(ColorDepth, FromTheTerminalAndTheUser) {
  // Several rows set two sources against each other to pin which wins: "truecolor" loses both to
  // the terminal's own palette and to NO_COLOR.
  const DepthCase cases[] = {
      {"xterm's eight", Terminal("xterm", 8), ColorDepth::kSixteen},
      {"mlterm's eight", Terminal("mlterm", 8), ColorDepth::kSixteen},
      {"the Linux console", Terminal("linux", 8), ColorDepth::kEight},
      {"GNU screen", Terminal("screen", 8), ColorDepth::kEight},
      {"st", Terminal("st-256color", 256), ColorDepth::kSixteen},
      {"COLORTERM=truecolor", Terminal("xterm-256color", 256, "truecolor"), ColorDepth::kDirect},
      {"COLORTERM=24bit", Terminal("linux", 8, "24bit"), ColorDepth::kDirect},
      {"COLORTERM of another kind", Terminal("xterm-256color", 256, "yes"),
       ColorDepth::kSixteen},
      {"terminfo RGB", With(Terminal("xterm-direct", 16777216), &ColorSources::directColor, true),
       ColorDepth::kDirect},
      {"the terminal's palette asked for",
       With(Terminal("xterm-256color", 256, "truecolor"), &ColorSources::terminalPalette, true),
       ColorDepth::kSixteen},
      {"NO_COLOR",
       With(Terminal("xterm-256color", 256, "truecolor"), &ColorSources::colorsWanted, false),
       ColorDepth::kNone},
      {"no colours at all", With(Terminal("vt100", -1), &ColorSources::hasColors, false),
       ColorDepth::kNone},
  };
  for (const DepthCase& c : cases) {
    // A mismatch does not end the loop, so the name tells which rows failed.
    EXPECT_EQ(ChooseColorDepth(c.sources), c.depth) << c.name;
  }
}

}  // namespace
}  // namespace korvan
