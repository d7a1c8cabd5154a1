#include "ui/box_frame.h"

#include "pc/code_page_437.h"
#include "ui/markup.h"

namespace korvan {
namespace {

// A blank outside the frame and two inside it on either side of the text.
constexpr int kOutside = 1;
constexpr int kMargin = 2;
constexpr char kCodeMark = '|';
constexpr std::size_t kCodeLength = 3;

std::string Repeat(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

std::string Blanks(int cells) { return std::string(static_cast<std::size_t>(cells), ' '); }

// The cells a code page 437 text takes on the screen: a code takes none, and
// the character right behind a code is a cell even if it is a "|", as the
// printer reads it.
int Cells(std::string_view text) {
  int cells = 0;
  bool afterCode = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!afterCode && text[i] == kCodeMark && i + kCodeLength <= text.size()) {
      i += kCodeLength - 1;
      afterCode = true;
    } else {
      ++cells;
      afterCode = false;
    }
  }
  return cells;
}

std::string FrameRow(const BoxStyle& style, std::string_view left, std::string_view rule,
                     std::string_view right) {
  return ColorCode(style.frame) + " " + Utf8ToCp437(left) +
         Utf8ToCp437(Repeat(rule, style.textWidth + 2 * kMargin)) + Utf8ToCp437(right) + " ";
}

// The line's text laid across the text width, and the blanks left behind it.
struct LaidOut {
  std::string text;
  int fill = 0;
};

LaidOut LayOut(int textWidth, const BoxLine& line) {
  const std::string text = Utf8ToCp437(line.text);
  const std::string right = Utf8ToCp437(line.right);
  const int room = textWidth - Cells(text) - Cells(right);
  if (line.kind == BoxLine::Kind::kCentred) return {Blanks(room / 2) + text, room - room / 2};
  if (!right.empty()) return {text + Blanks(room) + right, 0};
  return {text, room};
}

std::string TextRow(const BoxStyle& style, const BoxLine& line) {
  const std::string frame = ColorCode(style.frame);
  const LaidOut laidOut = LayOut(style.textWidth, line);
  const std::string border = Utf8ToCp437("║");
  const std::string behind = Blanks(laidOut.fill + kMargin);
  return frame + " " + border + Blanks(kMargin) + laidOut.text +
         (style.fillInTextColors ? behind + frame : frame + behind) + border + " ";
}

std::string Row(const BoxStyle& style, const BoxLine& line) {
  switch (line.kind) {
    case BoxLine::Kind::kText:
    case BoxLine::Kind::kCentred: return TextRow(style, line);
    case BoxLine::Kind::kRule:
      return TextRow(style, BoxLine::Text(line.text + Repeat("─", style.textWidth)));
    case BoxLine::Kind::kSingleSeparator: return FrameRow(style, "╟", "─", "╢");
    case BoxLine::Kind::kDoubleSeparator: return FrameRow(style, "╠", "═", "╣");
  }
  return "";
}

}  // namespace

BoxLine BoxLine::Rule(ColorPair colors) {
  return {Kind::kRule, ColorCode(colors), ""};
}

std::string BoxText(const BoxStyle& style, const std::vector<BoxLine>& lines) {
  std::vector<std::string> rows = {FrameRow(style, "╔", "═", "╗")};
  for (const BoxLine& line : lines) rows.push_back(Row(style, line));
  rows.push_back(FrameRow(style, "╚", "═", "╝"));
  const int width = style.textWidth + 2 * (kOutside + 1 + kMargin);
  if (style.shadow) return WithShadow(width, rows);
  std::string text = MarkupHeader(width, static_cast<int>(rows.size()));
  for (const std::string& row : rows) text += row;
  return text;
}

std::string WithShadow(int boxWidth, const std::vector<std::string>& rows) {
  // The top row ends in skip mode (its fillers are never shown, hence
  // untouched cells), the others in shadow mode, and a last row lays the
  // shadow under the box from its third column on.
  const std::string skipped = "|xa" + std::string(2, kUntouchedCell);
  std::string text = MarkupHeader(boxWidth + 2, static_cast<int>(rows.size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) text += rows[i] + (i == 0 ? skipped : "|xc  ");
  return text + "|xa  |xc" + Blanks(boxWidth);
}

}  // namespace korvan
