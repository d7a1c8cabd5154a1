#include "panel/reverse_lookup.h"

#include <variant>

#include "engine/codec.h"
#include "panel/front_panel.h"
#include "panel/message_boxes.h"
#include "panel/panel_colors.h"
#include "pc/code_page_437.h"
#include "screen/keys.h"
#include "ui/markup.h"
#include "ui/popups.h"
#include "views/megahertz_words.h"

namespace korvan {
namespace {

constexpr std::size_t kDecimalDigits = 4;

void ShowModeTitle(Console& console) {
  console.SetColor(panel_colors::kModeTitle);
  CenterPrint(console, kEntryRow, std::string(52, ' '));
  CenterPrint(console, kEntryRow, Utf8ToCp437("■ Reverse Lookup ■"));
}

std::string SwitchWords(const SwitchSetting& setting, int n) {
  return "Switch " + std::to_string(n) + (setting.IsUp(n) ? " up" : " down");
}

// What the switches give, short enough to be said at each flip: the LED's
// 000.0000 is no frequency, and is said as the reason.
std::string FrequencyWords(const SwitchSetting& setting) {
  const Frequency frequency = DecodeSequence(setting);
  if (!frequency) return "no band: switches 14 and 15 are down";
  return MegahertzWords(frequency.Mhz());
}

// The switch in hand and where the setting stands: "Switch 7 up: 146.8400 MHz".
std::string SelectedWords(const SwitchSetting& setting, int selected) {
  return SwitchWords(setting, selected) + ": " + FrequencyWords(setting);
}

void FlipSelectedSwitch(Program& program, SwitchSetting& setting, int selected) {
  Console& console = program.console;
  ProgramState& state = program.state;
  setting.Flip(selected);
  DrawToggle(console, selected, setting.IsUp(selected));
  state.lastFrequency = DecodeSequence(setting);
  if (!state.lastFrequency) {
    // Switches 14 and 15 both DOWN: no frequency, and nothing that CTRL+S
    // could offer.
    ShowLedFrequency(console, state.ledFont, "000", "0000");
    return;
  }
  const LedDigits digits = SplitForLed(state.lastFrequency.Mhz());
  ShowLedFrequency(console, state.ledFont, digits.integerText, digits.decimalText);
  WipeActualLine(console);
}

// The switch that a selection key moves to from `selected`, or 0 for other keys.
int NextSelection(Key key, int selected) {
  // The selection wraps at both ends: with 15 switches, Left from 1 gives 15 and Right from 15
  // gives 1.
  if (key == keys::kLeft) return selected == 1 ? kSwitchCount : selected - 1;
  if (key == keys::kRight) return selected == kSwitchCount ? 1 : selected + 1;
  if (key == keys::kHome) return 1;
  if (key == keys::kEnd) return kSwitchCount;
  return 0;
}

// When `next` equals `selected`, as for Home on switch 1, the second draw wins and the label stays
// marked.
void Select(Console& console, int& selected, int next) {
  DrawSwitchLabel(console, selected, false);
  selected = next;
  DrawSwitchLabel(console, selected, true);
}

// A click on a switch is moving there and pressing Space.
void SelectAndFlip(Program& program, SwitchSetting& setting, int& selected, int n) {
  Select(program.console, selected, n);
  FlipSelectedSwitch(program, setting, selected);
}

// Each flip is said whole, cutting off the one before.
void SayFlip(Console& console, const SwitchSetting& setting, int selected) {
  console.Narrate(Sentences{{SelectedWords(setting, selected)}});
}

// The mode's keys and clicks until ESC or ALT+X; `selected` follows the
// selection keys and the clicks.
ModeExit FollowInput(Program& program, SwitchSetting& setting, int& selected) {
  Console& console = program.console;
  for (;;) {
    const std::optional<InputEvent> input = console.PollInput();
    if (!input) {
      if (console.EndRequested()) return ModeExit::kExitProgram;
      continue;
    }
    if (const Click* click = std::get_if<Click>(&*input)) {
      const std::optional<int> n = SwitchAt(click->row, click->col);
      if (n) {
        SelectAndFlip(program, setting, selected, *n);
        SayFlip(console, setting, selected);
      }
      continue;
    }
    const Key key = std::get<Key>(*input);
    if (key == keys::kEsc) return ModeExit::kClosed;
    if (key == keys::kAltX) return ModeExit::kExitProgram;
    if (key == keys::kSpace) {
      FlipSelectedSwitch(program, setting, selected);
      SayFlip(console, setting, selected);
    } else if (keys::IsHelpKey(key)) {
      ShowMessageBox(console, MessageBoxKind::kReverseLookupHelp);
      console.Narrate(ClosedWords("Help", "Reverse Lookup: " + SwitchWords(setting, selected)));
    } else if (const int next = NextSelection(key, selected); next != 0) {
      Select(console, selected, next);
      console.Narrate(Sentences{{SwitchWords(setting, next)}});
    }
  }
}

}  // namespace

// Decimals past the fourth are cut, not rounded, and missing ones become zeros: 005 gives 0050.
// The cut also keeps the padding count below from going under zero.
LedDigits SplitForLed(double frequency) {
  const std::string text = FrequencyText(frequency);
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return {text, std::string(kDecimalDigits, '0')};
  std::string decimals = text.substr(point + 1, kDecimalDigits);
  decimals.append(kDecimalDigits - decimals.size(), '0');
  return {text.substr(0, point), decimals};
}

ModeExit ReverseLookup(Program& program, std::optional<int> clickedSwitch) {
  Console& console = program.console;
  ProgramState& state = program.state;
  // Without a setting on the panel (none encoded yet) every switch starts DOWN.
  if (!state.currentSequence) state.currentSequence.emplace();
  SwitchSetting& setting = *state.currentSequence;
  DrawToggles(console, setting);
  ShowModeTitle(console);
  int selected = 1;
  DrawSwitchLabel(console, selected, true);
  if (clickedSwitch) SelectAndFlip(program, setting, selected, *clickedSwitch);
  // Where the user stands as the mode opens, after the flip of a click that
  // opened it.
  console.Narrate(Sentences{{"Reverse Lookup. " + SelectedWords(setting, selected)}});
  const ModeExit exit = FollowInput(program, setting, selected);
  if (exit == ModeExit::kClosed) {
    DrawSwitchLabel(console, selected, false);
    RedrawEntryRow(console, state.loggingOn);
  }
  return exit;
}

}  // namespace korvan
