/*
 * Turns a switch setting into one line of text, in a full or a brief form. Both forms decode the
 * setting to learn the frequency it gives, then append a list made by asking the switches in turn.
 * Nothing is kept between calls.
 */
#include "panel/answer_line.h"

#include "engine/codec.h"
#include "views/megahertz_words.h"

namespace korvan {
namespace {

// Each number brings its own leading blank, so a caller can join the list straight to a word such
// as "up".
std::string ListOf(const SwitchSetting& setting, bool up) {
  std::string list;
  for (int n = 1; n <= SwitchSetting::kSwitches; ++n) {
    if (setting.IsUp(n) == up) list += " " + std::to_string(n);
  }
  return list.empty() ? " none" : list;
}

// Switches first to last, each run of four or more UP ones as "first-last".
std::string UpRuns(const SwitchSetting& setting) {
  constexpr int kShortestRun = 4;
  std::string list;
  for (int n = 1; n <= SwitchSetting::kSwitches; ++n) {
    if (!setting.IsUp(n)) continue;
    int last = n;
    while (last < SwitchSetting::kSwitches && setting.IsUp(last + 1)) ++last;
    if (last - n + 1 >= kShortestRun) {
      list += " " + std::to_string(n) + "-" + std::to_string(last);
      // The loop's own step then moves past the run: with 1 to 4 UP, n goes from 1 to 4, then to
      // 5. A shorter run leaves n alone, and later turns print its other switches.
      n = last;
    } else {
      list += " " + std::to_string(n);
    }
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
  std::string line = MegahertzWords(asked);
  if (actual != asked) line += " (actual " + MegahertzWords(actual) + ")";
  return line + ": " + SwitchListText(setting);
}

std::string BriefLine(const SwitchSetting& setting) {
  const Frequency decoded = DecodeSequence(setting);
  if (!decoded) return "No band: switches 14 and 15 are down";
  return FrequencyText(decoded.Mhz()) + ": up" + UpRuns(setting);
}

}  // namespace korvan
