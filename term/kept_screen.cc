#include "term/kept_screen.h"

#include <algorithm>
#include <optional>

#include "pc/code_page_437.h"
#include "term/graphic_rendition.h"
#include "term/narrow_glyphs.h"

namespace korvan {
namespace {

bool IsBlank(std::uint8_t b) { return b == 0 || b == ' ' || b == 255; }

// ECMA-48 "erase in line": the rest of the line in the current background.
constexpr const char* kFillToRightEdge = "\x1b[K";

// One line of the cells `from` to `to` (counted from 0, `to` past the last)
// of a row, filled to the right edge in the style of `fill`.
void AppendLine(std::string& text, const Cell* row, int from, int to, const Cell& fill, bool utf8,
                ColorDepth depth) {
  std::optional<TerminalStyle> style = PlainStyle();
  for (int col = from; col < to; ++col) {
    const TerminalStyle wanted = StyleForAttribute(row[col].attr, depth);
    text += SelectGraphicRendition(style, wanted);
    style = wanted;
    const std::uint8_t b = row[col].ch;
    if (utf8) {
      text += IsBlank(b) ? " " : EncodeUtf8(Cp437ToUnicode(b));
    } else {
      text += NarrowGlyphFor(b).ascii;
    }
  }
  const TerminalStyle filled = StyleForAttribute(fill.attr, depth);
  if (filled.background != TerminalStyle::kDefault) {
    text += SelectGraphicRendition(style, filled) + kFillToRightEdge;
    style = filled;
  }
  text += SelectGraphicRendition(style, PlainStyle());
  text += '\n';
}

// Where a line of `width` cells that does not fit breaks: after the last
// blank within it, else (a rule) at the width itself.
int BreakAt(const Cell* row, int from, int to, int width) {
  for (int col = std::min(to, from + width) - 1; col > from; --col) {
    if (IsBlank(row[col].ch)) return col;
  }
  return from + width;
}

}  // namespace

std::string KeptScreenText(const ScreenCells& cells, const KeptPart& part, bool utf8,
                           ColorDepth depth) {
  const int width = std::clamp(part.columns, 1, Console::kColumns);
  std::string text;
  for (int row = 0; row < std::clamp(part.rows, 0, Console::kRows); ++row) {
    const Cell* cellsOfRow = &cells[row * Console::kColumns];
    const Cell& fill = cellsOfRow[Console::kColumns - 1];
    int last = Console::kColumns;
    while (last > 0 && IsBlank(cellsOfRow[last - 1].ch)) --last;
    if (last <= width) {
      AppendLine(text, cellsOfRow, 0, last, fill, utf8, depth);
      continue;
    }
    // Too wide for the window: moved left as far as its blanks allow, and
    // where even its text is wider, broken after a word or cut (a rule).
    int first = 0;
    while (IsBlank(cellsOfRow[first].ch)) ++first;
    if (last - first <= width) {
      AppendLine(text, cellsOfRow, last - width, last, fill, utf8, depth);
      continue;
    }
    const int end = BreakAt(cellsOfRow, first, last, width);
    AppendLine(text, cellsOfRow, first, end, fill, utf8, depth);
    if (end >= last || !IsBlank(cellsOfRow[end].ch)) continue;
    int next = end;
    while (next < last && IsBlank(cellsOfRow[next].ch)) ++next;
    AppendLine(text, cellsOfRow, next, std::min(last, next + width), fill, utf8, depth);
  }
  return text;
}

}  // namespace korvan
