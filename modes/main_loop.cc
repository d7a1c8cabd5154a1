/*
 * Runs the interactive screen: StartMainLoop loads the settings behind the logo and draws the
 * panel, then MainLoop edits the frequency field and passes each typed text to HandleEntry until
 * the field is left. The console, the files and the state all travel in the one Program that the
 * functions share.
 */
#include "modes/main_loop.h"

#include "channels/session_log.h"
#include "channels/settings_file.h"
#include "engine/codec.h"
#include "modes/program_exit.h"
#include "panel/answer_line.h"
#include "panel/front_panel.h"
#include "panel/hot_keys.h"
#include "panel/message_boxes.h"
#include "panel/panel_colors.h"
#include "screen/keys.h"
#include "ui/line_editor.h"
#include "ui/popups.h"
#include "views/file_notice.h"
#include "views/frequency_guide.h"
#include "views/logo_screen.h"

namespace korvan {
namespace {

// The blanks after the number overwrite the tail of a longer text left there before.
void ShowActualLine(Console& console, double actual) {
  console.SetColor(panel_colors::kActualLabel);
  console.SetCursor(HiddenAt(kActualRow, kActualColumn));
  console.PrintText("  Actual: ");
  console.SetColor(panel_colors::kActualFrequency);
  console.PrintText(FormatFrequency(actual) + "   ");
}

}  // namespace

void StartMainLoop(Program& program) {
  Console& console = program.console;
  ProgramState& state = program.state;
  ShowLogoScreen(console);
  // The result is kept to the end of the function, because its lines can be shown only once the
  // panel is drawn.
  const SettingsLoad load = LoadSettings(program.files, state.channelMemory, kSettingsFileName);
  state.settingsUnread = load.unreadable.has_value();
  CloseLogoScreen(console);
  // Asked to end during the logo: the field that comes next ends the run.
  if (console.EndRequested()) return;
  DrawPanel(console, state.ledFont);
  DrawToggles(console, SwitchSetting());
  // A value here is the text of a refusal; it is held back until the panel shows the log state.
  const std::optional<std::string> logRefused =
      state.loggingOn ? OpenLogSession(program.files, console.LocalTime(), state.loggingOn)
                      : std::nullopt;
  ShowLogState(console, state.loggingOn);
  if (logRefused) ShowFileNotice(console, {*logRefused});
  // Said before the first entry, so that nobody takes an empty table for
  // the file's, nor loses lines the rewrite left out without knowing.
  const std::vector<std::string> found = SettingsLoadLines(load);
  if (!found.empty()) ShowFileNotice(console, found);
}

void HandleEntry(Program& program, std::string_view typed) {
  Console& console = program.console;
  ProgramState& state = program.state;
  const CheckedEntry checked = CheckEntry(typed);
  // Recording comes before the verdict is acted on, so guide requests and faulty entries pass
  // through it too.
  RecordEntry(state, program.files, checked);
  switch (checked.verdict) {
    case EntryVerdict::kGuide:
      GenerateGuide(console, program.files, state.tunes);
      console.Narrate(ClosedWords("Guide", kEntryFieldWords));
      return;
    case EntryVerdict::kEntryError:
      ShowMessageBox(console, MessageBoxKind::kEntryError);
      console.Narrate(ClosedWords("Error", kEntryFieldWords));
      return;
    case EntryVerdict::kInternalError:
      ShowMessageBox(console, MessageBoxKind::kInternalError);
      console.Narrate(ClosedWords("Error", kEntryFieldWords));
      return;
    case EntryVerdict::kAnswer:
      break;
  }
  const NormalisedEntry& entry = checked.entry;
  ShowLedFrequency(console, state.ledFont, entry.wholeDigits, entry.fractionDigits);
  // An exact comparison, so even the smallest difference shows the line; otherwise the line of an
  // earlier entry has to be wiped.
  if (checked.actual != entry.value) {
    ShowActualLine(console, checked.actual);
  } else {
    WipeActualLine(console);
  }
  DrawToggles(console, checked.setting);
  console.Narrate(Sentences{{AnswerLine(entry.value, checked.setting)}});
}

// Returns what ExitProgram returns. The loop has no other way out, so an end requested during the
// logo also passes through the field.
int MainLoop(Program& program) {
  StartMainLoop(program);
  const FieldHook hotKeys = PanelHotKeys(program);
  for (;;) {
    // The field starts empty each time round; the previous entry is not offered again.
    const FieldResult typed = EditField(program.console, kEntryRow, kEntryColumn, kEntryWidth,
                                        kFrequencyCharacters, "", hotKeys);
    if (typed.ending == FieldResult::Ending::kLeft) return ExitProgram(program);
    HandleEntry(program, typed.text);
  }
}

}  // namespace korvan
