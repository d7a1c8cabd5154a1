#include "term/window_layout.h"

#include "screen/console.h"

namespace korvan {

WindowLayout LayoutFor(int rows, int columns, bool firstRowBlank) {
  WindowLayout layout;
  if (rows < WindowLayout::kNeededRows || columns < WindowLayout::kNeededColumns) return layout;
  layout.fits = true;
  layout.left = (columns - Console::kColumns) / 2;
  if (rows >= Console::kRows) {
    layout.top = (rows - Console::kRows) / 2;
  } else if (firstRowBlank) {
    layout.firstRow = 2;
  } else {
    layout.lastRow = Console::kRows - 1;
  }
  return layout;
}

}  // namespace korvan
