// KORVAN from its command line to its exit status: the usage or the version,
// the batch modes ("/COMPILE", "/EXPORT", "/IMPORT file.csv") and the
// one-shot answers as plain lines, plain mode on the standard streams,
// otherwise the interactive program on the platform's screen, the terminal on
// Unix and the console on Windows. Each platform's main names its backend.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "channels/channel_memory.h"
#include "files/line_input.h"
#include "files/real_file_system.h"
#include "files/standard_streams.h"
#include "files/text_output.h"
#include "modes/batch_mode.h"
#include "modes/command_line.h"
#include "modes/main_loop.h"
#include "modes/one_shot.h"
#include "modes/plain_mode.h"
#include "panel/hot_keys.h"
#include "panel/program_state.h"
#include "screen/console.h"
#include "screen/line_mode_backend.h"
#include "screen/machine_clock.h"

namespace korvan {

// PlatformBackend::Open(&error, input) takes over the screen, or answers
// nullptr and why not; KeepScreenAfterExit leaves the last screen readable
// after the end. The batch modes read the machine's clock without it.
// `arguments` are those after the program's name, in UTF-8.
template <typename PlatformBackend>
int RunProgram(const std::vector<std::string>& arguments) {
  const ProgramRequest request = ReadCommandLine(arguments);
  const std::unique_ptr<TextOutput> out = StandardOutput();
  const std::unique_ptr<TextOutput> err = StandardError();
  if (request.mode == ProgramMode::kUsage) {
    return *out << UsageText(), StatusAfterOutput(0, *out, *err);
  }
  if (request.mode == ProgramMode::kUnknownArgument) {
    return *err << request.refusal << "\n\n" << UsageText(), StatusAfterOutput(2, *out, *err);
  }
  if (request.mode == ProgramMode::kVersion) {
    return *out << VersionText(), StatusAfterOutput(0, *out, *err);
  }
  if (request.mode == ProgramMode::kOneShot) {
    return StatusAfterOutput(RunOneShot(request, *out, *err), *out, *err);
  }
  // The run's values live here, for whichever mode runs.
  ProgramState state = MakeProgramState();
  RealFileSystem files;
  files.RemoveLeftovers();
  if (IsBatchMode(request.mode)) {
    BatchContext context{files, state.channelMemory, MachineClock().LocalTime(), *out,
                         *err};
    return StatusAfterOutput(RunBatchCommand(request, context), *out, *err);
  }
  state.loggingOn = request.loggingOn;
  if (WantsPlainMode(request, std::getenv("TERM"))) {
    LineModeBackend machine;
    Console console(machine);
    Program program{console, files, state};
    StandardInput in;
    return StatusAfterOutput(RunPlainMode(program, in, *out, *err, AskedForm(request)), *out,
                             *err);
  }
  std::string error;
  const InputOptions input{request.mouseWanted,
                           {std::begin(kProgramAltKeys), std::end(kProgramAltKeys)},
                           request.terminalColors};
  const std::unique_ptr<PlatformBackend> backend = PlatformBackend::Open(&error, input);
  if (!backend) {
    std::fprintf(stderr, "korvan: %s\n", error.c_str());
    return 1;
  }
  int status = 0;
  {
    Console console(*backend);
    Program program{console, files, state};
    status = MainLoop(program);
  }
  // The credits stay on the screen once it is given back.
  backend->KeepScreenAfterExit();
  return status;
}

}  // namespace korvan
