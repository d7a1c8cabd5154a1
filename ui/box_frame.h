// The program's double-lined boxes built from their lines of text: the frame,
// the margins, the blanks that fill each line and the drop shadow are laid
// here, so that a box's text says only its words and their colours.
#pragma once

#include <string>
#include <vector>

#include "screen/colors.h"

namespace korvan {

// One row inside the frame. Texts are UTF-8 with markup colour codes; what
// a line leaves of the text width is filled with blanks.
struct BoxLine {
  enum class Kind { kText, kCentred, kRule, kSingleSeparator, kDoubleSeparator };

  // From the left; `right`, if any, ends where the text width ends.
  static BoxLine Text(std::string text, std::string right = "") {
    return {Kind::kText, std::move(text), std::move(right)};
  }
  static BoxLine Centred(std::string text) { return {Kind::kCentred, std::move(text), ""}; }
  // A single line across the text width, in `colours`.
  static BoxLine Rule(ColorPair colors);
  // Lines across the whole box that join its sides: "╟─╢" and "╠═╣".
  static BoxLine SingleSeparator() { return {Kind::kSingleSeparator, "", ""}; }
  static BoxLine DoubleSeparator() { return {Kind::kDoubleSeparator, "", ""}; }

  Kind kind = Kind::kText;
  std::string text;
  std::string right;
};

struct BoxStyle {
  ColorPair frame;
  int textWidth = 0;  // cells between the two-blank margins inside the frame
  // The blanks behind a line's text in the text's last colours, or in the
  // frame's, which the frame takes up again either way.
  bool fillInTextColors = false;
  bool shadow = false;
};

// The box as a markup text (code page 437): a blank column outside each side
// of the frame, the frame's top and bottom rows around `lines`, and, with
// the shadow, the shadow's two columns and its row.
std::string BoxText(const BoxStyle& style, const std::vector<BoxLine>& lines);

// Rows of `boxWidth` cells with a drop shadow: two columns right of every row
// but the first, one row under all but the first two columns.
std::string WithShadow(int boxWidth, const std::vector<std::string>& rows);

}  // namespace korvan
