// KORVAN from its command line to its exit status: "/COMPILE" as plain lines,
// otherwise the interactive program on the platform's screen, the terminal on
// Unix and the console on Windows. Each platform's main names its backend.
#pragma once

#include <cstdio>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

#include "channels/channel_memory.h"
#include "files/real_file_system.h"
#include "panel/batch_mode.h"
#include "panel/command_line.h"
#include "panel/hot_keys.h"
#include "panel/interactive_run.h"
#include "panel/program_state.h"
#include "screen/console.h"

namespace korvan {

// PlatformBackend::Open(&error, input) takes over the screen, or answers
// nullptr and why not; KeepScreenAfterExit leaves the last screen readable
// after the end.
template <typename PlatformBackend>
int RunProgram(int argc, char** argv) {
  const std::string commandTail = MakeCommandTail(argc, argv);
  // The run's values live here, for whichever mode runs.
  ProgramState state = MakeProgramState();
  RealFileSystem files;
  if (IsBatchModeRequested(commandTail)) {
    return RunBatchMode(files, state.channelMemory, std::cout, std::cerr);
  }
  std::string error;
  const InputOptions input{IsMouseWanted(commandTail),
                           {std::begin(kProgramAltKeys), std::end(kProgramAltKeys)}};
  const std::unique_ptr<PlatformBackend> backend = PlatformBackend::Open(&error, input);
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
  // The credits stay on the screen once it is given back.
  backend->KeepScreenAfterExit();
  return status;
}

}  // namespace korvan
