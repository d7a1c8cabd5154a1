/*
 * Builds the notice as a block of lines centred in the window, each line also centred by its own
 * length. Positions never go below 0, so a window that is too small shows the start of the text
 * and loses the rest.
 */
#include "screen/size_notice.h"

#include <algorithm>

namespace korvan {
namespace {

std::string SizeText(int columns, int rows) {
  return std::to_string(columns) + " x " + std::to_string(rows);
}

}  // namespace

std::vector<NoticeLine> SizeNoticeLines(int columns, int rows, int neededColumns, int neededRows,
                                        const std::string& howToQuit) {
  std::vector<std::string> words = {"KORVAN needs a window",
                                    "of at least " + SizeText(neededColumns, neededRows),
                                    "(this one is " + SizeText(columns, rows) + ")"};
  if (!howToQuit.empty()) words.push_back(howToQuit);
  const int count = static_cast<int>(words.size());
  // Three lines in 20 rows start at (20 - 3) / 2 = 8; with more lines than rows the difference is
  // negative and the block starts at 0.
  const int top = std::max(0, (rows - count) / 2);
  std::vector<NoticeLine> lines;
  for (int i = 0; i < count && top + i < rows; ++i) {
    const std::string& text = words[i];
    const int col = std::max(0, (columns - static_cast<int>(text.size())) / 2);
    // In 10 columns a line of 21 characters starts at 0 and keeps its first 10.
    const int room = std::max(0, columns - col);
    lines.push_back({top + i, col, text.substr(0, static_cast<std::size_t>(room))});
  }
  return lines;
}

}  // namespace korvan
