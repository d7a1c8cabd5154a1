#include "panel/interactive_run.h"

#include "panel/main_loop.h"
#include "panel/program_exit.h"

namespace korvan {

int RunInteractive(Program& program) {
  try {
    MainLoop(program);
  } catch (const ProgramExit& exit) {
    return exit.status;
  } catch (const ExitRequested&) {
    // Ctrl+C and the signals leave the way ALT+X does.
    WriteSheetAndShowCredits(program);
    return 0;
  }
}

}  // namespace korvan
