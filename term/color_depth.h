// Which colours KORVAN draws in on a terminal, from what the terminal and the
// user say: the PC's own sixteen where the terminal draws 24-bit colour (it
// says so, or it is one known to), so that the screen looks the same
// whatever the terminal's theme; else the nearest of the 256-colour palette
// where it has one; else the sixteen or eight of its own palette; none with
// NO_COLOR.
#pragma once

#include <string>

#include "term/terminal_style.h"

namespace korvan {

struct ColorSources {
  bool colorsWanted = true;     // NO_COLOR unset or empty
  bool terminalPalette = false;  // the user asked for the terminal's own palette
  bool hasColors = true;        // the terminfo entry has colours at all
  int colors = 8;               // its "colors"
  bool directColor = false;     // its "RGB" or "Tc": 24-bit colour
  std::string colorTerm;        // COLORTERM
  std::string terminalName;     // TERM
  // What the terminals that say nothing of their colours set for their
  // programs: XTERM_VERSION ("XTerm(379)"), VTE_VERSION, KONSOLE_VERSION.
  std::string xtermVersion;
  std::string vteVersion;
  std::string konsoleVersion;
};

ColorDepth ChooseColorDepth(const ColorSources& sources);

// Whether the terminal type is one of xterm's family, which all take the
// bright colours as SGR 90-97 however few colours their terminfo entries name.
bool TakesBrightColors(const std::string& terminalName);

}  // namespace korvan
