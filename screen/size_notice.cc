#include "screen/size_notice.h"

#include <algorithm>
#include <iterator>

namespace korvan {
namespace {

constexpr std::string_view kNotice[] = {"KORVAN needs a window", "of at least 80 x 25"};

}  // namespace

std::vector<NoticeLine> SizeNoticeLines(int columns, int rows) {
  std::vector<NoticeLine> lines;
  const int count = static_cast<int>(std::size(kNotice));
  const int top = std::max(0, (rows - count) / 2);
  for (int i = 0; i < count && top + i < rows; ++i) {
    const std::string_view text = kNotice[i];
    const int col = std::max(0, (columns - static_cast<int>(text.size())) / 2);
    const int room = std::max(0, columns - col);
    lines.push_back({top + i, col, text.substr(0, static_cast<std::size_t>(room))});
  }
  return lines;
}

}  // namespace korvan
