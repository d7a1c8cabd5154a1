// How a PC attribute byte and a PC cursor shape look on a terminal: the
// colour numbers and text attributes, and the cursor style to ask for.
#pragma once

#include <cstdint>

namespace korvan {

// The terminal colour of a PC colour 0-7. The PC counts blue as 1 and red
// as 4, the terminal the other way round; cyan and brown swap likewise.
int TerminalColor(int pcColor);

struct TerminalStyle {
  int foreground = 7;  // terminal colour number, 0-15
  int background = 0;  // terminal colour number, 0-7
  bool bold = false;
  bool blink = false;
  bool operator==(const TerminalStyle&) const = default;
};

// The style of a PC attribute byte (foreground bits 0-3, background 4-6,
// blink 7). With `sixteenColors` bright foregrounds are colours 8-15;
// otherwise they are the normal colour in bold.
TerminalStyle StyleForAttribute(std::uint8_t attr, bool sixteenColors);

// The cursor style (the DECSCUSR number a terminal's "Ss" capability takes)
// for a PC cursor of scan lines startLine to stopLine: a blinking block for a
// cursor that fills the upper half of the cell, a blinking underline for a
// low one, as a PC draws them.
int CursorStyleFor(int startLine, int stopLine);

}  // namespace korvan
