#include "channels/switch_drawing.h"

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

std::string Number(int value) { return std::to_string(value); }

int CellLeft(int number) {
  int left = kMargin + (number - 1) * kCellWidth;
  if (number >= 14) left += kGroupGap;
  if (number >= 16) left += kGroupGap;
  return left;
}

std::string Knob(int top, std::string_view look) {
  return "<rect x=\"5.5\" y=\"" + Number(top) + "\" width=\"9\" height=\"9\" " +
         std::string(look) + "/>";
}

std::string SwitchCell(int number, SwitchPosition position) {
  constexpr std::string_view kSolid = "fill=\"#000\"";
  constexpr std::string_view kDashed =
      "fill=\"none\" stroke=\"#000\" stroke-width=\"1\" stroke-dasharray=\"2 1.5\"";
  constexpr int kUpKnob = 24;
  constexpr int kDownKnob = 35;
  const std::string words = SwitchPositionText(number, position);
  std::string cell = "<g role=\"img\" aria-label=\"" + words + "\"><title>" + words + "</title>";
  if (position != SwitchPosition::kEitherWay) {
    const bool up = position == SwitchPosition::kUp;
    cell += "<circle cx=\"10\" cy=\"5\" r=\"3.5\" stroke=\"#000\" stroke-width=\"1\" ";
    cell += up ? "fill=\"#000\"/>" : "fill=\"#fff\"/>";
  }
  cell += "<text x=\"10\" y=\"17\" text-anchor=\"middle\" font-size=\"9\">" + Number(number) +
          "</text>";
  cell += "<rect x=\"4\" y=\"22.5\" width=\"12\" height=\"23\" rx=\"2\" fill=\"#fff\" "
          "stroke=\"#000\" stroke-width=\"1\"/>";
  switch (position) {
    case SwitchPosition::kUp:
      cell += Knob(kUpKnob, kSolid);
      break;
    case SwitchPosition::kDown:
      cell += Knob(kDownKnob, kSolid);
      break;
    case SwitchPosition::kEitherWay:
      cell += Knob(kUpKnob, kDashed) + Knob(kDownKnob, kDashed);
      break;
  }
  return cell + "</g>";
}

std::string SvgStart(std::string_view cssClass, int width, std::string_view label) {
  return "<svg class=\"" + std::string(cssClass) +
         "\" viewBox=\"0 0 " + Number(width) + " " + Number(kCellHeight) +
         "\" role=\"group\" aria-label=\"" + std::string(label) +
         "\" font-family=\"DejaVu Sans, Liberation Sans, Arial, sans-serif\">";
}

}  // namespace

std::string SwitchPositionText(int number, SwitchPosition position) {
  switch (position) {
    case SwitchPosition::kUp:
      return "switch " + Number(number) + " up";
    case SwitchPosition::kDown:
      return "switch " + Number(number) + " down";
    case SwitchPosition::kEitherWay:
      return "switch " + Number(number) + " scan delay, either way";
  }
  return "";
}

std::string SwitchBankSvg(const SwitchSetting& setting, std::string_view label) {
  std::string svg = SvgStart("bank", CellLeft(kBankSwitches) + kCellWidth + kMargin, label);
  for (int number = 1; number <= kBankSwitches; ++number) {
    SwitchPosition position = SwitchPosition::kEitherWay;
    if (number <= SwitchSetting::kSwitches) {
      position = setting.IsUp(number) ? SwitchPosition::kUp : SwitchPosition::kDown;
    }
    svg += "<g transform=\"translate(" + Number(CellLeft(number)) + " 0)\">" +
           SwitchCell(number, position) + "</g>";
  }
  return svg + "</svg>";
}

std::string SingleSwitchSvg(int number, SwitchPosition position) {
  return SvgStart("single", kCellWidth, SwitchPositionText(number, position)) +
         SwitchCell(number, position) + "</svg>";
}

}  // namespace korvan
