#include "files/line_input.h"

namespace korvan {

std::optional<InputLine> StandardInput::ReadLine() {
  InputLine line;
  bool any = false;
  for (int c = std::getchar(); c != '\n'; c = std::getchar()) {
    if (EndRequested()) return std::nullopt;
    if (c == EOF) {
      if (!any) return std::nullopt;
      break;
    }
    any = true;
    // One byte more than is kept, so that a CR before the line end still
    // comes off a line of exactly the longest length.
    if (line.text.size() <= kLongestInputLine) {
      line.text += static_cast<char>(c);
    } else {
      line.cut = true;
    }
  }
  if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
  if (line.text.size() > kLongestInputLine) {
    line.text.resize(kLongestInputLine);
    line.cut = true;
  }
  return line;
}

}  // namespace korvan
