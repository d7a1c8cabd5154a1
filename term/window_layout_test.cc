#include "term/window_layout.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

// What the screens hold: the front panel, one that leaves row 1 blank,
// one that uses row 1, and the help, which spans all 25 rows.
constexpr ScreenBox kPanel{3, 23, 7, 74};
// 24 rows of content leave a window of 24 none to spare, so the view has to start at row 2.
constexpr ScreenBox kFromRow2{2, 25, 1, 80};
constexpr ScreenBox kFromRow1{1, 24, 1, 80};
constexpr ScreenBox kWhole{1, 25, 1, 80};

// A window and the layout expected of it: top and left count window cells from 0, the four after
// them screen cells from 1.
struct LayoutCase {
  const char* name;
  int rows, columns;
  ScreenBox content;
  bool fits;
  int top, left, firstRow, lastRow, firstCol, lastCol;
};

TEST(WindowLayout, TheScreenOrItsContentCentred) {
  const LayoutCase cases[] = {
      {"exact", 25, 80, kPanel, true, 0, 0, 1, 25, 1, 80},
      {"larger", 30, 100, kWhole, true, 2, 10, 1, 25, 1, 80},
      {"one more each", 26, 81, kPanel, true, 0, 0, 1, 25, 1, 80},
      {"24 rows, row 1 blank", 24, 80, kFromRow2, true, 0, 0, 2, 25, 1, 80},
      {"24 rows, row 1 used", 24, 80, kFromRow1, true, 0, 0, 1, 24, 1, 80},
      {"24 rows, the help", 24, 120, kWhole, true, 0, 20, 1, 24, 1, 80},
      {"24 rows, the panel", 24, 80, kPanel, true, 0, 0, 2, 25, 1, 80},
      {"tmux in an xterm of 24", 23, 80, kPanel, true, 0, 0, 2, 24, 1, 80},
      {"the panel's own size", 21, 68, kPanel, true, 0, 0, 3, 23, 7, 74},
      {"20 rows and nothing to leave out", 20, 71, kPanel, false, 0, 0, 1, 25, 1, 80},
      {"wide but low", 21, 100, kPanel, true, 0, 10, 3, 23, 1, 80},
      {"narrow but tall", 30, 70, kPanel, true, 2, 0, 1, 25, 6, 75},
      {"one column short", 25, 67, kPanel, false, 0, 0, 1, 25, 1, 80},
      {"the help at 23 rows", 23, 80, kWhole, false, 0, 0, 1, 25, 1, 80},
      {"nothing drawn yet", 20, 60, ScreenBox{}, true, 0, 0, 4, 23, 11, 70},
      {"no window", 0, 0, kPanel, false, 0, 0, 1, 25, 1, 80},
  };
  for (const LayoutCase& c : cases) {
    const WindowLayout layout = LayoutFor(c.rows, c.columns, c.content);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(layout.fits, c.fits);
    if (!c.fits) continue;
    EXPECT_EQ(layout.top, c.top);
    EXPECT_EQ(layout.left, c.left);
    EXPECT_EQ(layout.firstRow, c.firstRow);
    EXPECT_EQ(layout.lastRow, c.lastRow);
    EXPECT_EQ(layout.firstCol, c.firstCol);
    EXPECT_EQ(layout.lastCol, c.lastCol);
  }
}

// kitty's first window, 71 x 20, one row short of the panel: the panel's
// empty row above its foot (19) is left out, the rows below it move up one.
TEST(WindowLayout, OneRowShortLeavesOutAnEmptyRow) {
  const WindowLayout kitty = LayoutFor(20, 71, kPanel, 19);
  ASSERT_TRUE(kitty.fits);
  EXPECT_EQ(kitty.leftOutRow, 19);
  EXPECT_EQ(kitty.neededRows, 20);
  EXPECT_FALSE(kitty.Shows(19, 40));
  EXPECT_EQ(kitty.WindowRow(18), 15);
  EXPECT_EQ(kitty.WindowRow(20), 16);
  EXPECT_EQ(kitty.WindowRow(23), 19);
  EXPECT_EQ(kitty.ScreenCellAt(15, 5), (ScreenCell{18, 11}));
  EXPECT_EQ(kitty.ScreenCellAt(16, 5), (ScreenCell{20, 11}));
  EXPECT_EQ(kitty.ScreenCellAt(19, 5), (ScreenCell{23, 11}));
  // Two rows short, or a row at the edge of what is shown, is still too small.
  EXPECT_FALSE(LayoutFor(19, 71, kPanel, 19).fits);
  EXPECT_FALSE(LayoutFor(20, 71, kPanel, 23).fits);
  // With room enough nothing is left out.
  EXPECT_EQ(LayoutFor(21, 71, kPanel, 19).leftOutRow, 0);
}

// The notice names the size the screen as it is needs.
TEST(WindowLayout, WhatTheWindowNeeds) {
  // Too small both ways, yet the needed size is filled in: 74 - 7 + 1 columns and 23 - 3 + 1 rows.
  const WindowLayout panel = LayoutFor(20, 60, kPanel);
  EXPECT_EQ(panel.neededColumns, 68);
  EXPECT_EQ(panel.neededRows, 21);
  const WindowLayout help = LayoutFor(20, 60, kWhole);
  EXPECT_EQ(help.neededColumns, 80);
  EXPECT_EQ(help.neededRows, 24);  // 24 rows show it, less its bottom border
}

TEST(WindowLayout, TheNonBlankCells) {
  std::array<Cell, Console::kRows * Console::kColumns> cells;
  cells.fill(Cell{' ', 0x07});
  EXPECT_TRUE(NonBlankBox(cells).Empty());
  cells[(3 - 1) * 80 + (7 - 1)] = Cell{' ', 0x70};   // a light-grey blank
  cells[(23 - 1) * 80 + (74 - 1)] = Cell{'x', 0x07};  // a glyph on black
  cells[(24 - 1) * 80 + (79 - 1)] = Cell{255, 0x0F};  // blank, whatever its foreground
  EXPECT_EQ(NonBlankBox(cells), kPanel);
  // The last row inside the box with only blanks and frame lines: 22, with
  // a frame line; not 23, the box's own last row; then 21, once 22 shows
  // something.
  cells[(22 - 1) * 80 + (7 - 1)] = Cell{0xBA, 0x71};
  EXPECT_EQ(EmptyRow(cells, kPanel), 22);
  cells[(22 - 1) * 80 + (8 - 1)] = Cell{0xCD, 0x71};
  EXPECT_EQ(EmptyRow(cells, kPanel), 21);
  EXPECT_EQ(EmptyRow(cells, ScreenBox{3, 4, 7, 74}), 0);
}

struct CellCase {
  WindowLayout layout;
  int windowRow, windowColumn;
  std::optional<ScreenCell> cell;
};

TEST(WindowLayout, ScreenCellAtUndoesWindowRowAndColumn) {
  // Top is (30 - 25) / 2 = 2 and left (100 - 80) / 2 = 10, so the screen covers window rows 2 to
  // 26 and columns 10 to 89.
  const WindowLayout centred = LayoutFor(30, 100, kPanel);
  const WindowLayout withoutFirst = LayoutFor(24, 80, kFromRow2);
  const WindowLayout withoutLast = LayoutFor(24, 80, kFromRow1);
  // Shows rows 3 to 23 alone, so window row 21 would be screen row 24 and gives nothing.
  const WindowLayout panelOnly = LayoutFor(21, 68, kPanel);
  const CellCase cases[] = {
      {LayoutFor(25, 80, kPanel), 0, 0, ScreenCell{1, 1}},
      {LayoutFor(25, 80, kPanel), 24, 79, ScreenCell{25, 80}},
      {centred, 2, 10, ScreenCell{1, 1}},
      {centred, 26, 89, ScreenCell{25, 80}},
      {centred, 1, 10, std::nullopt},   // the black above
      {centred, 27, 50, std::nullopt},  // and below
      {centred, 10, 9, std::nullopt},   // left of it
      {centred, 10, 90, std::nullopt},  // right of it
      {withoutFirst, 0, 0, ScreenCell{2, 1}},
      {withoutFirst, 23, 79, ScreenCell{25, 80}},
      {withoutLast, 0, 0, ScreenCell{1, 1}},
      {withoutLast, 23, 79, ScreenCell{24, 80}},
      {withoutLast, 24, 0, std::nullopt},
      {panelOnly, 0, 0, ScreenCell{3, 7}},
      {panelOnly, 20, 67, ScreenCell{23, 74}},
      {panelOnly, 21, 0, std::nullopt},
      {LayoutFor(20, 60, kPanel), 5, 5, std::nullopt},  // the notice
  };
  for (const CellCase& c : cases) {
    // These cases have no names, so a failure prints the layout and the window cell instead.
    EXPECT_EQ(c.layout.ScreenCellAt(c.windowRow, c.windowColumn), c.cell)
        << "top " << c.layout.top << " left " << c.layout.left << " rows " << c.layout.firstRow
        << "-" << c.layout.lastRow << " at " << c.windowRow << ", " << c.windowColumn;
  }
}

}  // namespace
}  // namespace korvan
