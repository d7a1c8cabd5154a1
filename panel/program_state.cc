/*
 * The member defaults already describe a fresh run; only the font needs filling.
 */
#include "panel/program_state.h"

namespace korvan {

ProgramState MakeProgramState() {
  ProgramState state;
  state.ledFont = MakeLedFont();
  return state;
}

}  // namespace korvan
