// KORVAN: the batch modes ("/COMPILE", "/EXPORT", "/IMPORT file.csv") as
// plain lines, otherwise the interactive program on the terminal it is
// started in.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "channels/channel_memory.h"
#include "files/real_file_system.h"
#include "panel/batch_mode.h"
#include "panel/interactive_run.h"
#include "panel/program_state.h"
#include "screen/console.h"
#include "term/local_clock.h"
#include "term/terminal_backend.h"

int main(int argc, char** argv) {
  using namespace korvan;
  const std::string commandTail = MakeCommandTail(argc, argv);
  // The run's values live here, for whichever mode runs.
  ProgramState state = MakeProgramState();
  RealFileSystem files;
  const BatchCommand batch = ParseBatchCommand(std::vector<std::string>(argv + 1, argv + argc));
  if (batch.action != BatchAction::kNone) {
    BatchContext context{files, state.channelMemory, LocalWallTime(), std::cout, std::cerr};
    return RunBatchCommand(batch, context);
  }
  std::string error;
  const std::unique_ptr<TerminalBackend> backend = TerminalBackend::Open(&error);
  if (!backend) {
    std::fprintf(stderr, "korvan: %s\n", error.c_str());
    return 1;
  }
  int status = 0;
  {
    Console console(*backend, commandTail);
    Program program{console, files, state};
    status = RunInteractive(program);
  }
  // The credits stay on the terminal once it is given back.
  backend->KeepScreenAfterExit();
  return status;
}
