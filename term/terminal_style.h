// How a PC attribute byte and a PC cursor shape look on a terminal: the
// colour numbers and text attributes, and the cursor style to ask for.
#pragma once

#include <cstdint>
#include <string>

namespace korvan {

// The terminal colour of a PC colour 0-7. The PC counts blue as 1 and red
// as 4, the terminal the other way round; cyan and brown swap likewise.
int TerminalColor(int pcColor);

// The colours a terminal shows: the PC's own sixteen as 24-bit colours, the
// nearest of its 256-colour palette to them, sixteen of its palette, eight
// (bright ones in bold), or none, when it has none or the user asked for none
// (NO_COLOR).
enum class ColorDepth { kNone, kEight, kSixteen, kPalette256, kDirect };

struct TerminalStyle {
  static constexpr int kDefault = -1;  // the terminal's own colour
  int foreground = 7;  // terminal colour number 0-15, or kDefault
  int background = 0;  // terminal colour number 0-7, or kDefault
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  // The colours are PC colours 0-15, to be drawn in the PC's own red, green
  // and blue rather than the terminal's palette.
  bool direct = false;
  // Or as the nearest of the 256-colour palette's colours 16 to 255 (never
  // 0 to 15, which are the terminal's own sixteen).
  bool indexed = false;
  bool operator==(const TerminalStyle&) const = default;
};

struct Rgb {
  int red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

// A PC colour 0-15 as the VGA shows it.
Rgb PcRgb(int pcColor);
// The colour 16-255 of the 256-colour palette (its 6 x 6 x 6 cube and its
// greys) nearest to the PC colour 0-15.
int Nearest256(int pcColor);

// The style of a PC attribute byte (foreground bits 0-3, background 4-6,
// blink 7). With sixteen colours bright foregrounds are colours 8-15, with
// eight the normal colour in bold; in 24-bit colour the PC colours as they are. Without colours, the terminal's own
// colours throughout: what the colours told apart is told by bold (the
// bright colours that mark the LED digits, ON and OFF, titles and keys;
// white is the plain text and dark grey the shadows) and by reverse video
// (the light grey of the front panel, so that boxes stand out from it).
TerminalStyle StyleForAttribute(std::uint8_t attr, ColorDepth depth);

// The cursor style (the DECSCUSR number a terminal's "Ss" capability takes)
// for a PC cursor of scan lines startLine to stopLine: a blinking block for a
// cursor that fills the upper half of the cell, a blinking underline for a
// low one, as a PC draws them.
int CursorStyleFor(int startLine, int stopLine);

// A PC colour 0-15 as the VGA shows it, in the X form "rgb:rr/gg/bb" that
// the terminal's cursor colour takes.
std::string PcColorSpec(int pcColor);

}  // namespace korvan
