// The top rows of the last screen as text, printed on the terminal the
// program leaves behind so that they stay readable after it ends, in the
// colours they had on the screen.
#pragma once

#include <array>
#include <string>

#include "screen/console.h"
#include "term/terminal_style.h"

namespace korvan {

using ScreenCells = std::array<Cell, Console::kRows * Console::kColumns>;

// Which of the screen's cells are kept: rows 1 to `rows`, for a window of
// `columns`, so that no line wraps.
struct KeptPart {
  int rows = 0;
  int columns = Console::kColumns;
};

// One line for each row, ending in "\n", trailing blanks trimmed; UTF-8
// with `utf8`, else the ASCII stand-ins. A row wider than the window moves
// left over its leading blanks, and where its text is wider still, it breaks
// after a word into two lines, or a rule is cut at the window's edge. Each line names its colours as it
// goes; where the row's background is a colour, it fills the line to the
// window's right edge (the lines of a block of black stay one block on a
// white terminal). It ends in the terminal's own colours, so that the
// shell's prompt below keeps them.
std::string KeptScreenText(const ScreenCells& cells, const KeptPart& part, bool utf8,
                           ColorDepth depth);

}  // namespace korvan
