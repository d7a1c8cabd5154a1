#include "panel/hot_keys.h"

#include <variant>

#include "channels/session_log.h"
#include "panel/front_panel.h"
#include "panel/message_boxes.h"
#include "panel/reverse_lookup.h"
#include "panel/saved_channels_table.h"
#include "screen/keys.h"
#include "screen/offered_table.h"
#include "views/file_notice.h"
#include "views/save_dialog.h"
#include "views/viewer.h"

namespace korvan {

HookAnswer PanelHotKeys::operator()(const InputEvent& input) {
  if (const Click* click = std::get_if<Click>(&input)) {
    // A click on a switch sets it in the reverse lookup.
    const std::optional<int> n = SwitchAt(click->row, click->col);
    if (!n) return HookAnswer::kNotMine;
    return ReverseLookup(n);
  }
  const Key key = std::get<Key>(input);
  if (key == keys::kAltX) return HookAnswer::kLeaveField;
  if (keys::IsHelpKey(key)) {
    ShowMessageBox(program_.console, MessageBoxKind::kHelp);
    program_.console.Narrate(ClosedWords("Help", kEntryFieldWords));
  } else if (key == Key::Char('?') || key == keys::kEnter) {
    ShowMessageBox(program_.console, MessageBoxKind::kRanges);
    program_.console.Narrate(ClosedWords("Ranges", kEntryFieldWords));
  } else if (key == keys::kAltL) {
    ToggleLogging();
  } else if (key == keys::kAltR) {
    return ReverseLookup(std::nullopt);
  } else if (key == keys::kCtrlP) {
    return ViewProgramming();
  } else if (key == keys::kCtrlS && program_.state.lastFrequency) {
    // There is nothing to save before the first frequency.
    SaveFrequency();
  } else {
    return HookAnswer::kNotMine;
  }
  return HookAnswer::kUsed;
}

void PanelHotKeys::ToggleLogging() {
  const std::optional<std::string> refused = korvan::ToggleLogging(
      program_.files, program_.console.LocalTime(), program_.state.loggingOn);
  const bool on = program_.state.loggingOn;
  ShowLogState(program_.console, on);
  program_.console.Narrate(Sentences{{on ? "LogFile: ON" : "LogFile: OFF"}});
  if (refused) ShowFileNotice(program_.console, {*refused});
}

namespace {

// A mode closed with ESC says that the field is in front again; one left
// with ALT+X leaves it to the exit to speak.
HookAnswer AnswerTo(Console& console, ModeExit exit, std::string_view mode) {
  if (exit == ModeExit::kExitProgram) return HookAnswer::kLeaveField;
  console.Narrate(ClosedWords(mode, kEntryFieldWords));
  return HookAnswer::kUsed;
}

// The table goes with the viewer, before anything is said of what follows.
ModeExit ViewWithTable(Program& program) {
  const OfferedTable channels(program.console, SavedChannelsTable(program.state.channelMemory));
  return ViewProgramming(program.console, program.state.channelMemory);
}

}  // namespace

HookAnswer PanelHotKeys::ReverseLookup(std::optional<int> clickedSwitch) {
  return AnswerTo(program_.console, korvan::ReverseLookup(program_, clickedSwitch),
                  "Reverse Lookup");
}

HookAnswer PanelHotKeys::ViewProgramming() {
  return AnswerTo(program_.console, ViewWithTable(program_), "Saved programming");
}

void PanelHotKeys::SaveFrequency() {
  Console& console = program_.console;
  // A reference, so the callback draws the indicator as it stands when called.
  const bool& loggingOn = program_.state.loggingOn;
  SaveFrequencyDialog(console, program_.files, program_.state.channelMemory,
                      program_.state.lastFrequency.Mhz(),
                      [&console, &loggingOn] { RedrawEntryRow(console, loggingOn); });
}

}  // namespace korvan
