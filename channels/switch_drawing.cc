#include "channels/switch_drawing.h"

#include <array>
#include <charconv>

namespace korvan {
namespace {

constexpr int kBankSwitches = 16;  // the 15 of a setting and the scan delay
// One switch is a cell of 20 x 48 units: the lamp, the number, the slot.
constexpr int kCellWidth = 20;
constexpr int kCellHeight = 48;
constexpr int kMargin = 2;
// Switches 14 and 15 choose the band and 16 the scan delay; a gap sets each
// group apart from the 13 switches of the channel code.
constexpr int kGroupGap = 8;

void AppendNumber(std::string& page, int value) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  page.append(digits, end);
}

int CellLeft(int number) {
  int left = kMargin + (number - 1) * kCellWidth;
  if (number >= 14) left += kGroupGap;
  if (number >= 16) left += kGroupGap;
  return left;
}

void AppendPositionText(std::string& page, int number, SwitchPosition position, bool changed) {
  page += "switch ";
  AppendNumber(page, number);
  switch (position) {
    case SwitchPosition::kUp:
      page += " up";
      break;
    case SwitchPosition::kDown:
      page += " down";
      break;
    case SwitchPosition::kEitherWay:
      page += " scan delay, either way";
      break;
  }
  if (changed) page += ", changed";
}

void AppendKnob(std::string& page, int top, std::string_view look) {
  page += "<rect x=\"5.5\" y=\"";
  AppendNumber(page, top);
  page += "\" width=\"9\" height=\"9\" ";
  page += look;
  page += "/>";
}

void AppendSwitchCell(std::string& page, int number, SwitchPosition position, bool changed) {
  constexpr std::string_view kSolid = "fill=\"#000\"";
  constexpr std::string_view kDashed =
      "fill=\"none\" stroke=\"#000\" stroke-width=\"1\" stroke-dasharray=\"2 1.5\"";
  constexpr int kUpKnob = 24;
  constexpr int kDownKnob = 35;
  page += "<g role=\"img\" aria-label=\"";
  AppendPositionText(page, number, position, changed);
  page += "\"><title>";
  AppendPositionText(page, number, position, changed);
  page += "</title>";
  // A switch to move from the channel above: a heavy frame round its slot,
  // which prints the same in black and white.
  if (changed) {
    page += "<rect x=\"1\" y=\"19.5\" width=\"18\" height=\"28.5\" rx=\"3\" fill=\"none\" "
            "stroke=\"#000\" stroke-width=\"2\"/>";
  }
  if (position != SwitchPosition::kEitherWay) {
    page += "<circle cx=\"10\" cy=\"5\" r=\"3.5\" stroke=\"#000\" stroke-width=\"1\" ";
    page += position == SwitchPosition::kUp ? "fill=\"#000\"/>" : "fill=\"#fff\"/>";
  }
  page += "<text x=\"10\" y=\"17\" text-anchor=\"middle\" font-size=\"9\">";
  AppendNumber(page, number);
  page += "</text><rect x=\"4\" y=\"22.5\" width=\"12\" height=\"23\" rx=\"2\" fill=\"#fff\" "
          "stroke=\"#000\" stroke-width=\"1\"/>";
  switch (position) {
    case SwitchPosition::kUp:
      AppendKnob(page, kUpKnob, kSolid);
      break;
    case SwitchPosition::kDown:
      AppendKnob(page, kDownKnob, kSolid);
      break;
    case SwitchPosition::kEitherWay:
      AppendKnob(page, kUpKnob, kDashed);
      AppendKnob(page, kDownKnob, kDashed);
      break;
  }
  page += "</g>";
}

void AppendSvgStart(std::string& page, std::string_view cssClass, int width,
                    std::string_view label) {
  page += "<svg class=\"";
  page += cssClass;
  page += "\" viewBox=\"0 0 ";
  AppendNumber(page, width);
  page += ' ';
  AppendNumber(page, kCellHeight);
  page += "\" role=\"group\" aria-label=\"";
  page += label;
  page += "\" font-family=\"DejaVu Sans, Liberation Sans, Arial, sans-serif\">";
}

// A bank's switch `number` in its place: the cell moved to its column.
std::string PlacedCell(int number, SwitchPosition position, bool changed) {
  std::string placed = "<g transform=\"translate(";
  AppendNumber(placed, CellLeft(number));
  placed += " 0)\">";
  AppendSwitchCell(placed, number, position, changed);
  placed += "</g>";
  return placed;
}

// A full sheet draws 256 switches, but only 61 different ones: each of the
// 15 up or down, changed from the bank above or not, and the scan delay.
// They are drawn once, on first use, and never change.
class PlacedCells {
 public:
  PlacedCells() {
    for (int number = 1; number <= SwitchSetting::kSwitches; ++number) {
      for (int changed = 0; changed < 2; ++changed) {
        up_[changed][number - 1] = PlacedCell(number, SwitchPosition::kUp, changed != 0);
        down_[changed][number - 1] = PlacedCell(number, SwitchPosition::kDown, changed != 0);
      }
    }
    scanDelay_ = PlacedCell(kBankSwitches, SwitchPosition::kEitherWay, false);
  }

  void AppendBank(std::string& page, const SwitchSetting& setting,
                  const SwitchSetting* above) const {
    for (int number = 1; number <= SwitchSetting::kSwitches; ++number) {
      const bool up = setting.IsUp(number);
      const int changed = above != nullptr && above->IsUp(number) != up ? 1 : 0;
      page += up ? up_[changed][number - 1] : down_[changed][number - 1];
    }
    page += scanDelay_;
  }

  static const PlacedCells& Drawn() {
    static const PlacedCells cells;
    return cells;
  }

 private:
  using Cells = std::array<std::string, SwitchSetting::kSwitches>;
  std::array<Cells, 2> up_;  // unchanged, changed
  std::array<Cells, 2> down_;
  std::string scanDelay_;
};

}  // namespace

void AppendSwitchBankSvg(std::string& page, const SwitchSetting& setting, std::string_view label,
                         const SwitchSetting* above) {
  AppendSvgStart(page, "bank", CellLeft(kBankSwitches) + kCellWidth + kMargin, label);
  PlacedCells::Drawn().AppendBank(page, setting, above);
  page += "</svg>";
}

void AppendSingleSwitchSvg(std::string& page, int number, SwitchPosition position,
                           bool changed) {
  std::string label;
  AppendPositionText(label, number, position, changed);
  AppendSvgStart(page, "single", kCellWidth, label);
  AppendSwitchCell(page, number, position, changed);
  page += "</svg>";
}

}  // namespace korvan
