// Reading KORVAN's screen back in tests: cells as UTF-8 text, colour pairs as
// attribute bytes, and a busy screen to draw over and compare against.
#pragma once

#include <string>
#include <vector>

#include "screen/console.h"

namespace korvan::testing {

// The characters of `width` cells from row, col, as UTF-8 (box drawing shown
// as its glyphs, so rows compare with plain strings like "╔══╗").
std::string CellText(const Console& console, int row, int col, int width);
// All 80 cells of a row.
std::string RowText(const Console& console, int row);

// The attribute byte of foreground fg (16-31 blinking) on background bg.
int Attr(int fg, int bg);

// Fills every cell with a character and an attribute that change from cell to
// cell; every character code and every attribute byte occur, blinking included.
void FillWithPattern(Console& console);

// Every cell, row by row; equal snapshots mean an identical screen.
std::vector<Cell> Snapshot(const Console& console);

}  // namespace korvan::testing
