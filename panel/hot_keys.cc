#include "panel/hot_keys.h"

#include "channels/save_dialog.h"
#include "channels/session_log.h"
#include "channels/viewer.h"
#include "panel/front_panel.h"
#include "panel/message_boxes.h"
#include "panel/reverse_lookup.h"
#include "panel/program_exit.h"
#include "ui/popups.h"

namespace korvan {

void PanelHotKeys::ShowHelp() { ShowMessageBox(program_.console, MessageBoxKind::kHelp); }

void PanelHotKeys::ShowRanges() { ShowMessageBox(program_.console, MessageBoxKind::kRanges); }

void PanelHotKeys::ToggleLogging() {
  bool& loggingOn = program_.state.loggingOn;
  loggingOn = !loggingOn;
  if (loggingOn) AppendSessionHeader(program_.files, program_.console);
  ShowLogState(program_.console, loggingOn);
}

void PanelHotKeys::ReverseLookup() {
  if (korvan::ReverseLookup(program_) == ModeExit::kExitProgram) ExitProgram(program_);
}

void PanelHotKeys::ViewProgramming() {
  if (korvan::ViewProgramming(program_.console, program_.state.channelMemory) ==
      ModeExit::kExitProgram) {
    ExitProgram(program_);
  }
}

void PanelHotKeys::SaveFrequency() {
  Console& console = program_.console;
  const bool& loggingOn = program_.state.loggingOn;
  SaveFrequencyDialog(console, program_.files, program_.state.channelMemory,
                      program_.state.lastFrequency,
                      [&console, &loggingOn] { RedrawEntryRow(console, loggingOn); });
}

}  // namespace korvan
