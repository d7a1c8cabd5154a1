// Cells under a box, kept while the box is open and put back exactly when it
// closes: the rectangle lives as long as the box's scope.
#pragma once

#include <vector>

#include "screen/console.h"

namespace korvan {

class SavedRectangle {
 public:
  SavedRectangle(Console& console, int top, int left, int height, int width);
  // Puts every saved cell back, row by row, in its saved colours (blinking
  // included); the console colours are then those of the last cell. A scope
  // left by an exception is a run cut short (a test's key script that ran
  // out, an abort): the cells are then left as they stand, so that a screen
  // caught with a box up stays readable.
  ~SavedRectangle();

  SavedRectangle(const SavedRectangle&) = delete;
  SavedRectangle& operator=(const SavedRectangle&) = delete;

 private:
  Console& console_;
  int top_, left_, height_, width_;
  std::vector<Cell> cells_;
  int exceptionsAtStart_;
};

}  // namespace korvan
