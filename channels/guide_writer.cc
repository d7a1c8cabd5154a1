#include "channels/guide_writer.h"

#include <algorithm>
#include <array>

#include "engine/codec.h"

namespace korvan {
namespace {

struct Sweep {
  double first;
  double limit;  // a little above the band's top so that the top is still visited
  double step;
};

// Each band from its bottom (code 8191) up to its top (code 0).
constexpr std::array<Sweep, 3> kSweeps = {{
    {10.745, 51.7001, 0.005},
    {143.745, 184.7001, 0.005},
    {409.6625, 512.0501, 0.0125},
}};

constexpr int kBannerWidth = 58;
const std::string kIndent(10, ' ');
const std::string kLineEnd = "\r\n";
const std::string kFormFeedLine = "\x0C\r\n";
constexpr char kFormFeed = '\x0C';

// The switch cells of a line with every switch UP: two blanks and the number,
// three characters for switches 1 to 9 and four for 10 to 15.
constexpr std::string_view kAllSwitchesUp =
    "  1  2  3  4  5  6  7  8  9  10  11  12  13  14  15";

// Where the cell of switch `count` ends, counted from the first cell.
std::size_t CellEnd(std::size_t count) { return count < 10 ? 3 * count : 27 + 4 * (count - 9); }

std::string FrameLine(char left, char fill, char right) {
  return kIndent + left + std::string(kBannerWidth, fill) + right + kLineEnd;
}

// " 1 0   M H z " with two more blanks at each end.
std::string SpacedTitle(int wholeMhz) {
  std::string title = "   ";
  for (char c : std::to_string(wholeMhz) + " MHz") {
    title += c;
    title += ' ';
  }
  return title + "  ";
}

}  // namespace

std::string GuideHeading(int wholeMhz) {
  std::string banner(kBannerWidth, '\xB0');
  const std::string title = SpacedTitle(wholeMhz);
  banner.replace((kBannerWidth - title.size() + 1) / 2 - 1, title.size(), title);
  return FrameLine('\xC9', '\xCD', '\xBB') + kIndent + '\xBA' + banner + '\xBA' + kLineEnd +
         FrameLine('\xC8', '\xCD', '\xBC') + kLineEnd;
}

std::string GuideLine(std::string_view picture, const SwitchSetting& setting) {
  std::string line = kIndent;
  line.reserve(kIndent.size() + picture.size() + 1 + kAllSwitchesUp.size() + kLineEnd.size());
  line.append(picture).append(1, ' ');
  const std::size_t cellsStart = line.size();
  line.append(kAllSwitchesUp);
  for (std::size_t i = 0; i < SwitchSetting::kSwitches; ++i) {
    if (setting.IsUp(static_cast<int>(i) + 1)) continue;
    std::fill(line.begin() + cellsStart + CellEnd(i), line.begin() + cellsStart + CellEnd(i + 1),
              ' ');
  }
  return line + kLineEnd;
}

bool WriteGuide(const std::function<bool(std::string_view)>& out,
                const std::function<void(std::string_view)>& progress) {
  int currentMhz = 0;
  for (const Sweep& sweep : kSweeps) {
    // One value advanced by adding the step; the small rounding error it
    // gathers is why the heading test below allows 0.00005.
    for (double f = sweep.first; f <= sweep.limit; f += sweep.step) {
      const int mhz = static_cast<int>(f + 0.00005);
      if (mhz > currentMhz) {
        if (currentMhz > 0 && !out(kFormFeedLine)) return false;
        currentMhz = mhz;
        if (!out(GuideHeading(mhz))) return false;
      }
      const Encoding encoding = EncodeFrequency(FrequencyText(f));
      if (!encoding.IsEncoded()) continue;
      const std::string picture = FormatFrequency(f);
      progress(picture);
      if (!out(GuideLine(picture, encoding.setting))) return false;
    }
  }
  return out(std::string_view(&kFormFeed, 1));
}

}  // namespace korvan
