// The click that a mouse record of the Windows console stands for. With
// mouse input on (and quick-edit selection off), the console reports every
// press, release, move and wheel turn with the cell under the pointer and
// the buttons held; KORVAN wants only a press of the main button on its
// screen, as a terminal reports it.
#pragma once

#include <cstdint>
#include <optional>

#include "screen/input_event.h"

namespace korvan {

// What ReadConsoleInputW says about the mouse, as plain values, so that the
// mapping runs and is tested on any system.
struct ConsoleMouseRecord {
  int column = 0, row = 0;   // the cell of the screen buffer, from 0
  std::uint32_t buttons = 0;  // the buttons held after the event
  std::uint32_t flags = 0;    // a move, a double click, a turn of a wheel
};

namespace mouse_state {
constexpr std::uint32_t kMainButton = 0x0001;  // FROM_LEFT_1ST_BUTTON_PRESSED
constexpr std::uint32_t kMoved = 0x0001;       // MOUSE_MOVED
constexpr std::uint32_t kWheeled = 0x0004;     // MOUSE_WHEELED
constexpr std::uint32_t kWheeledAcross = 0x0008;  // MOUSE_HWHEELED
}  // namespace mouse_state

// The click on the screen whose first cell stands at (screenLeft, screenTop)
// of the buffer, when the record presses the main button there after
// `buttonsBefore` were held; nothing for anything else or a press beside the
// screen.
std::optional<Click> ClickFor(const ConsoleMouseRecord& record, std::uint32_t buttonsBefore,
                              int screenLeft, int screenTop);

}  // namespace korvan
