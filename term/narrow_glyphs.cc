#include "term/narrow_glyphs.h"

namespace korvan {
namespace {

// ASCII stand-ins for bytes 0-31 and 127-255, in order.
constexpr char kLowAscii[] = " oo*****#o0*****><|!PS-|^v><L-^v";
constexpr char kHighAscii[] =
    "^"                  // 127 ⌂
    "CueaaaaceeeiiiAA"   // 128-143
    "EaAooouuyOUcLYPf"   // 144-159
    "aiounNao?--%%!<>"   // 160-175
    "###|++++++|+++++"   // 176-191
    "++++-++++++++=++"   // 192-207
    "+++++++++++#####"   // 208-223
    "aBGpSsutFTOd8fen"   // 224-239
    "=+><()/~o..vn2# ";  // 240-255

// Line-drawing keys for bytes 176-223 (shades, box drawing, blocks). Double
// and mixed lines take the single line of the same shape.
constexpr char kBoxLines[] =
    "aaaxuuukkuxkjjjk"   // 176-191
    "mvwtqnttmlvwtqnv"   // 192-207
    "vwwmmllnnjl00000";  // 208-223

static_assert(sizeof kLowAscii == 32 + 1);
static_assert(sizeof kHighAscii == 129 + 1);
static_assert(sizeof kBoxLines == 48 + 1);

char LineDrawingFor(std::uint8_t b) {
  if (b >= 176 && b <= 223) return kBoxLines[b - 176];
  switch (b) {
    case 4: return '`';                    // ♦
    case 7: case 249: case 250: return '~';  // bullets
    case 16: case 26: return '+';          // right arrows
    case 17: case 27: return ',';          // left arrows
    case 24: case 30: return '-';          // up arrows
    case 25: case 31: return '.';          // down arrows
    case 156: return '}';                  // £
    case 227: return '{';                  // π
    case 241: return 'g';                  // ±
    case 242: return 'z';                  // ≥
    case 243: return 'y';                  // ≤
    case 248: return 'f';                  // °
    case 254: return '0';                  // ■
    default: return 0;
  }
}

}  // namespace

NarrowGlyph NarrowGlyphFor(std::uint8_t b) {
  char ascii = static_cast<char>(b);
  if (b < 32) ascii = kLowAscii[b];
  if (b >= 127) ascii = kHighAscii[b - 127];
  return {ascii, LineDrawingFor(b)};
}

}  // namespace korvan
