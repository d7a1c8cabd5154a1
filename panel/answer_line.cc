#include "panel/answer_line.h"

#include "engine/codec.h"

namespace korvan {
namespace {

// The frequency picture without the blanks that align it in a column.
std::string Megahertz(double frequency) {
  const std::string picture = FormatFrequency(frequency);
  return picture.substr(picture.find_first_not_of(' ')) + " MHz";
}

std::string ListOf(const SwitchSetting& setting, bool up) {
  std::string list;
  for (int n = 1; n <= SwitchSetting::kSwitches; ++n) {
    if (setting.IsUp(n) == up) list += " " + std::to_string(n);
  }
  return list.empty() ? " none" : list;
}

}  // namespace

std::string SwitchListText(const SwitchSetting& setting) {
  return "up" + ListOf(setting, true) + "; down" + ListOf(setting, false);
}

std::string AnswerLine(double asked, const SwitchSetting& setting) {
  // Switches that name no band give no frequency; the LED reads 000.0000.
  const Frequency decoded = DecodeSequence(setting);
  const double actual = decoded ? decoded.Mhz() : 0.0;
  std::string line = Megahertz(asked);
  if (actual != asked) line += " (actual " + Megahertz(actual) + ")";
  return line + ": " + SwitchListText(setting);
}

}  // namespace korvan
