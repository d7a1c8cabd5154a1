// KORVAN on the Windows console.
#include "app/run_program.h"
#include "wincon/console_backend.h"

int main(int argc, char** argv) {
  return korvan::RunProgram<korvan::WinConsoleBackend>(argc, argv);
}
