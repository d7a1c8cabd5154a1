// KORVAN on the Windows console.
#include <windows.h>
#include <shellapi.h>

#include "app/run_program.h"
#include "files/wide_text.h"
#include "wincon/console_backend.h"

// The arguments come from the wide command line, as UTF-8: main's own are in
// the ANSI code page, which has no place for most letters of a file's name.
int main() {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; wide != nullptr && i < count; ++i) arguments.push_back(korvan::Utf8Of(wide[i]));
  LocalFree(wide);
  return korvan::RunProgram<korvan::WinConsoleBackend>(arguments);
}
