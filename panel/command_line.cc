#include "panel/command_line.h"

namespace korvan {

bool IsMouseWanted(std::string_view commandTail) {
  constexpr std::string_view kNoMouse = "--NO-MOUSE";
  for (std::size_t at = commandTail.find(kNoMouse); at != std::string_view::npos;
       at = commandTail.find(kNoMouse, at + 1)) {
    const std::size_t end = at + kNoMouse.size();
    const bool wordStart = at == 0 || commandTail[at - 1] == ' ';
    const bool wordEnd = end == commandTail.size() || commandTail[end] == ' ';
    if (wordStart && wordEnd) return false;
  }
  return true;
}

}  // namespace korvan
