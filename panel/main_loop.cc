#include "panel/main_loop.h"

#include "channels/frequency_guide.h"
#include "channels/logo_screen.h"
#include "channels/session_log.h"
#include "engine/codec.h"
#include "panel/front_panel.h"
#include "panel/hot_keys.h"
#include "panel/message_boxes.h"
#include "panel/startup.h"
#include "screen/keys.h"
#include "ui/line_editor.h"
#include "ui/popups.h"

namespace korvan {
namespace {

constexpr std::string_view kFrequencyCharacters = ".0123456789";
// The hidden entry that writes the frequency guide instead of being encoded.
constexpr std::string_view kGuideEntry = "101.101";
constexpr std::size_t kFractionDigits = 4;
constexpr int kFormatErrorBox = 3;
constexpr int kEncodingErrorBox = 99;

void ShowActualLine(Console& console, double actual) {
  console.SetColor(15, 0);
  console.Locate(kActualRow, kActualColumn, 0, 0, 0);
  console.PrintText("  Actual: ");
  console.SetColor(14, 0);
  console.PrintText(FormatFrequency(actual) + "   ");
}

}  // namespace

std::optional<NormalisedEntry> NormaliseEntry(std::string_view typed) {
  std::string text(typed);
  const std::size_t point = text.find('.');
  if (point == std::string::npos) {
    text += ".0";
  } else if (text.find('.', point + 1) != std::string::npos) {
    return std::nullopt;
  }
  const std::size_t wholeLength = text.find('.');
  if (wholeLength < 2 || wholeLength > 3) return std::nullopt;
  NormalisedEntry entry;
  entry.wholeDigits = text.substr(0, wholeLength);
  entry.fractionDigits = text.substr(wholeLength + 1, kFractionDigits);
  entry.fractionDigits.append(kFractionDigits - entry.fractionDigits.size(), '0');
  entry.text = entry.wholeDigits + "." + entry.fractionDigits;
  entry.value = NumericValue(entry.text);
  return entry;
}

void StartMainLoop(Program& program) {
  Console& console = program.console;
  ProgramState& state = program.state;
  state.loggingOn = console.CommandTail().find("/LOG") != std::string::npos;
  ShowLogoScreen(console, program.files, state.channelMemory);
  console.SetColor(14, 0);
  DrawPanel(console);
  DrawToggles(console, std::string(kSwitchCount, '0'));
  ShowLogState(console, state.loggingOn);
  if (state.loggingOn) AppendSessionHeader(program.files, console);
}

void HandleEntry(Program& program, std::string_view typed) {
  Console& console = program.console;
  ProgramState& state = program.state;
  if (typed == kGuideEntry) {
    GenerateGuide(console, program.files);
    return;
  }
  const std::optional<NormalisedEntry> entry = NormaliseEntry(typed);
  if (!entry || !IsFrequencyAccepted(entry->value)) {
    ShowMessageBox(console, kFormatErrorBox);
    return;
  }
  state.currentSequence = EncodeFrequency(entry->text);
  if (state.currentSequence.size() != kSwitchCount) {
    ShowMessageBox(console, kEncodingErrorBox);
    return;
  }
  ShowLedFrequency(console, state.ledFont, entry->wholeDigits, entry->fractionDigits);
  const double actual = DecodeSequence(state.currentSequence);
  if (actual != entry->value) {
    ShowActualLine(console, actual);
  } else {
    WipeActualLine(console);
  }
  DrawToggles(console, state.currentSequence);
  AppendFrequencyLine(program.files, state.loggingOn, entry->text, state.currentSequence);
  state.lastFrequency = actual;
}

void MainLoop(Program& program) {
  StartMainLoop(program);
  const FieldHook hotKeys = PanelHotKeys(program);
  for (;;) {
    const FieldResult typed = EditField(program.console, kEntryRow, kEntryColumn, kEntryWidth,
                                        kFrequencyCharacters, "", hotKeys);
    if (typed.ending == FieldResult::Ending::kLeft) ExitProgram(program);
    HandleEntry(program, typed.text);
  }
}

}  // namespace korvan
