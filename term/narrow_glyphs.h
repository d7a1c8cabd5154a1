// Code page 437 on a terminal without UTF-8: box drawing, blocks and the few
// symbols the terminal's line-drawing set has are drawn from it, everything
// else as the nearest ASCII character.
#pragma once

#include <cstdint>

namespace korvan {

struct NarrowGlyph {
  char ascii;        // shown when there is no line-drawing character
  char lineDrawing;  // the VT100 line-drawing key ('q' is ─, 'x' is │), 0 for none
};

NarrowGlyph NarrowGlyphFor(std::uint8_t cp437);

}  // namespace korvan
