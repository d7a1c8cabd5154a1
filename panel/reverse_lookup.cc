#include "panel/reverse_lookup.h"

#include <variant>

#include "engine/codec.h"
#include "panel/front_panel.h"
#include "panel/message_boxes.h"
#include "panel/startup.h"
#include "screen/keys.h"
#include "ui/markup.h"
#include "ui/popups.h"

namespace korvan {
namespace {

constexpr int kHelpBox = 2;
constexpr std::size_t kDecimalDigits = 4;
constexpr std::size_t kBandSwitch14 = 13;  // index of switch 14 in a sequence
constexpr std::size_t kBandSwitch15 = 14;

bool BandSwitchesBothDown(const SwitchSequence& sequence) {
  return sequence[kBandSwitch14] == '0' && sequence[kBandSwitch15] == '0';
}

void ShowModeTitle(Console& console) {
  console.SetColor(14, 0);
  CenterPrint(console, kEntryRow, std::string(52, ' '));
  CenterPrint(console, kEntryRow, "\xFE Reverse Lookup \xFE");
}

void FlipSelectedSwitch(Program& program, int selected) {
  Console& console = program.console;
  ProgramState& state = program.state;
  char& position = state.currentSequence[selected - 1];
  position = position == '1' ? '0' : '1';
  DrawToggle(console, selected, position == '1');
  if (BandSwitchesBothDown(state.currentSequence)) {
    // No band: nothing to decode, and nothing that CTRL+S could offer.
    ShowLedFrequency(console, state.ledFont, "000", "0000");
    state.lastFrequency = 0;
    return;
  }
  const double frequency = DecodeSequence(state.currentSequence);
  state.lastFrequency = frequency;
  const LedDigits digits = SplitForLed(frequency);
  ShowLedFrequency(console, state.ledFont, digits.integerText, digits.decimalText);
  WipeActualLine(console);
}

void Select(Console& console, int& selected, int next) {
  DrawSwitchLabel(console, selected, false);
  selected = next;
  DrawSwitchLabel(console, selected, true);
}

// The switch that a selection key moves to from `selected`, or 0 for other keys.
int NextSelection(Key key, int selected) {
  if (key == keys::kLeft) return selected == 1 ? kSwitchCount : selected - 1;
  if (key == keys::kRight) return selected == kSwitchCount ? 1 : selected + 1;
  if (key == keys::kHome) return 1;
  if (key == keys::kEnd) return kSwitchCount;
  return 0;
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

void ReverseLookup(Program& program, std::optional<int> clickedSwitch) {
  Console& console = program.console;
  ProgramState& state = program.state;
  // A setting that is not a full one (none encoded yet) starts as all DOWN.
  if (state.currentSequence.size() != kSwitchCount) {
    state.currentSequence.assign(kSwitchCount, '0');
  }
  DrawToggles(console, state.currentSequence);
  ShowModeTitle(console);
  int selected = 1;
  DrawSwitchLabel(console, selected, true);
  // A click on a switch is moving there and pressing Space.
  const auto selectAndFlip = [&](int n) {
    Select(console, selected, n);
    FlipSelectedSwitch(program, selected);
  };
  if (clickedSwitch) selectAndFlip(*clickedSwitch);
  for (;;) {
    const std::optional<InputEvent> input = console.PollInput();
    if (!input) continue;
    if (const Click* click = std::get_if<Click>(&*input)) {
      if (const std::optional<int> n = SwitchAt(click->row, click->col)) selectAndFlip(*n);
      continue;
    }
    const Key key = std::get<Key>(*input);
    if (key == keys::kEsc) break;
    if (key == keys::kSpace) {
      FlipSelectedSwitch(program, selected);
    } else if (key == keys::kAltX) {
      ExitProgram(program);
    } else if (key == keys::kF1) {
      ShowMessageBox(console, kHelpBox);
    } else if (const int next = NextSelection(key, selected); next != 0) {
      Select(console, selected, next);
    }
  }
  DrawSwitchLabel(console, selected, false);
  RedrawEntryRow(console, state.loggingOn);
}

}  // namespace korvan
