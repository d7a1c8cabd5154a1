/*
 * Checks the writer's output in two ways: by exact bytes where the cost matters, and by feeding
 * the bytes to a small terminal model and reading its cells and cursor back. The fixture joins one
 * writer to one model, and its Frame passes each frame from the first to the second, so both must
 * see every frame in order. The last tests use a writer alone, with traits the model does not
 * understand or need.
 */
#include "term/frame_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "pc/code_page_437.h"
#include "term/graphic_rendition.h"

namespace korvan {
namespace {

// Just enough of a terminal to read the writer's frames back: cursor
// addressing and motion, the graphic rendition and UTF-8 glyphs, with the
// deferred wrap after the last column that xterm and its kin have.
class TinyTerminal {
 public:
  struct Cell {
    std::string glyph = "?";  // never written
    TerminalStyle style;
  };

  TinyTerminal(int rows, int columns) : rows_(rows), columns_(columns), cells_(rows * columns) {}

  // Takes one control, sequence or glyph per turn; each branch moves `i` past what it used.
  void Feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      if (bytes[i] == '\r') {
        col_ = 0;
        pendingWrap_ = false;
        ++i;
      } else if (bytes[i] == '\x1b') {
        i = Escape(bytes, i + 1);
      } else {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // The lead byte gives the length of the UTF-8 glyph: ─ is E2 94 80, and E2 lies between E0
        // and F0, so three bytes are taken.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        Print(bytes.substr(i, length));
        i += length;
      }
    }
  }
  const Cell& At(int row, int col) const { return cells_[row * columns_ + col]; }
  TerminalPosition Cursor() const { return {row_, col_}; }

 private:
  // `i` comes in just after ESC, and the result is the index after the final byte. A sequence cut
  // short makes `at` throw instead of passing unnoticed.
  std::size_t Escape(const std::string& bytes, std::size_t i) {
    EXPECT_EQ(bytes.at(i), '[') << "only CSI sequences are expected";
    std::size_t end = ++i;
    while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
    const std::string params = bytes.substr(i, end - i);
    std::vector<int> numbers;
    std::istringstream in(params);
    for (std::string part; std::getline(in, part, ';');) {
      // An empty parameter becomes 0, which the H case treats like a missing one: row or column 1.
      // "4;6" gives 4 and 6, thus row 3 and column 5 counted from 0.
      numbers.push_back(part.empty() ? 0 : std::stoi(part));
    }
    switch (bytes.at(end)) {
      case 'H':
        row_ = numbers.size() > 0 && numbers[0] > 0 ? numbers[0] - 1 : 0;
        col_ = numbers.size() > 1 && numbers[1] > 0 ? numbers[1] - 1 : 0;
        pendingWrap_ = false;
        break;
      case 'C':
        // Moving forward stops at the last column and never wraps.
        col_ = std::min(columns_ - 1, col_ + (numbers.empty() ? 1 : numbers[0]));
        pendingWrap_ = false;
        break;
      case 'm':
        if (numbers.empty()) numbers.push_back(0);
        for (int n : numbers) Rendition(n);
        break;
      default: ADD_FAILURE() << "unexpected sequence " << params << bytes.at(end);
    }
    return end + 1;
  }
  // Takes each number as a complete code, which is enough for the sixteen colours the fixture
  // draws in; 38 and 48 with their parameters are not understood. Code 97 gives colour 15, code 44
  // background 4.
  void Rendition(int n) {
    if (n == 0) style_ = PlainStyle();
    if (n == 1) style_.bold = true;
    if (n == 5) style_.blink = true;
    if (n == 7) style_.reverse = true;
    if (n >= 30 && n <= 37) style_.foreground = n - 30;
    if (n >= 90 && n <= 97) style_.foreground = n - 90 + 8;
    if (n == 39) style_.foreground = TerminalStyle::kDefault;
    if (n >= 40 && n <= 47) style_.background = n - 40;
    if (n == 49) style_.background = TerminalStyle::kDefault;
  }
  void Print(const std::string& glyph) {
    // The wrap happens only when another glyph arrives. On the bottom row the model stays there
    // and does not scroll.
    if (pendingWrap_) {
      col_ = 0;
      row_ = std::min(rows_ - 1, row_ + 1);
      pendingWrap_ = false;
    }
    cells_[row_ * columns_ + col_] = {glyph, style_};
    // The cursor stays on the last column until then, so a writer that counted on being past it
    // would be caught out by the next move.
    if (col_ == columns_ - 1) {
      pendingWrap_ = true;
    } else {
      ++col_;
    }
  }

  int rows_, columns_;
  std::vector<Cell> cells_;
  int row_ = 0, col_ = 0;
  bool pendingWrap_ = false;
  TerminalStyle style_ = PlainStyle();
};

class FrameWriterTest : public testing::Test {
 protected:
  static constexpr int kRows = 6, kColumns = 12;

  // The default traits mean UTF-8, sixteen colours and a last cell that may be drawn. Writer and
  // model must have the same size, or their wraps would not agree.
  FrameWriterTest() : writer_(TerminalTraits{}), terminal_(kRows, kColumns) {
    writer_.Reset(kRows, kColumns);
  }

  // Returns the bytes for tests that compare them, after the model has read them, so later frames
  // start from the same state on both sides.
  std::string Frame(std::optional<TerminalPosition> cursor = std::nullopt) {
    std::string out;
    writer_.AppendFrame(out, cursor);
    terminal_.Feed(out);
    return out;
  }
  // Takes one column per byte of code page 437, not per UTF-8 character. The cast keeps bytes such
  // as 0xC9 from turning negative where char is signed.
  void PutText(int row, int col, const std::string& cp437, std::uint8_t attr) {
    for (char c : cp437) writer_.Put(row, col++, Cell{static_cast<std::uint8_t>(c), attr});
  }
  void ExpectShows(int row, int col, Cell cell) {
    const TinyTerminal::Cell& shown = terminal_.At(row, col);
    EXPECT_EQ(shown.glyph, EncodeUtf8(Cp437ToUnicode(cell.ch))) << row << "," << col;
    EXPECT_EQ(shown.style, StyleForAttribute(cell.attr, ColorDepth::kSixteen)) << row << "," << col;
  }

  FrameWriter writer_;
  TinyTerminal terminal_;
};

TEST_F(FrameWriterTest, FirstFrameDrawsEveryCellInBlackAroundWhatWasPut) {
  PutText(2, 3, "\xC9\xCD\xBB", 0x1E);
  Frame(TerminalPosition{3, 4});
  const std::uint8_t box[] = {0xC9, 0xCD, 0xBB};
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kColumns; ++col) {
      // The three box cells are the only ones put; the others must show the black blanks that
      // Reset wanted.
      const bool inBox = row == 2 && col >= 3 && col <= 5;
      ExpectShows(row, col, inBox ? Cell{box[col - 3], 0x1E} : Cell{' ', 0x00});
    }
  }
  EXPECT_EQ(terminal_.Cursor(), (TerminalPosition{3, 4}));
  EXPECT_EQ(Frame(TerminalPosition{3, 4}), "") << "nothing changed, nothing sent";
}

// The colours and the cursor stay as the last frame left them: a digit typed
// where the cursor stands costs its one byte.
TEST_F(FrameWriterTest, ATypedDigitCostsItsByte) {
  PutText(4, 2, "   ", 0x0E);
  Frame(TerminalPosition{4, 2});
  // The first frame ended on a black cell of the bottom row, so this digit still has to set its
  // colour. It also leaves the cursor at column 3, where the next digit goes.
  PutText(4, 2, "1", 0x0E);
  Frame(TerminalPosition{4, 3});  // the first digit names its colour once
  PutText(4, 3, "4", 0x0E);
  EXPECT_EQ(Frame(TerminalPosition{4, 4}), "4");
  ExpectShows(4, 3, {'4', 0x0E});
  EXPECT_EQ(terminal_.Cursor(), (TerminalPosition{4, 4}));
}

struct MoveCase {
  const char* name;
  TerminalPosition from;  // where the cursor stands after the first frame
  int row, col;           // the cell that changes
  std::string bytes;      // the second frame
};

class FrameWriterMoves : public FrameWriterTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(FrameWriterMoves, TakeTheShortestWay) {
  // One attribute on the whole screen leaves the writer in that style after the first frame, so
  // the cells of a gap may be written again and no colour codes mix with the moves.
  for (int row = 0; row < kRows; ++row) PutText(row, 0, std::string(kColumns, ' '), 0x07);
  PutText(1, 0, "abcdefghijkl", 0x07);
  Frame(GetParam().from);
  writer_.Put(GetParam().row, GetParam().col, {'X', 0x07});
  EXPECT_EQ(Frame(), GetParam().bytes);
  ExpectShows(GetParam().row, GetParam().col, {'X', 0x07});
}

// From column 2 to 4, "cd" takes two bytes against four for ESC [ 2 C, so it is rewritten. From 1
// to 9, eight letters lose to the four bytes of ESC [ 8 C.
INSTANTIATE_TEST_SUITE_P(
    Moves, FrameWriterMoves,
    testing::Values(MoveCase{"Here", {1, 4}, 1, 4, "X"},
                    // Two unchanged cells in the same colours: written again.
                    MoveCase{"OverAShortGap", {1, 2}, 1, 4, "cdX"},
                    MoveCase{"OverALongGap", {1, 1}, 1, 9, "\x1b[8CX"},
                    MoveCase{"ToTheRowsStart", {1, 7}, 1, 0, "\rX"},
                    MoveCase{"ToAnotherRow", {1, 7}, 3, 5, "\x1b[4;6HX"},
                    MoveCase{"ToAnotherRowsStart", {1, 7}, 4, 0, "\x1b[5HX"},
                    MoveCase{"Home", {1, 7}, 0, 0, "\x1b[HX"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameWriterTest, OneRenditionForARunAndOnlyWhatChanges) {
  const std::uint8_t attrs[] = {0x1F, 0x1F, 0x1E, 0x1E, 0x9E, 0x9E, 0x1E, 0x1E};
  for (int col = 0; col < 8; ++col) {
    writer_.Put(0, col, {static_cast<std::uint8_t>("abcdefgh"[col]), attrs[col]});
  }
  // No cursor is asked for, and the black cells drawn after "gh" are cut off before the
  // comparison.
  const std::string out = Frame();
  // White on blue, then only the foreground, then blinking on; blinking off
  // starts from the plain style again.
  EXPECT_EQ(out.substr(0, out.find("gh") + 2),
            "\x1b[H\x1b[0;97;44mab\x1b[93mcd\x1b[5mef\x1b[0;93;44mgh");
  for (int col = 0; col < 8; ++col) {
    ExpectShows(0, col, {static_cast<std::uint8_t>("abcdefgh"[col]), attrs[col]});
  }
}

// Z leaves the model waiting to wrap and the writer without a known position, so Y, though next in
// reading order, must be reached by a full address.
TEST_F(FrameWriterTest, AfterTheLastColumnTheCursorIsPlacedAgain) {
  Frame();
  writer_.Put(2, kColumns - 1, {'Z', 0x07});
  writer_.Put(3, 0, {'Y', 0x07});
  Frame(TerminalPosition{3, 1});
  ExpectShows(2, kColumns - 1, {'Z', 0x07});
  ExpectShows(3, 0, {'Y', 0x07});
  EXPECT_EQ(terminal_.Cursor(), (TerminalPosition{3, 1}));
}

TEST_F(FrameWriterTest, ResetDrawsEverythingAgain) {
  PutText(0, 0, "KORVAN", 0x0F);
  Frame();
  writer_.Reset(kRows, kColumns);
  // The same text as before Reset: it is sent only because the writer no longer counts any cell as
  // known.
  PutText(0, 0, "KORVAN", 0x0F);
  const std::string out = Frame();
  EXPECT_NE(out.find("KORVAN"), std::string::npos);
  EXPECT_EQ(out.substr(0, 3), "\x1b[H");
}

TEST_F(FrameWriterTest, PlainLeavesTheTerminalsOwnColors) {
  PutText(0, 0, "x", 0x4E);
  Frame();
  std::string out;
  writer_.AppendPlain(out);
  EXPECT_EQ(out, "\x1b[0m");
  // Again, though nothing was drawn since: the terminal may have set an
  // attribute of its own.
  out.clear();
  writer_.AppendPlain(out);
  EXPECT_EQ(out, "\x1b[0m");
}

// Random frames over a small screen: whatever changes between them, the
// terminal ends up showing exactly the cells put, with the cursor in place.
TEST_F(FrameWriterTest, AnySequenceOfFramesShowsWhatWasPut) {
  // The fixed seed gives the same frames on every run, so a failing frame number can be
  // reproduced.
  std::mt19937 random(20261222);
  // Mirrors the writer's own grid, which starts as black blanks after Reset.
  std::vector<Cell> wanted(kRows * kColumns, Cell{' ', 0x00});
  const std::uint8_t attrs[] = {0x07, 0x0E, 0x1F, 0x4E, 0x70, 0x9E, 0x00, 0x0C};
  // Mixes glyphs of different UTF-8 lengths, so the cost of a gap does not simply equal its width.
  const std::uint8_t chars[] = {' ', 'a', '7', 0xC4, 0xDB, 0xFE, 0x82, 0x10};
  for (int frame = 0; frame < 200; ++frame) {
    // From 0 to 11 changes: a frame may only move the cursor, and a cell may be put twice, where
    // the later one counts.
    const int changes = static_cast<int>(random() % 12);
    for (int i = 0; i < changes; ++i) {
      const int row = static_cast<int>(random() % kRows);
      const int col = static_cast<int>(random() % kColumns);
      const Cell cell{chars[random() % 8], attrs[random() % 8]};
      writer_.Put(row, col, cell);
      wanted[row * kColumns + col] = cell;
    }
    const TerminalPosition cursor{static_cast<int>(random() % kRows),
                                  static_cast<int>(random() % kColumns)};
    Frame(cursor);
    ASSERT_EQ(terminal_.Cursor(), cursor) << "frame " << frame;
    for (int row = 0; row < kRows; ++row) {
      for (int col = 0; col < kColumns; ++col) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        ExpectShows(row, col, wanted[row * kColumns + col]);
      }
    }
    // The checks in ExpectShows do not end the test themselves; without this, one wrong cell would
    // be reported again in later frames.
    if (HasFailure()) return;
  }
}

TEST(FrameWriter, WithoutUtf8LinesComeFromTheLineDrawingSet) {
  TerminalTraits traits;
  traits.utf8 = false;
  traits.lineDrawing['q'] = 'q';
  traits.lineDrawing['x'] = 'x';
  traits.enterLineDrawing = "\x1b(0";
  traits.exitLineDrawing = "\x1b(B";
  FrameWriter writer(traits);
  writer.Reset(1, 6);
  const char cells[] = "\xC4\xC4" "a\xB3\xDB";  // ──a│█, the block not in the set
  for (int col = 0; col < 5; ++col) {
    writer.Put(0, col, {static_cast<std::uint8_t>(cells[col]), 0x07});
  }
  std::string out;
  writer.AppendFrame(out, std::nullopt);
  // The set is switched only where the glyph kind changes, and █ falls back to #. The sixth cell
  // was never put, so it is a black blank: the background is already 40, and only 30 is sent.
  EXPECT_EQ(out, "\x1b[H\x1b[0;37;40m\x1b(0qq\x1b(Ba\x1b(0x\x1b(B#\x1b[30m ");
  out.clear();
  writer.AppendPlain(out);
  // The last glyph left the line-drawing set off, so no exit sequence follows.
  EXPECT_EQ(out, "\x1b[0m");
}

TEST(FrameWriter, WithoutColorsTheStylesAreBoldAndReverse) {
  TerminalTraits traits;
  traits.depth = ColorDepth::kNone;
  FrameWriter writer(traits);
  writer.Reset(1, 3);
  writer.Put(0, 0, {'8', 0x0C});  // an LED digit
  writer.Put(0, 1, {' ', 0x74});  // the panel
  writer.Put(0, 2, {' ', 0x00});
  std::string out;
  writer.AppendFrame(out, std::nullopt);
  // Bold and reverse are each dropped by starting again from 0, and the last blank needs nothing
  // more than that 0.
  EXPECT_EQ(out, "\x1b[H\x1b[0;1m8\x1b[0;7m \x1b[0m ");
}

TEST(FrameWriter, TheLastCellIsLeftAloneWhereItWouldScroll) {
  TerminalTraits traits;
  traits.lastCellScrolls = true;
  FrameWriter writer(traits);
  writer.Reset(2, 2);
  for (int cell = 0; cell < 4; ++cell) {
    writer.Put(cell / 2, cell % 2, {static_cast<std::uint8_t>('a' + cell), 0x07});
  }
  std::string out;
  writer.AppendFrame(out, std::nullopt);
  // After b the position is unknown, so c gets a full address with column 1 left out. The d is
  // never sent.
  EXPECT_EQ(out, "\x1b[H\x1b[0;37;40mab\x1b[2Hc");
}

}  // namespace
}  // namespace korvan
