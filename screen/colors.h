// The sixteen colours of the PC text screen, numbered as the screen numbers
// them, and the pair a cell is painted in.
#pragma once

#include <cstdint>

namespace korvan {

enum class PcColor : std::uint8_t {
  kBlack,
  kBlue,
  kGreen,
  kCyan,
  kRed,
  kMagenta,
  kBrown,
  kLightGrey,
  kDarkGrey,
  kLightBlue,
  kLightGreen,
  kLightCyan,
  kLightRed,
  kLightMagenta,
  kYellow,
  kWhite,
};

struct ColorPair {
  PcColor foreground;
  PcColor background;  // only the first eight colours can be a background
  bool blinking = false;
  bool operator==(const ColorPair&) const = default;
};

// A cell's attribute byte: the foreground in bits 0-3, the background in
// bits 4-6, blinking in bit 7.
constexpr std::uint8_t AttributeOf(ColorPair colors) {
  return static_cast<std::uint8_t>((colors.blinking ? 0x80 : 0) |
                                   ((static_cast<int>(colors.background) & 7) << 4) |
                                   (static_cast<int>(colors.foreground) & 15));
}

constexpr ColorPair ColorPairOf(std::uint8_t attribute) {
  return {static_cast<PcColor>(attribute & 15), static_cast<PcColor>((attribute >> 4) & 7),
          (attribute & 0x80) != 0};
}

}  // namespace korvan
