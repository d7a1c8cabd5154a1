#include "views/file_notice.h"

#include <string_view>

#include "ui/box_frame.h"
#include "ui/popups.h"

namespace korvan {
namespace {

constexpr int kTextWidth = 60;
// The rows of text the box holds beside its frame and its closing line, so
// that it stays inside the 25 rows of the screen.
constexpr std::size_t kMostRows = 16;
constexpr BoxStyle kStyle{{PcColor::kYellow, PcColor::kRed}, kTextWidth, true, true};
constexpr std::string_view kWords = "|pe";
// A '|' from a file would start a colour code; the box's own bar looks the same.
constexpr char kCodeMark = '|';
constexpr char kBar = '\xB3';

std::vector<std::string> Wrapped(std::string_view line) {
  std::vector<std::string> rows;
  while (line.size() > kTextWidth) {
    std::size_t cut = line.rfind(' ', kTextWidth);
    if (cut == std::string_view::npos || cut == 0) cut = kTextWidth;
    rows.emplace_back(line.substr(0, cut));
    line.remove_prefix(cut);
    if (!line.empty() && line.front() == ' ' && cut != kTextWidth) line.remove_prefix(1);
  }
  rows.emplace_back(line);
  return rows;
}

std::string Shown(std::string row) {
  for (char& c : row) {
    if (c == kCodeMark) c = kBar;
  }
  return std::string(kWords) + row;
}

}  // namespace

std::string FileNoticeText(const std::vector<std::string>& lines) {
  std::vector<std::string> rows;
  for (const std::string& line : lines) {
    for (std::string& row : Wrapped(line)) rows.push_back(std::move(row));
  }
  if (rows.size() > kMostRows) {
    const std::size_t left = rows.size() - (kMostRows - 1);
    rows.resize(kMostRows - 1);
    rows.push_back("... and " + std::to_string(left) + " more rows");
  }
  std::vector<BoxLine> box;
  for (std::string& row : rows) box.push_back(BoxLine::Text(Shown(std::move(row))));
  box.push_back(BoxLine::SingleSeparator());
  box.push_back(BoxLine::Text("|pePress |oeESC|pe to close this window."));
  return BoxText(kStyle, box);
}

void ShowFileNotice(Console& console, const std::vector<std::string>& lines) {
  console.Beep();
  ShowPopup(console, FileNoticeText(lines));
}

}  // namespace korvan
