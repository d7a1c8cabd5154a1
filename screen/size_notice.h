// What a window too small for the screen shows instead of it, the same on
// every platform: the size KORVAN needs and the size the window has, in the
// middle of the window.
#pragma once

#include <string>
#include <vector>

namespace korvan {

struct NoticeLine {
  int row = 0;  // counted from 0, inside the window
  int col = 0;
  std::string text;  // cut at the window's right edge
};

// The lines of the notice for a window of `columns` x `rows` cells that is
// smaller than `neededColumns` x `neededRows`, and `howToQuit` below them
// where the platform takes keys behind the notice; lines that fall below the
// window are left out.
std::vector<NoticeLine> SizeNoticeLines(int columns, int rows, int neededColumns, int neededRows,
                                        const std::string& howToQuit = "");

}  // namespace korvan
