// A box's words without its picture, for whoever reads the screen as text: a
// screen reader, a braille display, a pipe. The frame, shadow and shading
// characters go, the rest reads as UTF-8 lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvan {

// The rows of a markup text that hold words, each in UTF-8 with the frame
// and shading characters (code page 437's 176 to 223) taken out, blanks at
// either end dropped and runs of blanks inside made one.
std::vector<std::string> PlainLines(std::string_view markupText);

}  // namespace korvan
