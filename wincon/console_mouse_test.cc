/*
 * Runs ClickFor over a table of mouse records for a screen that doesn't start at the buffer's
 * origin. Each case carries the buttons held before it, so no case depends on another or on their
 * order. Presses on the first and last cells and just past the edges pin down the bounds.
 */
#include "wincon/console_mouse.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

using namespace mouse_state;

// The screen stands at column 10, row 3 of the buffer, as in a window of
// 100 x 31 cells.
constexpr int kLeft = 10;
constexpr int kTop = 3;

TEST(ConsoleMouseTest, OnlyAPressOfTheMainButtonOnTheScreenIsAClick) {
  struct Case {
    const char* name;
    ConsoleMouseRecord record;
    std::uint32_t buttonsBefore;
    // Row comes first here but column first in the record: column 44, row 10 gives Click{10 - 3 +
    // 1, 44 - 10 + 1}, which is {8, 35}.
    std::optional<Click> click;
  };
  // 0x0002 is another button as a record's third value but the double-click flag as its fourth.
  const Case cases[] = {
      {"press on the first cell", {kLeft, kTop, kMainButton, 0}, 0, Click{1, 1}},
      {"press on the last cell", {kLeft + 79, kTop + 24, kMainButton, 0}, 0, Click{25, 80}},
      {"press on switch 7's label", {kLeft + 34, kTop + 7, kMainButton, 0}, 0, Click{8, 35}},
      {"second press of a double click", {kLeft, kTop, kMainButton, 0x0002}, 0, Click{1, 1}},
      {"release", {kLeft, kTop, 0, 0}, kMainButton, std::nullopt},
      {"move with the button held", {kLeft + 1, kTop, kMainButton, kMoved}, kMainButton,
       std::nullopt},
      {"wheel", {kLeft, kTop, 0, kWheeled}, 0, std::nullopt},
      {"another button pressed while it is held", {kLeft, kTop, kMainButton | 0x0002, 0},
       kMainButton, std::nullopt},
      {"the right button alone", {kLeft, kTop, 0x0002, 0}, 0, std::nullopt},
      {"left of the screen", {kLeft - 1, kTop, kMainButton, 0}, 0, std::nullopt},
      {"above the screen", {kLeft, kTop - 1, kMainButton, 0}, 0, std::nullopt},
      {"right of the screen", {kLeft + 80, kTop, kMainButton, 0}, 0, std::nullopt},
      {"below the screen", {kLeft, kTop + 25, kMainButton, 0}, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClickFor(c.record, c.buttonsBefore, kLeft, kTop), c.click);
  }
}

}  // namespace
}  // namespace korvan
