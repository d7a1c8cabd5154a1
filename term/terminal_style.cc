/*
 * Turns PC text attributes and cursor shapes into terminal terms. StyleForAttribute splits the
 * attribute byte and picks colour numbers by depth; at the two deepest settings it keeps PC
 * numbering and sets a flag saying so, and PcRgb and Nearest256 turn such numbers into colours.
 * Those two and PcColorSpec draw on one palette table, so they agree on what a colour is. Nothing
 * here keeps state, so calls may come in any order.
 */
#include "term/terminal_style.h"

#include <cstdio>

#include "screen/colors.h"

namespace korvan {
namespace {

constexpr int kBlinkingBlock = 1;
constexpr int kBlinkingUnderline = 3;

constexpr int kDarkGrey = static_cast<int>(PcColor::kDarkGrey);
constexpr int kWhite = static_cast<int>(PcColor::kWhite);
constexpr int kLightGrey = static_cast<int>(PcColor::kLightGrey);

// The VGA's sixteen text colours, red, green and blue.
constexpr unsigned char kVgaPalette[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

TerminalStyle Uncolored(int foreground, int background) {
  TerminalStyle style;
  style.foreground = TerminalStyle::kDefault;
  style.background = TerminalStyle::kDefault;
  // Both bounds are exclusive: 9 to 14 turn bold, 8 and 15 do not.
  style.bold = foreground > kDarkGrey && foreground < kWhite;
  style.reverse = background == kLightGrey;
  return style;
}

}  // namespace

int TerminalColor(int pcColor) {
  constexpr int kTerminalOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // The mask drops the brightness bit, so 6 and 14 both give 3; the caller has to add brightness
  // back.
  return kTerminalOrder[pcColor & 7];
}

TerminalStyle StyleForAttribute(std::uint8_t attr, ColorDepth depth) {
  const int foreground = attr & 15;
  const int background = (attr >> 4) & 7;
  TerminalStyle style;
  if (depth == ColorDepth::kNone) {
    style = Uncolored(foreground, background);
  } else if (depth == ColorDepth::kDirect || depth == ColorDepth::kPalette256) {
    style.foreground = foreground;
    style.background = background;
    style.direct = depth == ColorDepth::kDirect;
    style.indexed = depth == ColorDepth::kPalette256;
  } else {
    const bool bright = (attr & 0x08) != 0;
    const bool sixteen = depth == ColorDepth::kSixteen;
    // Attribute 0x1E with sixteen colours: foreground 14 maps to 3, plus 8 gives 11, on background
    // 4.
    style.foreground = TerminalColor(foreground) + (bright && sixteen ? 8 : 0);
    style.background = TerminalColor(background);
    style.bold = bright && !sixteen;
  }
  // Set after the branches because Uncolored replaces the whole style.
  style.blink = (attr & 0x80) != 0;
  return style;
}

int CursorStyleFor(int startLine, int stopLine) {
  // A PC cursor whose lines begin in the upper half covers the cell.
  return startLine <= 3 && stopLine >= startLine ? kBlinkingBlock : kBlinkingUnderline;
}

Rgb PcRgb(int pcColor) {
  const unsigned char* rgb = kVgaPalette[pcColor & 15];
  return {rgb[0], rgb[1], rgb[2]};
}

int Nearest256(int pcColor) {
  const Rgb want = PcRgb(pcColor);
  const auto distance = [&](Rgb rgb) {
    const int r = rgb.red - want.red, g = rgb.green - want.green, b = rgb.blue - want.blue;
    return r * r + g * g + b * b;
  };
  constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
  int best = 16;
  int bestDistance = distance({0, 0, 0});
  // Only a strictly smaller distance replaces the best, so a tie keeps the lower index. Light grey
  // (170 each) is 75 from the cube's 175s but 12 from grey 168, index 248.
  for (int index = 16; index < 256; ++index) {
    const int cube = index - 16;
    const int grey = 8 + 10 * (index - 232);
    const Rgb rgb = index < 232 ? Rgb{kLevels[cube / 36], kLevels[cube / 6 % 6], kLevels[cube % 6]}
                                : Rgb{grey, grey, grey};
    if (distance(rgb) < bestDistance) {
      best = index;
      bestDistance = distance(rgb);
    }
  }
  return best;
}

std::string PcColorSpec(int pcColor) {
  const Rgb rgb = PcRgb(pcColor);
  char color[16];
  std::snprintf(color, sizeof color, "rgb:%02x/%02x/%02x", rgb.red, rgb.green, rgb.blue);
  return color;
}

}  // namespace korvan
