#include "panel/reverse_lookup.h"

#include <variant>

#include "engine/codec.h"
#include "panel/answer_line.h"
#include "panel/front_panel.h"
#include "panel/message_boxes.h"
#include "panel/panel_colours.h"
#include "pc/code_page_437.h"
#include "screen/keys.h"
#include "ui/markup.h"
#include "ui/popups.h"

namespace korvan {
namespace {

constexpr std::size_t kDecimalDigits = 4;

void ShowModeTitle(Console& console) {
  console.SetColor(panel_colours::kModeTitle);
  CenterPrint(console, kEntryRow, std::string(52, ' '));
  CenterPrint(console, kEntryRow, Utf8ToCp437("■ Reverse Lookup ■"));
  console.Narrate(Sentences{{"Reverse Lookup"}});
}

void FlipSelectedSwitch(Program& program, SwitchSetting& setting, int selected) {
  Console& console = program.console;
  ProgramState& state = program.state;
  setting.Flip(selected);
  DrawToggle(console, selected, setting.IsUp(selected));
  state.lastFrequency = DecodeSequence(setting);
  // No band gives no frequency: said as the LED shows it, 000.0000.
  console.Narrate(
      Sentences{{AnswerLine(state.lastFrequency ? state.lastFrequency.Mhz() : 0.0, setting)}});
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
  if (key == keys::kLeft) return selected == 1 ? kSwitchCount : selected - 1;
  if (key == keys::kRight) return selected == kSwitchCount ? 1 : selected + 1;
  if (key == keys::kHome) return 1;
  if (key == keys::kEnd) return kSwitchCount;
  return 0;
}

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
      if (n) SelectAndFlip(program, setting, selected, *n);
      continue;
    }
    const Key key = std::get<Key>(*input);
    if (key == keys::kEsc) return ModeExit::kClosed;
    if (key == keys::kAltX) return ModeExit::kExitProgram;
    if (key == keys::kSpace) {
      FlipSelectedSwitch(program, setting, selected);
    } else if (keys::IsHelpKey(key)) {
      ShowMessageBox(console, MessageBoxKind::kReverseLookupHelp);
    } else if (const int next = NextSelection(key, selected); next != 0) {
      Select(console, selected, next);
      console.Narrate(
          Sentences{{"Switch " + std::to_string(next) + (setting.IsUp(next) ? " up" : " down")}});
    }
  }
}

}  // namespace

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
  const ModeExit exit = FollowInput(program, setting, selected);
  if (exit == ModeExit::kClosed) {
    DrawSwitchLabel(console, selected, false);
    RedrawEntryRow(console, state.loggingOn);
  }
  return exit;
}

}  // namespace korvan
