// The markup printer: coloured, framed and shadowed rectangles from one text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/console.h"

namespace korvan {

// A body character the printer passes over, leaving the cell as it is.
inline constexpr char kUntouchedCell = '\xFF';

// The two header characters of a markup text: width and height as codes.
std::string MarkupHeader(int width, int height);

// The code that paints the following cells in `colours`: "|ob" for yellow on
// blue, "|Oe" for blinking yellow on red.
std::string ColorCode(ColorPair colors);

// Paints `text` (header + body with "|xy" colour and layout codes) with its
// top-left cell at row, col.
void PrintMarkup(Console& console, int row, int col, std::string_view text);

// The characters the printer writes, row by row, each row as wide as the
// rectangle (code page 437); a cell that it leaves alone (skipped, blanked,
// shadowed or untouched) is a blank here.
std::vector<std::string> MarkupRows(std::string_view text);

// Prints plain text centred on `row` in the current colours, then moves to
// column 1 of the next row. The cursor's visibility and shape stay.
void CenterPrint(Console& console, int row, std::string_view text);

// The column or row at which a text or rectangle of `size` cells is centred
// on a screen of `screenSize` cells.
int CenteredStart(int screenSize, int size);

}  // namespace korvan
