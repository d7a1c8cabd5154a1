// Splitting a text file's bytes into lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvan {

// The lines without their line ends. CR LF and a bare LF both end a line, a
// last line needs no line end, and a byte 26 (Ctrl-Z) ends the file.
std::vector<std::string> TextLines(std::string_view bytes);

}  // namespace korvan
