/*
 * Fits the screen into a window. NonBlankBox finds the extent of the content and EmptyRow a row
 * inside it that can be spared; LayoutFor takes both results, solves rows and columns separately
 * through SpanFor, and gives up if either axis fails. ScreenCellAt then maps window cells back
 * through the finished layout.
 */
#include "term/window_layout.h"

#include <algorithm>

namespace korvan {
namespace {

bool IsBlank(const Cell& cell) {
  const bool blankGlyph = cell.ch == 0 || cell.ch == ' ' || cell.ch == 255;
  // Only the background bits count: a space on grey is content, while blink or a bright foreground
  // alone is not.
  return blankGlyph && (cell.attr & 0x70) == 0;
}

// Along one axis: which of the screen's `full` places a window of `window`
// shows, and where the first of them stands.
struct Span {
  bool fits = false;
  int offset = 0, first = 1, last = 0;
};

Span SpanFor(int window, int full, int contentFirst, int contentLast) {
  if (window >= full) return {true, (window - full) / 2, 1, full};
  // Without content the middle place stands in for it: 13 of 25, so a 20-row window shows rows 4
  // to 23.
  if (contentLast < contentFirst) contentFirst = contentLast = (full + 1) / 2;
  const int spare = window - (contentLast - contentFirst + 1);
  if (spare < 0 || window <= 0) return {};
  // The clamp keeps the window on the screen without losing content. For 71 columns and content 7
  // to 74, spare is 3 and the first column 7 - 1 = 6.
  const int first = std::clamp(contentFirst - spare / 2, 1, full - window + 1);
  return {true, 0, first, first + window - 1};
}

}  // namespace

ScreenBox NonBlankBox(const std::array<Cell, Console::kRows * Console::kColumns>& cells) {
  // Starts inside out, so the first cell found sets all four edges.
  ScreenBox box{Console::kRows + 1, 0, Console::kColumns + 1, 0};
  for (int row = 1; row <= Console::kRows; ++row) {
    for (int col = 1; col <= Console::kColumns; ++col) {
      if (IsBlank(cells[(row - 1) * Console::kColumns + (col - 1)])) continue;
      box.firstRow = std::min(box.firstRow, row);
      box.lastRow = std::max(box.lastRow, row);
      box.firstCol = std::min(box.firstCol, col);
      box.lastCol = std::max(box.lastCol, col);
    }
  }
  return box.Empty() ? ScreenBox{} : box;
}

int EmptyRow(const std::array<Cell, Console::kRows * Console::kColumns>& cells,
             const ScreenBox& box) {
  // Code page 437's single and double vertical lines.
  const auto showsNothing = [](const Cell& cell) {
    return cell.ch == 0 || cell.ch == ' ' || cell.ch == 255 || cell.ch == 0xB3 || cell.ch == 0xBA;
  };
  for (int row = box.lastRow - 1; row > box.firstRow; --row) {
    const auto* here = &cells[(row - 1) * Console::kColumns];
    // Tests the full screen width, not just the box's columns, and ignores attributes, so coloured
    // blanks pass too.
    if (std::all_of(here, here + Console::kColumns, showsNothing)) return row;
  }
  return 0;
}

WindowLayout LayoutFor(int rows, int columns, const ScreenBox& content, int emptyRow) {
  WindowLayout layout;
  // A window one row short drops the bottom row rather than show nothing,
  // as a screen that spans all 25 rows (the help) then loses only its border.
  const bool oneRowShort = rows == Console::kRows - 1 && content.Rows() == Console::kRows;
  const ScreenBox shown = oneRowShort ? ScreenBox{1, Console::kRows - 1, content.firstCol,
                                                  content.lastCol}
                                      : content;
  const bool canLeaveOut = emptyRow > shown.firstRow && emptyRow < shown.lastRow;
  // Set before the fit checks, since the notice needs these when nothing fits.
  layout.neededRows =
      std::min(std::max(shown.Rows() - (canLeaveOut ? 1 : 0), 1), Console::kRows - 1);
  layout.neededColumns = std::max(shown.Columns(), 1);
  Span vertical = SpanFor(rows, Console::kRows, shown.firstRow, shown.lastRow);
  if (!vertical.fits && canLeaveOut && rows == shown.Rows() - 1) {
    // This span holds one row more than the window; leftOutRow makes up the difference.
    vertical = {true, 0, shown.firstRow, shown.lastRow};
    layout.leftOutRow = emptyRow;
  }
  const Span horizontal = SpanFor(columns, Console::kColumns, shown.firstCol, shown.lastCol);
  if (!vertical.fits || !horizontal.fits) return layout;
  layout.fits = true;
  layout.top = vertical.offset;
  layout.firstRow = vertical.first;
  layout.lastRow = vertical.last;
  layout.left = horizontal.offset;
  layout.firstCol = horizontal.first;
  layout.lastCol = horizontal.last;
  return layout;
}

std::optional<ScreenCell> WindowLayout::ScreenCellAt(int windowRow, int windowColumn) const {
  ScreenCell cell{windowRow - top + firstRow, windowColumn - left + firstCol};
  // The left-out row's place is taken by the row after it, hence >= here: with top 0, firstRow 3
  // and row 19 left out, window row 16 gives 19, then 20. Shows must come after this shift to
  // reject rows past the end.
  if (leftOutRow != 0 && cell.row >= leftOutRow) ++cell.row;
  if (!Shows(cell.row, cell.col)) return std::nullopt;
  return cell;
}

}  // namespace korvan
