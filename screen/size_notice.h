// What a window too small for the 25 x 80 screen shows instead of it, the
// same on every platform: two lines in the middle of the window.
#pragma once

#include <string_view>
#include <vector>

namespace korvan {

struct NoticeLine {
  int row = 0;  // counted from 0, inside the window
  int col = 0;
  std::string_view text;  // cut at the window's right edge
};

// The lines of the notice for a window of `columns` x `rows` cells; lines
// that fall below the window are left out.
std::vector<NoticeLine> SizeNoticeLines(int columns, int rows);

}  // namespace korvan
