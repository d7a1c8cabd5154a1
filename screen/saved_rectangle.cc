/*
 * Copies a rectangle of cells on construction and prints it back through the console on
 * destruction, both row by row so that one iterator matches them up.
 */
#include "screen/saved_rectangle.h"

#include <exception>
#include <string>

namespace korvan {

SavedRectangle::SavedRectangle(Console& console, int top, int left, int height, int width)
    : console_(console),
      top_(top),
      left_(left),
      height_(height),
      width_(width),
      exceptionsAtStart_(std::uncaught_exceptions()) {
  // The rectangle must lie on the screen: reads clamp their position, so a cell outside would be
  // saved as a copy of an edge cell.
  cells_.reserve(static_cast<std::size_t>(height) * width);
  for (int row = top; row < top + height; ++row) {
    for (int col = left; col < left + width; ++col) {
      cells_.push_back({static_cast<std::uint8_t>(console.ReadCellChar(row, col)),
                        static_cast<std::uint8_t>(console.ReadCellAttr(row, col))});
    }
  }
}

SavedRectangle::~SavedRectangle() {
  // Compared with the count at the start, not with zero, so a box opened during unwinding is still
  // restored.
  if (std::uncaught_exceptions() > exceptionsAtStart_) return;
  auto cell = cells_.begin();
  for (int row = top_; row < top_ + height_; ++row) {
    // The cursor walks along the row by itself as each cell is printed.
    console_.SetCursor(HiddenAt(row, left_));
    for (int col = 0; col < width_; ++col, ++cell) {
      console_.SetColor(ColorPairOf(cell->attr));
      console_.PrintText(std::string(1, static_cast<char>(cell->ch)));
    }
  }
}

}  // namespace korvan
