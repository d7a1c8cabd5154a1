// KORVAN: "/COMPILE" as plain lines, otherwise the interactive program on the
// terminal it is started in.
#include <cstdio>
#include <iterator>
#include <iostream>
#include <memory>
#include <string>

#include "channels/channel_memory.h"
#include "files/real_file_system.h"
#include "panel/batch_mode.h"
#include "panel/command_line.h"
#include "panel/hot_keys.h"
#include "panel/startup.h"
#include "screen/console.h"
#include "term/terminal_backend.h"

int main(int argc, char** argv) {
  using namespace korvan;
  const std::string commandTail = MakeCommandTail(argc, argv);
  // The run's values live here, for whichever mode runs.
  ProgramState state = MakeProgramState();
  RealFileSystem files;
  if (IsBatchModeRequested(commandTail)) {
    return RunBatchMode(files, state.channelMemory, std::cout, std::cerr);
  }
  std::string error;
  const std::unique_ptr<TerminalBackend> backend = TerminalBackend::Open(
      &error, {.mouse = IsMouseWanted(commandTail),
               .altKeys = {std::begin(kProgramAltKeys), std::end(kProgramAltKeys)}});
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
