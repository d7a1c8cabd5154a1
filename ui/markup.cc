#include "ui/markup.h"

#include <cstdint>

namespace korvan {
namespace {

// What the printer does with the cells after a layout code.
enum class Mode { kPrint, kSkip, kBlank, kShadow };

constexpr char kCodeMark = '|';
// What the blank and shadow modes paint the cells they pass over in.
constexpr ColourPair kBlanked{PcColour::kBlack, PcColour::kBlack};
constexpr ColourPair kShadow{PcColour::kDarkGrey, PcColour::kBlack};

struct PrinterState {
  std::size_t p = 0;  // next body character
  int fg = 0;
  int bg = 0;
  Mode mode = Mode::kPrint;
};

// Reads the two letters of a code into the state. Every code sets the
// remembered colours again, even one whose letters match nothing.
void ApplyCode(Console& console, char first, char second, PrinterState& state) {
  if (first == 'x') {
    switch (second) {
      case 'a': state.mode = Mode::kSkip; break;
      case 'b': state.mode = Mode::kBlank; break;
      case 'c': state.mode = Mode::kShadow; break;
      default: state.mode = Mode::kPrint; break;
    }
  } else {
    if (first >= 'a' && first <= 'p') state.fg = first - 'a';
    if (first >= 'A' && first <= 'P') state.fg = first - 'A' + 16;
    if ((second >= 'a' && second <= 'h') || (second >= 'A' && second <= 'H')) {
      state.bg = (second | 0x20) - 'a';
      state.mode = Mode::kPrint;
    }
  }
  console.SetColor(state.fg, state.bg);
}

// Writes the cell's own character back in the given colours; the remembered
// pair stays as it was.
void Recolor(Console& console, int row, int col, ColourPair colours) {
  console.SetColor(colours);
  console.PrintText(std::string(1, static_cast<char>(console.ReadCellChar(row, col))));
}

}  // namespace

std::string MarkupHeader(int width, int height) {
  return {static_cast<char>(width), static_cast<char>(height)};
}

int CenteredStart(int screenSize, int size) { return (screenSize + 2 - size) / 2; }

void PrintMarkup(Console& console, int row, int col, std::string_view text) {
  if (text.size() < 2) return;
  const int width = static_cast<std::uint8_t>(text[0]);
  const int height = static_cast<std::uint8_t>(text[1]);
  const std::string_view body = text.substr(2);
  PrinterState state;
  for (int r = row; r < row + height; ++r) {
    for (int c = col; c < col + width; ++c) {
      console.Locate(r, c, 0, 0, 0);
      // Only one code per cell: a "|" right behind a code is the cell's content.
      if (state.p + 2 < body.size() && body[state.p] == kCodeMark) {
        ApplyCode(console, body[state.p + 1], body[state.p + 2], state);
        state.p += 3;
      }
      const bool any = state.p < body.size();
      switch (state.mode) {
        case Mode::kPrint:
          if (any && body[state.p] != kUntouchedCell) {
            console.PrintText(body.substr(state.p, 1));
          }
          break;
        case Mode::kSkip:
          ++c;
          ++state.p;
          break;
        case Mode::kBlank: Recolor(console, r, c, kBlanked); break;
        case Mode::kShadow: Recolor(console, r, c, kShadow); break;
      }
      if (++state.p >= body.size()) return;
    }
  }
}

void CenterPrint(Console& console, int row, std::string_view text) {
  console.Locate(row, CenteredStart(Console::kColumns, static_cast<int>(text.size())));
  console.PrintLine(text);
}

}  // namespace korvan
