/*
 * Runs ChooseColorDepth over a table of made-up terminals and compares each result with the depth
 * expected for it. A row starts from Terminal, and where it needs one more setting, passes through
 * Named or With. The sources are filled by hand, so the environment the test runs in has no say,
 * and no row depends on another.
 */
#include "term/color_depth.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

// A terminal with `colors` in its terminfo entry, at default settings.
ColorSources Terminal(const char* name, int colors, const char* colorTerm = "") {
  // Members not set here keep their defaults: colours wanted, no palette asked for, no version
  // variables.
  ColorSources sources;
  sources.terminalName = name;
  sources.colors = colors;
  sources.colorTerm = colorTerm;
  return sources;
}

// Works on its own copy and returns it, so calls can be nested to set several variables. `value`
// must not be null, as it is assigned to a std::string.
ColorSources Named(ColorSources sources, std::string ColorSources::*variable, const char* value) {
  sources.*variable = value;
  return sources;
}

// The flags differ in their defaults: colorsWanted and hasColors start true, so only false changes
// a row; terminalPalette and directColor start false.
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
  // Some rows turn on the order of the checks: "tmux-256color" is turned down by name before VTE
  // 7006 is compared with 3600, so its 256 colours decide.
  const DepthCase cases[] = {
      {"xterm's eight, not named", Terminal("xterm", 8), ColorDepth::kSixteen},
      {"the Linux console", Terminal("linux", 8), ColorDepth::kEight},
      {"GNU screen", Terminal("screen", 8), ColorDepth::kEight},
      {"st", Terminal("st-256color", 256), ColorDepth::kDirect},
      {"kitty", Terminal("xterm-kitty", 256), ColorDepth::kDirect},
      {"foot", Terminal("foot", 256), ColorDepth::kDirect},
      {"alacritty", Terminal("alacritty", 256), ColorDepth::kDirect},
      {"xterm by its version",
       Named(Terminal("xterm", 8), &ColorSources::xtermVersion, "XTerm(379)"),
       ColorDepth::kDirect},
      {"an xterm before direct colour",
       Named(Terminal("xterm", 8), &ColorSources::xtermVersion, "XTerm(330)"),
       ColorDepth::kSixteen},
      {"VTE", Named(Terminal("xterm-256color", 256), &ColorSources::vteVersion, "7006"),
       ColorDepth::kDirect},
      {"Konsole",
       Named(Terminal("xterm-256color", 256), &ColorSources::konsoleVersion, "221203"),
       ColorDepth::kDirect},
      {"tmux inside VTE", Named(Terminal("tmux-256color", 256), &ColorSources::vteVersion, "7006"),
       ColorDepth::kPalette256},
      {"rxvt-unicode's 256", Terminal("rxvt-unicode-256color", 256), ColorDepth::kPalette256},
      {"mlterm by name", Terminal("mlterm", 8), ColorDepth::kPalette256},
      {"rxvt-unicode's 88", Terminal("rxvt-unicode", 88), ColorDepth::kSixteen},
      {"COLORTERM=truecolor", Terminal("xterm-256color", 256, "truecolor"), ColorDepth::kDirect},
      {"COLORTERM=24bit", Terminal("linux", 8, "24bit"), ColorDepth::kDirect},
      {"COLORTERM of another kind", Terminal("xterm-256color", 256, "yes"),
       ColorDepth::kPalette256},
      {"terminfo RGB", With(Terminal("xterm-direct", 16777216), &ColorSources::directColor, true),
       ColorDepth::kDirect},
      {"the terminal's palette asked for",
       With(Terminal("xterm-256color", 256, "truecolor"), &ColorSources::terminalPalette, true),
       ColorDepth::kSixteen},
      {"the terminal's palette rather than the 256",
       With(Terminal("rxvt-unicode-256color", 256), &ColorSources::terminalPalette, true),
       ColorDepth::kSixteen},
      {"NO_COLOR",
       With(Terminal("xterm-256color", 256, "truecolor"), &ColorSources::colorsWanted, false),
       ColorDepth::kNone},
      {"no colours at all", With(Terminal("vt100", -1), &ColorSources::hasColors, false),
       ColorDepth::kNone},
  };
  for (const DepthCase& c : cases) {
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch; the name tells which
    // row failed.
    EXPECT_EQ(ChooseColorDepth(c.sources), c.depth) << c.name;
  }
}

}  // namespace
}  // namespace korvan
