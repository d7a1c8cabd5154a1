#include "term/terminal_display.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include "screen/console.h"
#include "screen/size_notice.h"
#include "term/terminal_output.h"
#include "term/terminal_style.h"

// Last: curses defines macros with common names.
#include <curses.h>

namespace korvan {
namespace {

constexpr int kRows = Console::kRows;
constexpr int kColumns = Console::kColumns;
// Where the screen does not stand, the window is PC black, not the
// terminal's own background (which may be white).
constexpr Cell kBlack{' ', 0x00};
constexpr std::uint8_t kNoticeAttr = 0x07;
constexpr const char* kHowToQuit = "ALT+X or CTRL+C quits";
constexpr std::uint8_t kBlinkBit = 0x80;

// The PC's cursor drawn as a cell: a blinking underline on a blank in the
// cell's own colours, else (a block, or a character under it) the cell in
// reverse, blinking.
Cell DrawnCursorCell(Cell cell, const TextCursor& cursor) {
  const bool underline = cursor.startLine > 3;
  const bool blank = cell.ch == ' ' || cell.ch == 0 || cell.ch == 255;
  const std::uint8_t foreground = cell.attr & 0x0F;
  const std::uint8_t background = (cell.attr >> 4) & 0x07;
  if (underline && blank) {
    // On a blank field the underline takes the colour the typed text has.
    return Cell{'_', static_cast<std::uint8_t>(kBlinkBit | (background << 4) | foreground)};
  }
  return Cell{cell.ch, static_cast<std::uint8_t>(kBlinkBit | ((foreground & 7) << 4) | background)};
}

}  // namespace

TerminalDisplay::TerminalDisplay() { shown_.fill(Cell{}); }

void TerminalDisplay::Start(const TerminalTraits& traits, bool colors) {
  look_.ReadCapabilities(colors);
  frame_.emplace(traits);
}

void TerminalDisplay::WriteCell(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  if (row < 1 || row > kRows || col < 1 || col > kColumns) return;
  const Cell cell{ch, attr};
  shown_[(row - 1) * kColumns + (col - 1)] = cell;
  if (layout_.Shows(row, col)) {
    frame_->Put(layout_.WindowRow(row), layout_.WindowColumn(col), cell);
  }
  unflushed_ = true;
}

void TerminalDisplay::PlaceCursor(TextCursor cursor) {
  cursor = OnScreen(cursor);
  if (cursor == cursor_) return;
  cursor_ = cursor;
  unflushed_ = true;
}

void TerminalDisplay::Flush() {
  // A waiting program flushes often; most times there is nothing new.
  if (!unflushed_) return;
  unflushed_ = false;
  // In a small window the part shown may change with every frame.
  const WindowLayout layout = LayoutNow();
  if (!(layout == layout_)) {
    layout_ = layout;
    PlaceAll();
  }
  const bool visible = cursor_.visible && layout_.Shows(cursor_.row, cursor_.col);
  std::string out;
  out.swap(pending_);
  const bool drawn = look_.DrawsCursor();
  PlaceDrawnCursor(visible && drawn);
  if (!visible || drawn) look_.AppendHidden(out);
  std::optional<TerminalPosition> cursor;
  if (visible) cursor = {layout_.WindowRow(cursor_.row), layout_.WindowColumn(cursor_.col)};
  frame_->AppendFrame(out, cursor);
  if (visible && !drawn) AppendCursor(out);
  WriteToTerminal(out);
}

void TerminalDisplay::PlaceDrawnCursor(bool visible) {
  const auto cellAt = [&](const TextCursor& at) {
    return shown_[(at.row - 1) * kColumns + (at.col - 1)];
  };
  if (drawnAt_ && layout_.Shows(drawnAt_->row, drawnAt_->col)) {
    frame_->Put(layout_.WindowRow(drawnAt_->row), layout_.WindowColumn(drawnAt_->col),
                cellAt(*drawnAt_));
  }
  drawnAt_.reset();
  if (!visible) return;
  frame_->Put(layout_.WindowRow(cursor_.row), layout_.WindowColumn(cursor_.col),
              DrawnCursorCell(cellAt(cursor_), cursor_));
  drawnAt_ = cursor_;
}

void TerminalDisplay::AppendCursor(std::string& out) {
  const int style = CursorStyleFor(cursor_.startLine, cursor_.stopLine);
  const int color = shown_[(cursor_.row - 1) * kColumns + (cursor_.col - 1)].attr & 15;
  look_.AppendShown(out, style, color);
}

WindowLayout TerminalDisplay::LayoutNow() const {
  const ScreenBox content = NonBlankBox(shown_);
  return LayoutFor(windowRows_, windowColumns_, content, EmptyRow(shown_, content));
}

bool TerminalDisplay::NeedsFullRedraw() {
  const bool needed = needsFullRedraw_;
  needsFullRedraw_ = false;
  return needed;
}

void TerminalDisplay::AppendToNextFrame(const std::string& bytes) {
  pending_ += bytes;
  unflushed_ = true;
}

void TerminalDisplay::Refresh() {
  unflushed_ = true;
  Flush();
}

void TerminalDisplay::FitToWindow() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    windowRows_ = size.ws_row;
    windowColumns_ = size.ws_col;
    resizeterm(windowRows_, windowColumns_);
  } else if (windowRows_ == 0) {
    windowRows_ = LINES;
    windowColumns_ = COLS;
  }
  // Whatever the terminal showed may be gone: it may have been smaller for
  // a while, or another program drew on it. Paint all of it.
  frame_->Reset(windowRows_, windowColumns_);
  drawnAt_.reset();
  layout_ = LayoutNow();
  PlaceAll();
  needsFullRedraw_ = true;
  Refresh();
}

void TerminalDisplay::PlaceAll() {
  for (int row = 0; row < windowRows_; ++row) {
    for (int col = 0; col < windowColumns_; ++col) frame_->Put(row, col, kBlack);
  }
  if (!layout_.fits) {
    PlaceNotice();
    return;
  }
  for (int row = layout_.firstRow; row <= layout_.lastRow; ++row) {
    if (row == layout_.leftOutRow) continue;
    for (int col = layout_.firstCol; col <= layout_.lastCol; ++col) {
      frame_->Put(layout_.WindowRow(row), layout_.WindowColumn(col),
                  shown_[(row - 1) * kColumns + (col - 1)]);
    }
  }
}

void TerminalDisplay::PlaceNotice() {
  for (const NoticeLine& line : SizeNoticeLines(windowColumns_, windowRows_,
                                                 layout_.neededColumns, layout_.neededRows,
                                                 kHowToQuit)) {
    for (std::size_t k = 0; k < line.text.size(); ++k) {
      frame_->Put(line.row, line.col + static_cast<int>(k),
                  Cell{static_cast<std::uint8_t>(line.text[k]), kNoticeAttr});
    }
  }
}

// Clicks outside the screen (on the black around it, the row a window of 24
// leaves out, or the notice) touch nothing.
std::optional<Click> TerminalDisplay::ScreenClick(Click terminalCell) const {
  const std::optional<ScreenCell> cell =
      layout_.ScreenCellAt(terminalCell.row - 1, terminalCell.col - 1);
  if (!cell) return std::nullopt;
  return Click{cell->row, cell->col};
}

KeptPart TerminalDisplay::KeptPartAbove() const {
  return {cursor_.row - 1, windowColumns_ > 0 ? windowColumns_ : kColumns};
}

void TerminalDisplay::AppendGiveBack(std::string& out) {
  frame_->AppendPlain(out);
  look_.AppendGiveBack(out);
}

}  // namespace korvan
