// What the interactive modes work on: the screen, the files of the current
// directory and the values that live for the whole run.
#pragma once

#include "files/file_system.h"
#include "panel/program_state.h"
#include "screen/console.h"

namespace korvan {

struct Program {
  Console& console;
  FileSystem& files;
  ProgramState& state;
};

}  // namespace korvan
