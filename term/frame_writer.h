// The bytes that bring a terminal from what it shows to the next frame. Only
// the cells that changed are sent, and the terminal's colours and cursor
// position carry over from one frame to the next, so that a typed digit costs
// its own byte and little more. The writer knows the terminal only through
// what it was told it shows; it sends nothing itself.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "screen/console.h"
#include "term/terminal_style.h"

namespace korvan {

// What the writer needs to know of a terminal.
struct TerminalTraits {
  bool utf8 = true;
  ColorDepth depth = ColorDepth::kSixteen;
  // Without UTF-8: the character the terminal's line-drawing set shows for
  // each VT100 line-drawing key ('q' is ─), 0 where the set lacks it, and the
  // sequences that switch the set on and off.
  std::array<char, 128> lineDrawing{};
  std::string enterLineDrawing;
  std::string exitLineDrawing;
  // Automatic margins without the deferred wrap: a glyph in the last cell
  // of the last row scrolls the whole screen, so that cell is left alone.
  bool lastCellScrolls = false;
};

struct TerminalPosition {
  int row = 0;  // counted from 0
  int col = 0;
  bool operator==(const TerminalPosition&) const = default;
};

class FrameWriter {
 public:
  explicit FrameWriter(const TerminalTraits& traits);

  // A terminal of `rows` x `columns` whose content, colours and cursor are
  // not known: the next frame draws every cell. The cells to show start as
  // blanks in PC black.
  void Reset(int rows, int columns);
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }

  // The cell that the next frame shows at `row`, `col` (counted from 0).
  void Put(int row, int col, Cell cell);

  // Appends the next frame: every cell put since the last frame that the
  // terminal does not show yet, then the cursor moved to `cursor`, if any.
  void AppendFrame(std::string& out, std::optional<TerminalPosition> cursor);
  // Appends what leaves the terminal in its own colours, with no attribute
  // on (SGR 0), and in its own character set, as a program hands it back.
  void AppendPlain(std::string& out);

 private:
  struct Glyph {
    std::string bytes;
    bool lineDrawing = false;  // from the line-drawing set
  };
  struct Shown {
    Cell cell;
    bool known = false;
  };

  static Glyph GlyphFor(const TerminalTraits& traits, std::uint8_t ch);
  std::size_t Index(int row, int col) const {
    return static_cast<std::size_t>(row) * columns_ + col;
  }
  void DrawRow(std::string& out, int row);
  void MoveTo(std::string& out, TerminalPosition to);
  // The unchanged cells between the cursor and `col` on its row, when
  // writing them again costs less than moving over them.
  bool RewriteGap(std::string& out, int col);
  void Write(std::string& out, Cell cell);
  void SetStyle(std::string& out, const TerminalStyle& style);
  void SetLineDrawing(std::string& out, bool on);

  TerminalTraits traits_;
  std::array<Glyph, 256> glyphs_;
  std::array<TerminalStyle, 256> styles_;
  int rows_ = 0, columns_ = 0;
  std::vector<Cell> wanted_;
  std::vector<Shown> shown_;
  std::vector<bool> rowChanged_;
  std::optional<TerminalStyle> style_;      // nullopt: not known
  std::optional<bool> lineDrawing_;         // the set in use; nullopt: not known
  std::optional<TerminalPosition> cursor_;  // nullopt: not known
};

}  // namespace korvan
