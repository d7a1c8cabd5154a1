/*
 * Builds lines from standard input, one character at a time.
 */
#include "files/line_input.h"

namespace korvan {

std::optional<std::string> StandardInput::ReadLine() {
  std::string line;
  for (int c = std::getchar(); c != '\n'; c = std::getchar()) {
    // Tested before EOF, so a line cut short by Ctrl+C is dropped, not returned.
    if (EndRequested()) return std::nullopt;
    if (c == EOF) {
      if (line.empty()) return std::nullopt;
      break;
    }
    line += static_cast<char>(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace korvan
