/*
 * Keeps two grids, the cells wanted and the cells the terminal was last sent, and turns their
 * difference into bytes. Put edits the wanted grid and marks its row; AppendFrame visits the
 * marked rows, where each differing cell goes through MoveTo and then Write. The style, character
 * set and cursor position thought to be in force are optional values, and an empty one forces a
 * full sequence. Until Reset gives the grid a size, Put and AppendFrame do nothing.
 */
#include "term/frame_writer.h"

#include <algorithm>

#include "pc/code_page_437.h"
#include "term/graphic_rendition.h"
#include "term/narrow_glyphs.h"

namespace korvan {
namespace {

// A blank in PC black: what stands where KORVAN's screen does not.
constexpr Cell kBlack{' ', 0x00};

std::string CursorForward(int columns) { return "\x1b[" + std::to_string(columns) + "C"; }

}  // namespace

FrameWriter::FrameWriter(const TerminalTraits& traits) : traits_(traits) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    glyphs_[b] = GlyphFor(traits_, byte);
    styles_[b] = StyleForAttribute(byte, traits_.depth);
  }
}

// Without UTF-8 the line-drawing set is tried first and plain ASCII is the fallback, so a set that
// lacks a key still gives a one-byte glyph. The mask keeps the key inside the 128 entries.
FrameWriter::Glyph FrameWriter::GlyphFor(const TerminalTraits& traits, std::uint8_t ch) {
  if (traits.utf8) return {EncodeUtf8(Cp437ToUnicode(ch)), false};
  const NarrowGlyph glyph = NarrowGlyphFor(ch);
  const char drawn = glyph.lineDrawing ? traits.lineDrawing[glyph.lineDrawing & 0x7F] : 0;
  if (drawn != 0) return {std::string(1, drawn), true};
  return {std::string(1, glyph.ascii), false};
}

void FrameWriter::Reset(int rows, int columns) {
  rows_ = std::max(rows, 0);
  columns_ = std::max(columns, 0);
  const std::size_t cells = static_cast<std::size_t>(rows_) * columns_;
  wanted_.assign(cells, kBlack);
  shown_.assign(cells, Shown{});
  rowChanged_.assign(rows_, true);
  style_.reset();
  lineDrawing_.reset();
  cursor_.reset();
}

void FrameWriter::Put(int row, int col, Cell cell) {
  if (row < 0 || row >= rows_ || col < 0 || col >= columns_) return;
  Cell& wanted = wanted_[Index(row, col)];
  if (wanted == cell) return;
  wanted = cell;
  rowChanged_[row] = true;
}

void FrameWriter::AppendFrame(std::string& out, std::optional<TerminalPosition> cursor) {
  for (int row = 0; row < rows_; ++row) {
    if (!rowChanged_[row]) continue;
    rowChanged_[row] = false;
    DrawRow(out, row);
  }
  if (cursor && cursor->row >= 0 && cursor->row < rows_ && cursor->col >= 0 &&
      cursor->col < columns_) {
    MoveTo(out, *cursor);
  }
}

void FrameWriter::AppendPlain(std::string& out) {
  // Every attribute off, whatever the writer believes the terminal shows:
  // a terminal that misread a query may have switched on one of its own.
  out += "\x1b[0m";
  style_ = PlainStyle();
  // An unknown set also compares unequal to false, so the exit sequence is sent then too.
  if (!traits_.utf8 && lineDrawing_ != false) SetLineDrawing(out, false);
}

void FrameWriter::DrawRow(std::string& out, int row) {
  for (int col = 0; col < columns_; ++col) {
    Shown& shown = shown_[Index(row, col)];
    const Cell& wanted = wanted_[Index(row, col)];
    if (shown.known && shown.cell == wanted) continue;
    // Recorded before the test for the last cell, so a cell held back there counts as shown and is
    // not tried again each frame.
    shown = {wanted, true};
    if (traits_.lastCellScrolls && row == rows_ - 1 && col == columns_ - 1) continue;
    MoveTo(out, {row, col});
    Write(out, wanted);
  }
}

void FrameWriter::MoveTo(std::string& out, TerminalPosition to) {
  if (cursor_ == to) return;
  if (cursor_ && cursor_->row == to.row && to.col > cursor_->col) {
    if (!RewriteGap(out, to.col)) out += CursorForward(to.col - cursor_->col);
  } else if (cursor_ && cursor_->row == to.row && to.col == 0) {
    out += '\r';
  } else {
    // Row and column 1 may be left out.
    out += "\x1b[";
    if (to.row > 0 || to.col > 0) out += std::to_string(to.row + 1);
    if (to.col > 0) out += ";" + std::to_string(to.col + 1);
    out += 'H';
  }
  cursor_ = to;
}

// Needs a known cursor left of `col`. Nothing is appended until the whole gap is known to match
// the current style and set, so a false return leaves `out` untouched for CursorForward. Four
// one-byte glyphs tie with the four bytes of ESC [ 4 C, and a tie goes to the move.
bool FrameWriter::RewriteGap(std::string& out, int col) {
  const int from = cursor_->col;
  std::size_t bytes = 0;
  for (int c = from; c < col; ++c) {
    const Shown& shown = shown_[Index(cursor_->row, c)];
    const Glyph& glyph = glyphs_[shown.cell.ch];
    if (!shown.known || styles_[shown.cell.attr] != style_) return false;
    if (!traits_.utf8 && glyph.lineDrawing != lineDrawing_) return false;
    bytes += glyph.bytes.size();
  }
  if (bytes >= CursorForward(col - from).size()) return false;
  for (int c = from; c < col; ++c) out += glyphs_[shown_[Index(cursor_->row, c)].cell.ch].bytes;
  return true;
}

// MoveTo must have run just before, since the column is advanced through `cursor_` without a
// check.
void FrameWriter::Write(std::string& out, Cell cell) {
  const Glyph& glyph = glyphs_[cell.ch];
  SetStyle(out, styles_[cell.attr]);
  if (!traits_.utf8) SetLineDrawing(out, glyph.lineDrawing);
  out += glyph.bytes;
  // After the last column the terminal waits to wrap: where its cursor then
  // stands differs from terminal to terminal.
  if (++cursor_->col == columns_) cursor_.reset();
}

void FrameWriter::SetStyle(std::string& out, const TerminalStyle& style) {
  out += SelectGraphicRendition(style_, style);
  style_ = style;
}

void FrameWriter::SetLineDrawing(std::string& out, bool on) {
  // An unknown set equals neither value, so the first call after Reset sends its sequence.
  if (lineDrawing_ == on) return;
  out += on ? traits_.enterLineDrawing : traits_.exitLineDrawing;
  lineDrawing_ = on;
}

}  // namespace korvan
