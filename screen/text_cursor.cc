/*
 * Clamps position and scan lines each on its own and returns the changed copy; visibility passes
 * through, and a start line below the stop line stays so.
 */
#include "screen/text_cursor.h"

#include <algorithm>

#include "screen/console.h"

namespace korvan {

TextCursor OnScreen(TextCursor cursor) {
  cursor.row = std::clamp(cursor.row, 1, Console::kRows);
  cursor.col = std::clamp(cursor.col, 1, Console::kColumns);
  cursor.startLine = std::clamp(cursor.startLine, 0, 7);
  cursor.stopLine = std::clamp(cursor.stopLine, 0, 7);
  return cursor;
}

}  // namespace korvan
