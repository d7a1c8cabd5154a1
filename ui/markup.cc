#include "ui/markup.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvan {
namespace {

// What the printer does with the cells after a layout code.
enum class Mode { kPrint, kSkip, kBlank, kShadow };

constexpr char kCodeMark = '|';
// What the blank and shadow modes paint the cells they pass over in.
constexpr ColorPair kBlanked{PcColor::kBlack, PcColor::kBlack};
constexpr ColorPair kShadow{PcColor::kDarkGrey, PcColor::kBlack};

struct PrinterState {
  std::size_t p = 0;  // next body character
  ColorPair colors{PcColor::kBlack, PcColor::kBlack};
  Mode mode = Mode::kPrint;
};

// A code's letter for a colour: "a" black to "p" white in the screen's order,
// upper case for a blinking foreground.
constexpr char kFirstColorLetter = 'a';
constexpr char kLastColorLetter = 'p';
constexpr char kLastBackgroundLetter = 'h';
constexpr char kLayoutLetter = 'x';

char ColorLetter(PcColor color) {
  return static_cast<char>(kFirstColorLetter + static_cast<int>(color));
}

PcColor ColorOfLetter(char letter) {
  return static_cast<PcColor>((letter | 0x20) - kFirstColorLetter);
}

bool IsColorLetter(char letter, char last) {
  const char lower = static_cast<char>(letter | 0x20);
  return lower >= kFirstColorLetter && lower <= last;
}

// Reads the two letters of a code into the state. Every code sets the
// remembered colours again, even one whose letters match nothing.
void ApplyCode(char first, char second, PrinterState& state) {
  if (first == kLayoutLetter) {
    switch (second) {
      case 'a': state.mode = Mode::kSkip; break;
      case 'b': state.mode = Mode::kBlank; break;
      case 'c': state.mode = Mode::kShadow; break;
      default: state.mode = Mode::kPrint; break;
    }
  } else {
    if (IsColorLetter(first, kLastColorLetter)) {
      state.colors.foreground = ColorOfLetter(first);
      state.colors.blinking = first < kFirstColorLetter;  // upper case
    }
    if (IsColorLetter(second, kLastBackgroundLetter)) {
      state.colors.background = ColorOfLetter(second);
      state.mode = Mode::kPrint;
    }
  }
}

// Walks the body cell by cell as the printer reads it: `onCode(state)` after
// each code, `onCell(row, col, state, character)` for each cell covered, with
// row and column counted from 0 and the character 0 where the body has
// ended. A skip step covers two cells and reports the first.
template <typename OnCode, typename OnCell>
void WalkMarkup(std::string_view text, OnCode onCode, OnCell onCell) {
  if (text.size() < 2) return;
  const int width = static_cast<std::uint8_t>(text[0]);
  const int height = static_cast<std::uint8_t>(text[1]);
  const std::string_view body = text.substr(2);
  PrinterState state;
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      // Only one code per cell: a "|" right behind a code is the cell's content.
      if (state.p + 2 < body.size() && body[state.p] == kCodeMark) {
        ApplyCode(body[state.p + 1], body[state.p + 2], state);
        state.p += 3;
        onCode(state);
      }
      onCell(r, c, state, state.p < body.size() ? body[state.p] : '\0');
      if (state.mode == Mode::kSkip) {
        ++c;
        ++state.p;
      }
      if (++state.p >= body.size()) return;
    }
  }
}

// Writes the cell's own character back in the given colours; the remembered
// pair stays as it was.
void Recolor(Console& console, int row, int col, ColorPair colors) {
  console.SetColor(colors);
  console.PrintText(std::string(1, static_cast<char>(console.ReadCellChar(row, col))));
}

}  // namespace

std::string MarkupHeader(int width, int height) {
  return {static_cast<char>(width), static_cast<char>(height)};
}

std::string ColorCode(ColorPair colors) {
  const char foreground = ColorLetter(colors.foreground);
  return {kCodeMark, colors.blinking ? static_cast<char>(foreground & ~0x20) : foreground,
          ColorLetter(colors.background)};
}

int CenteredStart(int screenSize, int size) { return (screenSize + 2 - size) / 2; }

void PrintMarkup(Console& console, int row, int col, std::string_view text) {
  auto onCode = [&](const PrinterState& state) { console.SetColor(state.colors); };
  auto onCell = [&](int r, int c, const PrinterState& state, char ch) {
    console.SetCursor(HiddenAt(row + r, col + c));
    switch (state.mode) {
      case Mode::kPrint:
        if (ch != '\0' && ch != kUntouchedCell) console.PrintText(std::string(1, ch));
        break;
      case Mode::kSkip: break;
      case Mode::kBlank: Recolor(console, row + r, col + c, kBlanked); break;
      case Mode::kShadow: Recolor(console, row + r, col + c, kShadow); break;
    }
  };
  WalkMarkup(text, onCode, onCell);
}

std::vector<std::string> MarkupRows(std::string_view text) {
  if (text.size() < 2) return {};
  const auto width = static_cast<std::size_t>(static_cast<std::uint8_t>(text[0]));
  std::vector<std::string> rows(static_cast<std::uint8_t>(text[1]), std::string(width, ' '));
  auto onCell = [&](int r, int c, const PrinterState& state, char ch) {
    if (state.mode == Mode::kPrint && ch != '\0' && ch != kUntouchedCell) {
      rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = ch;
    }
  };
  WalkMarkup(text, [](const PrinterState&) {}, onCell);
  return rows;
}

void CenterPrint(Console& console, int row, std::string_view text) {
  console.Locate(row, CenteredStart(Console::kColumns, static_cast<int>(text.size())));
  console.PrintLine(text);
}

}  // namespace korvan
