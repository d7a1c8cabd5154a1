// The switches of the command line that the interactive program reads
// before it opens the screen.
#pragma once

#include <string_view>

namespace korvan {

// Clicks are taken unless the upper-cased command tail holds the word
// "--NO-MOUSE" ("--no-mouse" in any letter case).
bool IsMouseWanted(std::string_view commandTail);

}  // namespace korvan
