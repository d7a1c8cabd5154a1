// Cells under a box, kept while the box is open and put back exactly after.
#pragma once

#include <vector>

#include "screen/console.h"

namespace korvan {

class SavedRectangle {
 public:
  SavedRectangle(const Console& console, int top, int left, int height, int width);
  // Puts every saved cell back, row by row, in its saved colours (blinking
  // included); the console colours are then those of the last cell.
  void Restore(Console& console) const;

 private:
  int top_, left_, height_, width_;
  std::vector<Cell> cells_;
};

}  // namespace korvan
