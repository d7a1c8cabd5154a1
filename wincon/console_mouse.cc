#include "wincon/console_mouse.h"

#include "wincon/console_frame.h"

namespace korvan {

std::optional<Click> ClickFor(const ConsoleMouseRecord& record, std::uint32_t buttonsBefore,
                              int screenLeft, int screenTop) {
  using namespace mouse_state;
  // A move with the button held, or a turn of the wheel, is no press; a
  // double click's second press comes after a release and counts again.
  if ((record.flags & (kMoved | kWheeled | kWheeledAcross)) != 0) return std::nullopt;
  const bool newlyDown =
      (record.buttons & kMainButton) != 0 && (buttonsBefore & kMainButton) == 0;
  if (!newlyDown) return std::nullopt;
  const Click click{record.row - screenTop + 1, record.column - screenLeft + 1};
  if (click.row < 1 || click.row > ConsoleFrame::kRows || click.col < 1 ||
      click.col > ConsoleFrame::kColumns) {
    return std::nullopt;
  }
  return click;
}

}  // namespace korvan
