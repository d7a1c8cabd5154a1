// The sixteen colours of the PC text screen, numbered as the screen numbers
// them, and the pair a cell is painted in.
#pragma once

#include <cstdint>

namespace korvan {

enum class PcColour : std::uint8_t {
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

struct ColourPair {
  PcColour foreground;
  PcColour background;  // only the first eight colours can be a background
};

}  // namespace korvan
