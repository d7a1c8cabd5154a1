#include "channels/guide_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>

#include "engine/band_plan.h"
#include "engine/switch_setting.h"

namespace korvan {
namespace {

// Every channel of a band is a whole number of steps above 0 MHz, and both
// step sizes (1/200 and 1/80 MHz) are whole ten-thousandths, so the
// "###.####" of each line is exact integer arithmetic: no rounding, no text.
constexpr int kTenThousandths = 10'000;

constexpr std::size_t kIndent = 10;
constexpr std::size_t kBannerWidth = 58;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kFormFeedLine = "\x0C\r\n";
constexpr char kFormFeed = '\x0C';

// The switch cells of a line with every switch UP: two blanks and the number,
// three characters for switches 1 to 9 and four for 10 to 15.
constexpr std::string_view kAllSwitchesUp =
    "  1  2  3  4  5  6  7  8  9  10  11  12  13  14  15";
constexpr int kSwitches = SwitchSetting::kSwitches;

// A frequency line: ten blanks, "###.####", a blank, the cells, CR LF.
constexpr std::size_t kWholeAt = kIndent;
constexpr std::size_t kFractionAt = kIndent + 4;
constexpr std::size_t kPictureWidth = 8;
constexpr std::size_t kCellsAt = kIndent + kPictureWidth + 1;
constexpr std::size_t kLineBytes = kCellsAt + kAllSwitchesUp.size() + kLineEnd.size();

// Frame, banner, frame (each indented and ended) and an empty line.
constexpr std::size_t kHeadingBytes = 3 * (kIndent + 2 + kBannerWidth + kLineEnd.size()) +
                                      kLineEnd.size();

// Lines between two progress reports; code 0, the band's top, is always one.
constexpr int kCodesPerProgress = 256;

// Where the cell of switch `count` ends, counted from the first cell.
constexpr std::size_t CellEnd(int count) { return count < 10 ? 3 * count : 27 + 4 * (count - 9); }

// The 15 cells are put in three groups of five switches, each group copied
// from a table of its 32 settings: three copies per line instead of fifteen
// decisions.
constexpr int kGroupSwitches = 5;
constexpr int kGroups = kSwitches / kGroupSwitches;
constexpr std::size_t kWidestGroup = CellEnd(kSwitches) - CellEnd(kSwitches - kGroupSwitches);

class SwitchCells {
 public:
  SwitchCells() {
    for (int group = 0; group < kGroups; ++group) {
      const int first = group * kGroupSwitches;  // switches before the group
      const std::size_t start = CellEnd(first);
      widths_[group] = CellEnd(first + kGroupSwitches) - start;
      for (unsigned setting = 0; setting < kSettings; ++setting) {
        char* cells = table_[group][setting].data();
        std::copy_n(kAllSwitchesUp.data() + start, widths_[group], cells);
        for (int i = 0; i < kGroupSwitches; ++i) {
          if (setting & (1u << (kGroupSwitches - 1 - i))) continue;
          std::fill(cells + CellEnd(first + i) - start, cells + CellEnd(first + i + 1) - start,
                    ' ');
        }
      }
    }
  }

  // `setting` holds switch 1 in its highest of 15 bits, 1 for UP.
  void Put(unsigned setting, char* out) const {
    for (int group = 0; group < kGroups; ++group) {
      const unsigned shift = (kGroups - 1 - group) * kGroupSwitches;
      out = std::copy_n(table_[group][(setting >> shift) & (kSettings - 1)].data(),
                        widths_[group], out);
    }
  }

 private:
  static constexpr unsigned kSettings = 1u << kGroupSwitches;
  std::array<std::array<std::array<char, kWidestGroup>, kSettings>, kGroups> table_{};
  std::array<std::size_t, kGroups> widths_{};
};

// " 1 0   M H z " with two more blanks at each end, centred in the shading.
void AppendBanner(std::string& out, int wholeMhz) {
  char name[16];
  char* nameEnd = std::to_chars(name, name + 8, wholeMhz).ptr;
  nameEnd = std::copy_n(" MHz", 4, nameEnd);
  const std::size_t titleLength = 2 * static_cast<std::size_t>(nameEnd - name) + 5;
  std::array<char, kBannerWidth> banner;
  banner.fill('\xB0');
  char* at = banner.data() + (kBannerWidth - titleLength + 1) / 2 - 1;
  at = std::fill_n(at, 3, ' ');
  for (const char* c = name; c != nameEnd; ++c) {
    *at++ = *c;
    *at++ = ' ';
  }
  std::fill_n(at, 2, ' ');
  out.append(kIndent, ' ').append(1, '\xBA').append(banner.data(), banner.size());
  out.append(1, '\xBA').append(kLineEnd);
}

void AppendFrame(std::string& out, char left, char right) {
  out.append(kIndent, ' ').append(1, left).append(kBannerWidth, '\xCD').append(1, right);
  out.append(kLineEnd);
}

// The heading of one whole MHz, with the form-feed line before every heading
// but the first.
void AppendHeading(std::string& out, int wholeMhz) {
  if (!out.empty()) out.append(kFormFeedLine);
  AppendFrame(out, '\xC9', '\xBB');
  AppendBanner(out, wholeMhz);
  AppendFrame(out, '\xC8', '\xBC');
  out.append(kLineEnd);
}

char Digit(int value) { return static_cast<char>('0' + value % 10); }

// The whole MHz of the picture, right-aligned in three places.
void PutWhole(int wholeMhz, char* out) {
  out[0] = wholeMhz >= 100 ? Digit(wholeMhz / 100) : ' ';
  out[1] = wholeMhz >= 10 ? Digit(wholeMhz / 10) : ' ';
  out[2] = Digit(wholeMhz);
}

void PutFraction(int tenThousandths, char* out) {
  out[0] = Digit(tenThousandths / 1000);
  out[1] = Digit(tenThousandths / 100);
  out[2] = Digit(tenThousandths / 10);
  out[3] = Digit(tenThousandths);
}

std::size_t GuideBytes() {
  std::size_t headings = 0;
  for (const Band& band : BandPlan()) headings += band.lastWholeMhz - band.firstWholeMhz + 1;
  const std::size_t lines = BandPlan().size() * (kMaxChannelCode + 1);
  return lines * kLineBytes + headings * kHeadingBytes + (headings - 1) * kFormFeedLine.size() + 1;
}

// One band from its bottom (code 8191) up to its top (code 0). A channel is
// `steps` steps of 1/stepsPerMhz MHz; each line is one step up from the last.
void AppendBand(const Band& band, const SwitchCells& cells, std::string& out,
                const std::function<void(std::string_view)>& progress) {
  const unsigned bandSwitches = (band.switch14Up ? 2u : 0u) | (band.switch15Up ? 1u : 0u);
  const int tenThousandthsPerStep = kTenThousandths / band.stepsPerMhz;
  const int steps = band.base - kMaxChannelCode;
  int wholeMhz = steps / band.stepsPerMhz;
  int stepsIntoMhz = steps % band.stepsPerMhz;

  std::array<char, kLineBytes> line;
  line.fill(' ');
  line[kWholeAt + 3] = '.';
  std::copy(kLineEnd.begin(), kLineEnd.end(), line.end() - kLineEnd.size());
  const std::string_view picture(line.data() + kWholeAt, kPictureWidth);

  for (int code = kMaxChannelCode; code >= 0; --code) {
    if (code == kMaxChannelCode || stepsIntoMhz == 0) {
      AppendHeading(out, wholeMhz);
      PutWhole(wholeMhz, line.data() + kWholeAt);
    }
    PutFraction(stepsIntoMhz * tenThousandthsPerStep, line.data() + kFractionAt);
    cells.Put(static_cast<unsigned>(code) << 2 | bandSwitches, line.data() + kCellsAt);
    out.append(line.data(), line.size());
    if (code % kCodesPerProgress == 0) progress(picture);
    if (++stepsIntoMhz == band.stepsPerMhz) {
      stepsIntoMhz = 0;
      ++wholeMhz;
    }
  }
}

}  // namespace

std::string GuideText(const std::function<void(std::string_view)>& progress) {
  const SwitchCells cells;
  std::string out;
  out.reserve(GuideBytes());
  for (const Band& band : BandPlan()) AppendBand(band, cells, out, progress);
  out.append(1, kFormFeed);
  return out;
}

}  // namespace korvan
