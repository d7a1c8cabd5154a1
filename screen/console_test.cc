/*
 * Checks the console's drawing, cursor, input and frame timing through its public calls, with a
 * headless backend in place of a real screen. A test queues keys and clicks or moves the clock on
 * the backend, calls the console, then compares the cells and cursor read back, or the backend's
 * counts of flushes and sleeps.
 */
#include "screen/console.h"

#include <gtest/gtest.h>

#include "screen/keys.h"
#include "testing/headless_backend.h"

namespace korvan {
namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  // Declared before the console, which keeps a reference to it and reads its clock while being
  // constructed.
  HeadlessBackend backend;
  Console console{backend};
};

TEST_F(ConsoleTest, ColorsPackIntoThePcAttributeByte) {
  console.SetColor({PcColor::kYellow, PcColor::kBlue});
  // Yellow is 14 and blue is 1, so the byte is 1 << 4 | 14 = 0x1E.
  EXPECT_EQ(console.CurrentAttr(), 0x1E);
  console.SetColor({PcColor::kRed, PcColor::kRed, true});  // blinking red on red
  // Blinking adds bit 7: 0x80 | 4 << 4 | 4 = 0xC4.
  EXPECT_EQ(console.CurrentAttr(), 0xC4);
  console.PrintText("x");
  EXPECT_EQ(console.ReadCellAttr(1, 1), 0xC4);
  EXPECT_EQ(console.ReadCellChar(1, 1), 'x');
}

TEST_F(ConsoleTest, TextWrapsAtColumn80AndTheScreenNeverScrolls) {
  console.Locate(1, 79);
  // The b lands in column 80, which moves the cursor on to row 2, column 1.
  console.PrintText("ab");
  EXPECT_EQ(console.CursorRow(), 2);
  EXPECT_EQ(console.CursorColumn(), 1);
  console.Locate(25, 80);
  console.PrintText("z");
  EXPECT_EQ(console.ReadCellChar(25, 80), 'z');
  EXPECT_EQ(console.CursorRow(), 25);
  EXPECT_EQ(console.ReadCellChar(1, 79), 'a');
}

TEST_F(ConsoleTest, PrintLineMovesDownOneRowAlsoAfterAFullRow) {
  console.Locate(3, 1);
  // The 80th dash has already moved the cursor to row 4, so PrintLine must not step down a second
  // time.
  console.PrintLine(std::string(80, '-'));
  EXPECT_EQ(console.CursorRow(), 4);
  console.Locate(4, 2);
  console.PrintLine(std::string(79, '-'));
  EXPECT_EQ(console.CursorRow(), 5);
  // Empty text also leaves the cursor in column 1, but the row has not changed, so it does not
  // count as wrapped.
  console.PrintLine("");
  EXPECT_EQ(console.CursorRow(), 6);
  EXPECT_EQ(console.CursorColumn(), 1);
}

TEST_F(ConsoleTest, LocateWithoutShapeKeepsVisibilityAndShape) {
  console.SetCursor(ShownAt(5, 6, 5, 7));
  console.Locate(7, 8);
  EXPECT_TRUE(console.Cursor().visible);
  EXPECT_EQ(console.Cursor().startLine, 5);
  console.SetCursor(HiddenAt(7, 8));
  EXPECT_FALSE(console.Cursor().visible);
}

TEST_F(ConsoleTest, ClearScreenFillsWithBlanksInTheCurrentColors) {
  console.PrintText("abc");
  console.SetColor({PcColor::kBlack, PcColor::kLightGrey});
  console.ClearScreen();
  for (int row : {1, 25}) {
    for (int col : {1, 80}) {
      EXPECT_EQ(console.ReadCellChar(row, col), ' ');
      EXPECT_EQ(console.ReadCellAttr(row, col), 0x70);
    }
  }
  EXPECT_EQ(console.CursorRow(), 1);
  EXPECT_EQ(console.CursorColumn(), 1);
}

TEST_F(ConsoleTest, InsKeyFlipsTheInsertLock) {
  backend.AddKey(keys::kIns);
  backend.AddKey(keys::kIns);
  EXPECT_FALSE(console.InsertLockOn());
  console.PollKey();
  EXPECT_TRUE(console.InsertLockOn());
  console.PollKey();
  EXPECT_FALSE(console.InsertLockOn());
}

TEST_F(ConsoleTest, ClicksComeInOrderWithTheKeysAndPollKeyDropsThem) {
  backend.AddKey("a");
  backend.AddClick(8, 39);
  backend.AddKey("b");
  backend.AddClick(1, 80);
  backend.AddKey("c");
  EXPECT_EQ(console.PollInput(), InputEvent(Key::Char('a')));
  EXPECT_EQ(console.PollInput(), InputEvent(Click{8, 39}));
  EXPECT_EQ(console.PollKey(), Key::Char('b'));
  // The click on row 1 is used up by this call, so the next one gets the c.
  EXPECT_EQ(console.PollKey(), std::nullopt);
  EXPECT_EQ(console.PollKey(), Key::Char('c'));
}

TEST_F(ConsoleTest, TerminationRequestEndsEveryWaitAtOnceFromThenOn) {
  backend.AddKey("a");
  backend.RequestTerminationAtEnd();
  EXPECT_EQ(console.PollKey(), Key::Char('a'));
  EXPECT_FALSE(console.EndRequested());
  EXPECT_EQ(console.PollKey(), std::nullopt);
  EXPECT_TRUE(console.EndRequested());
  // Counted after the wait that saw the request, since that wait still presented the screen before
  // reading.
  const int sleeps = backend.Sleeps();
  const int flushes = backend.Flushes();
  console.IdleFor(1000);
  EXPECT_EQ(console.PollInput(), std::nullopt);
  EXPECT_EQ(backend.Sleeps(), sleeps);
  EXPECT_EQ(backend.Flushes(), flushes) << "nothing goes out before the way out draws";
}

TEST_F(ConsoleTest, LongWorkIsHandedOverAtMostAboutSixtyTimesASecond) {
  const int before = backend.Flushes();
  for (int ms = 0; ms < 1000; ++ms) {
    console.Locate(1, 1);
    console.PrintText(std::to_string(ms));
    backend.Advance(1);
  }
  const int frames = backend.Flushes() - before;
  // With 1 ms steps and a 16 ms frame, 1000 steps give about 1000 / 16 = 62 flushes.
  EXPECT_GE(frames, 55);
  EXPECT_LE(frames, 63);
}

TEST_F(ConsoleTest, WhatAKeyDrawsGoesOutInOnePieceWhenTheProgramWaits) {
  backend.Type("x");
  backend.Type("y");
  console.PollKey();
  backend.Advance(40);  // the next key comes long after the last frame
  // Presenting and reading the key both restart the frame, so the 40 ms before it do not make the
  // next PrintText due.
  console.PollKey();
  const int before = backend.Flushes();
  console.PrintText("drawn in answer to the key");
  EXPECT_EQ(backend.Flushes(), before);
  // PollKey presents before it reads, so the drawing is flushed once even though the script has no
  // key left.
  EXPECT_THROW(console.PollKey(), ScriptExhausted);
  EXPECT_EQ(backend.Flushes(), before + 1);
}

}  // namespace
}  // namespace korvan
