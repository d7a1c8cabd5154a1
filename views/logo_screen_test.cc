/*
 * Draws and closes the logo against headless backends, then checks cells, colours, the cleared
 * screen and the length of the wait. One backend records the cells the console hands over, and the
 * logo is looked for there after the close; the final clear is read from the console itself. The
 * other backend bounds the wait by its clock.
 */
#include "views/logo_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

#include "pc/code_page_437.h"
#include "testing/headless_backend.h"

namespace korvan {
namespace {

// Keeps what the console last handed over, so that the logo can be seen
// although the screen is cleared again before CloseLogoScreen returns.
class PresentedScreen : public HeadlessBackend {
 public:
  // Rows and columns count from 1 and the array is row by row: with 80 columns, row 16, column 8
  // is index 15 * 80 + 7 = 1207.
  void WriteCell(int row, int col, std::uint8_t ch, std::uint8_t attr) override {
    cells_[(row - 1) * Console::kColumns + col - 1] = {ch, attr};
  }
  Cell At(int row, int col) const { return cells_[(row - 1) * Console::kColumns + col - 1]; }
  std::string Text(int row, int col, int length) const {
    std::string bytes;
    for (int c = col; c < col + length; ++c) bytes += static_cast<char>(At(row, c).ch);
    return Cp437ToUtf8(bytes);
  }

 private:
  std::array<Cell, Console::kRows * Console::kColumns> cells_{};
};

// A wait that misses its end fails the test instead of hanging it.
class BoundedClock : public HeadlessBackend {
 public:
  void Sleep(int ms) override {
    HeadlessBackend::Sleep(ms);
    if (MonotonicMs() > 10'000) throw std::runtime_error("still waiting after 10 seconds");
  }
};

bool IsBlockOrBlank(std::uint8_t ch) {
  const std::string glyph = Cp437ToUtf8(std::string(1, static_cast<char>(ch)));
  return glyph == " " || glyph == "█" || glyph == "▀" || glyph == "▄" || glyph == "▌" ||
         glyph == "▐";
}

TEST(LogoScreen, ShowsTheLogoThenLeavesAClearedScreen) {
  PresentedScreen backend;
  Console console(backend);
  ShowLogoScreen(console);
  CloseLogoScreen(console);

  // The logo's 8 rows start at row 9, so the name, its last row, is on row 16. The 7 columns of
  // margin and 22 blanks inside the logo make the 29 ahead of the Z.
  EXPECT_EQ(backend.Text(16, 1, 80), std::string(29, ' ') + "Z E P   S O F T W A R E" +
                                         std::string(28, ' '));
  for (int col = 1; col <= 80; ++col) {
    EXPECT_EQ(backend.At(16, col).attr, col >= 8 && col <= 73 ? 0x1F : 0x0F) << col;
  }
  int redBand = 0, emblem = 0, letters = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const Cell cell = backend.At(row, col);
      const bool inPicture = row >= 9 && row <= 15 && col >= 8 && col <= 73;
      if (row == 16) continue;
      if (!inPicture) {
        EXPECT_EQ(cell, (Cell{' ', 0x0F})) << row << "," << col;
        continue;
      }
      EXPECT_TRUE(IsBlockOrBlank(cell.ch)) << row << "," << col;
      const bool inEmblem = col <= 32;
      // White on red may appear in the emblem only, columns 8 to 32; columns 33 to 36 are the gap
      // and 37 to 73 the letters.
      if (cell.attr == 0x4F) {
        EXPECT_TRUE(inEmblem) << row << "," << col;
        ++redBand;
      } else {
        EXPECT_EQ(cell.attr, 0x0F) << row << "," << col;
      }
      if (cell.ch != ' ') ++(inEmblem ? emblem : letters);
      if (col >= 33 && col <= 36) {
        EXPECT_EQ(cell.ch, ' ') << row << "," << col;
      }
    }
  }
  // Blank cells pass the checks above, so these counts are what fails when a part is not drawn.
  EXPECT_GT(redBand, 0);
  EXPECT_GT(emblem, 0);
  EXPECT_GT(letters, 0);

  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      ASSERT_EQ(console.ReadCellChar(row, col), ' ');
      ASSERT_EQ(console.ReadCellAttr(row, col), 0x0F);
    }
  }
}

TEST(LogoScreen, StaysTwoSecondsAfterItsCloseIsAskedAndReadsNoKey) {
  BoundedClock backend;
  backend.AddKey("\x1b");
  Console console(backend);
  ShowLogoScreen(console);
  // This time passes before the measured span starts; a wait counted from the drawing would last
  // only 1300 ms here and fail.
  backend.Advance(700);  // the settings file loading
  const std::int64_t before = backend.MonotonicMs();
  CloseLogoScreen(console);
  const std::int64_t shown = backend.MonotonicMs() - before;
  EXPECT_GE(shown, 2000);
  EXPECT_LE(shown, 2010);
  EXPECT_LE(backend.Sleeps(), 2) << "the wait sleeps until its end";
  EXPECT_EQ(backend.KeysLeft(), 1u);
}

}  // namespace
}  // namespace korvan
