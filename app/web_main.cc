// KORVAN in a browser page: the interactive program on the page's screen,
// keyboard and speaker, with the files the page keeps. The page passes what
// follows "?" in its address as the command line ("korvan.html?/LOG").
#include <string>

#include "files/page_file_system.h"
#include "panel/interactive_run.h"
#include "panel/program_state.h"
#include "screen/console.h"
#include "web/page_bridge.h"
#include "web/web_backend.h"

int main(int argc, char** argv) {
  using namespace korvan;
  BrowserPage page;
  PageFileSystem files(page.KeptFiles(), page);
  // The run's values live here.
  ProgramState state = MakeProgramState();
  WebBackend backend(page);
  {
    Console console(backend, MakeCommandTail(argc, argv));
    Program program{console, files, state};
    RunInteractive(program);
  }
  page.End();
  return 0;
}
