// KORVAN on a Unix terminal.
#include "app/run_program.h"
#include "term/terminal_backend.h"

int main(int argc, char** argv) {
  return korvan::RunProgram<korvan::TerminalBackend>({argv + 1, argv + argc});
}
