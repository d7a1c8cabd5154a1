/*
 * Reads frequencies in the panel's entry field and turns each into a switch setting. StartMainLoop
 * prepares the screen, the channels and the log; after that the loop hands each returned text to
 * HandleEntry, which normalises, checks and encodes it, then updates LED, read-out, toggles and
 * log. The results stay in ProgramState, where the hot keys find the last frequency.
 */
#include "panel/main_loop.h"

#include "channels/session_log.h"
#include "channels/settings_file.h"
#include "engine/codec.h"
#include "panel/front_panel.h"
#include "panel/hot_keys.h"
#include "panel/message_boxes.h"
#include "panel/panel_colours.h"
#include "panel/program_exit.h"
#include "screen/keys.h"
#include "ui/line_editor.h"
#include "ui/popups.h"
#include "views/frequency_guide.h"
#include "views/logo_screen.h"

namespace korvan {
namespace {

// NormaliseEntry counts points and digits but does not look for other characters, so it relies on
// the field taking these alone.
constexpr std::string_view kFrequencyCharacters = ".0123456789";
// The hidden entry that writes the frequency guide instead of being encoded.
constexpr std::string_view kGuideEntry = "101.101";
constexpr std::size_t kFractionDigits = 4;

// Ten cells of label, a reading of eight such as 146.5200 and three blanks fill the 21 cells of
// kActualWidth; the blanks cover the end of a longer earlier reading.
void ShowActualLine(Console& console, double actual) {
  console.SetColor(panel_colours::kActualLabel);
  console.SetCursor(HiddenAt(kActualRow, kActualColumn));
  console.PrintText("  Actual: ");
  console.SetColor(panel_colours::kActualFrequency);
  console.PrintText(FormatFrequency(actual) + "   ");
}

}  // namespace

// Brings an entry to two or three whole digits and exactly four decimals: "46" becomes 46.0000 and
// "146.52" becomes 146.5200. Further decimals are cut, not rounded, so "46.01239" gives 46.0123.
// Empty text, ".5", "1467" and a second point are refused.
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
  ShowLogoScreen(console);
  LoadSettings(program.files, state.channelMemory, kSettingsFileName);
  CloseLogoScreen(console);
  // Asked to end during the logo: the field that comes next ends the run.
  if (console.EndRequested()) return;
  // DrawPanel paints the whole panel, so the toggles and the log state have to come after it.
  DrawPanel(console, state.ledFont);
  DrawToggles(console, SwitchSetting());
  ShowLogState(console, state.loggingOn);
  if (state.loggingOn) AppendSessionHeader(program.files, console.LocalTime());
}

void HandleEntry(Program& program, std::string_view typed) {
  Console& console = program.console;
  ProgramState& state = program.state;
  // Compared as typed, before normalising: "101.1010" is treated as an ordinary entry.
  if (typed == kGuideEntry) {
    GenerateGuide(console, program.files, state.tunes);
    return;
  }
  const std::optional<NormalisedEntry> entry = NormaliseEntry(typed);
  if (!entry || !IsFrequencyAccepted(entry->value)) {
    ShowMessageBox(console, MessageBoxKind::kEntryError);
    return;
  }
  const Encoding encoding = EncodeFrequency(entry->text);
  if (!encoding.IsEncoded()) {
    state.currentSequence.reset();
    ShowMessageBox(console, MessageBoxKind::kInternalError);
    return;
  }
  const SwitchSetting& setting = state.currentSequence.emplace(encoding.setting);
  ShowLedFrequency(console, state.ledFont, entry->wholeDigits, entry->fractionDigits);
  const double actual = DecodeSequence(setting).Mhz();
  if (actual != entry->value) {
    ShowActualLine(console, actual);
  } else {
    WipeActualLine(console);
  }
  DrawToggles(console, setting);
  AppendFrequencyLine(program.files, state.loggingOn, entry->text, setting);
  // The decoded frequency is kept, not the typed one, so CTRL+S saves what the switches really
  // give. A refused entry returns earlier and leaves the former value.
  state.lastFrequency = actual;
}

int MainLoop(Program& program) {
  StartMainLoop(program);
  const FieldHook hotKeys = PanelHotKeys(program);
  for (;;) {
    const FieldResult typed = EditField(program.console, kEntryRow, kEntryColumn, kEntryWidth,
                                        kFrequencyCharacters, "", hotKeys);
    // Tested before the text is used, so a half-typed frequency is not encoded on the way out.
    if (typed.ending == FieldResult::Ending::kLeft) return ExitProgram(program);
    HandleEntry(program, typed.text);
  }
}

}  // namespace korvan
