/*
 * Turns PC characters and attributes into console cells and keeps one rectangle that covers what
 * still has to be written. Put converts a cell, compares it with the stored one and widens the
 * rectangle only if they differ. TakeChanged hands the rectangle over and clears it, after which
 * At supplies the cells to write. The cursor size and the size notice are worked out without the
 * frame's state.
 */
#include "wincon/console_frame.h"

#include <algorithm>

#include "pc/code_page_437.h"
#include "screen/size_notice.h"

namespace korvan {
namespace {

constexpr std::uint8_t kBlinkBit = 0x80;
constexpr int kScanLines = 8;

}  // namespace

ConsoleCell ConsoleCellFor(std::uint8_t ch, std::uint8_t attr) {
  return {static_cast<char16_t>(Cp437ToUnicode(ch)), static_cast<std::uint16_t>(attr & ~kBlinkBit)};
}

void ConsoleFrame::Put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  if (row < 1 || row > kRows || col < 1 || col > kColumns) return;
  const int r = row - 1, c = col - 1;
  ConsoleCell& cell = cells_[r * kColumns + c];
  const ConsoleCell shown = ConsoleCellFor(ch, attr);
  // Compared after conversion, so a cell that differs only in its blink bit causes no rewrite.
  if (cell == shown) return;
  cell = shown;
  if (!changed_) {
    changed_ = CellRectangle{r, c, r, c};
    return;
  }
  changed_->top = std::min(changed_->top, r);
  changed_->left = std::min(changed_->left, c);
  changed_->bottom = std::max(changed_->bottom, r);
  changed_->right = std::max(changed_->right, c);
}

void ConsoleFrame::MarkAllChanged() { changed_ = CellRectangle{0, 0, kRows - 1, kColumns - 1}; }

std::optional<CellRectangle> ConsoleFrame::TakeChanged() {
  // The rectangle is forgotten here, so a caller that fails to write it needs MarkAllChanged.
  std::optional<CellRectangle> changed = changed_;
  changed_.reset();
  return changed;
}

std::u16string ConsoleFrame::RowsText(int rows) const {
  std::u16string text;
  for (int row = 0; row < std::clamp(rows, 0, kRows); ++row) {
    // Only glyphs count, so coloured blanks at a row's end are dropped too.
    int width = kColumns;
    while (width > 0 && At(row, width - 1).glyph == u' ') --width;
    for (int col = 0; col < width; ++col) text += At(row, col).glyph;
    text += u"\r\n";
  }
  return text;
}

int CursorSizePercent(int startLine, int stopLine) {
  startLine = std::clamp(startLine, 0, kScanLines - 1);
  stopLine = std::clamp(stopLine, 0, kScanLines - 1);
  // A start below the stop wraps round the cell's bottom, as on the PC.
  const int lines =
      stopLine >= startLine ? stopLine - startLine + 1 : kScanLines - startLine + stopLine + 1;
  // Adding half the divisor rounds to nearest: 3 lines give 304 / 8 = 38.
  return (lines * 100 + kScanLines / 2) / kScanLines;
}

std::vector<ConsoleCell> SizeNoticeCells(int columns, int rows) {
  // A negative size would become a huge count in the cast below.
  columns = std::max(0, columns);
  rows = std::max(0, rows);
  std::vector<ConsoleCell> cells(static_cast<std::size_t>(columns) * rows);
  for (const NoticeLine& line :
       SizeNoticeLines(columns, rows, ConsoleFrame::kColumns, ConsoleFrame::kRows)) {
    for (std::size_t i = 0; i < line.text.size(); ++i) {
      cells[line.row * columns + line.col + i].glyph = static_cast<char16_t>(line.text[i]);
    }
  }
  return cells;
}

}  // namespace korvan
