// KORVAN's screen in a terminal window of any size: the cells where the
// layout puts them, PC black around them or the notice of a window too
// small, each frame in one write, and the terminal's cursor where the
// screen's is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "screen/display.h"
#include "screen/input_event.h"
#include "term/cursor_look.h"
#include "term/frame_writer.h"
#include "term/kept_screen.h"
#include "term/window_layout.h"

namespace korvan {

class TerminalDisplay : public Display {
 public:
  TerminalDisplay();

  // Starts drawing on a terminal of these traits (curses has read its entry).
  void Start(const TerminalTraits& traits, bool colors);

  void WriteCell(int row, int col, std::uint8_t ch, std::uint8_t attr) override;
  void PlaceCursor(TextCursor cursor) override;
  void Flush() override;
  bool NeedsFullRedraw() override;

  // The window's size asked anew, and all of it painted anew.
  void FitToWindow();
  // Sent with the next frame: the bell.
  void AppendToNextFrame(const std::string& bytes);
  // The cursor takes its colour now, while the program waits.
  void Refresh();

  // Whether the window shows the screen rather than the notice.
  bool Fits() const { return layout_.fits; }
  // The screen's cell under a click in the terminal's rows and columns.
  std::optional<Click> ScreenClick(Click terminalCell) const;
  int WindowRows() const { return windowRows_; }
  const ScreenCells& Shown() const { return shown_; }
  // The rows above the cursor, in the columns the window shows.
  KeptPart KeptPartAbove() const;
  CursorLook& Look() { return look_; }
  const CursorLook& Look() const { return look_; }

  // Appends what leaves the terminal in its own colours, character set and
  // cursor, as a program hands it back.
  void AppendGiveBack(std::string& out);

 private:
  // Where the screen as it is now stands in the window.
  WindowLayout LayoutNow() const;
  // Hands every cell of the window to the frame writer: the screen where the
  // layout puts it, black around it, or the notice.
  void PlaceAll();
  void PlaceNotice();
  void AppendCursor(std::string& out);
  // The cursor drawn in its cell where the terminal's cannot be seen; the
  // cell it was drawn in before gets its own look back.
  void PlaceDrawnCursor(bool visible);

  std::optional<FrameWriter> frame_;
  CursorLook look_;
  WindowLayout layout_;
  int windowRows_ = 0, windowColumns_ = 0;
  std::string pending_;  // bytes for the next frame besides the cells
  ScreenCells shown_{};
  TextCursor cursor_;
  std::optional<TextCursor> drawnAt_;  // where the drawn cursor stands in the frame
  bool unflushed_ = true;  // cells or cursor changed since the last flush
  bool needsFullRedraw_ = false;
};

}  // namespace korvan
