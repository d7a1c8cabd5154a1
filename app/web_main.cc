// KORVAN in a browser page: the interactive program on the page's screen,
// keyboard and speaker, with the files the page keeps. The page passes what
// follows "?" in its address as the command line ("korvan.html?/LOG"). The
// page's "Import CSV…" and "Export CSV" run the batch modes the same way, on
// the same files ("/IMPORT name.csv", "/EXPORT"), and show what they print.
// The page's bench view runs plain mode ("--plain") with its lines crossing
// the page, on the same files again.
#include <string>

#include "files/page_file_system.h"
#include "files/text_output.h"
#include "modes/batch_mode.h"
#include "modes/command_line.h"
#include "modes/main_loop.h"
#include "modes/one_shot.h"
#include "modes/plain_mode.h"
#include "panel/program_state.h"
#include "pc/system_clock.h"
#include "screen/console.h"
#include "web/page_bridge.h"
#include "web/page_lines.h"
#include "web/web_backend.h"

int main(int argc, char** argv) {
  using namespace korvan;
  BrowserPage page;
  PageFileSystem files(page.KeptFiles(), page);
  // The run's values live here.
  ProgramState state = MakeProgramState();
  const ProgramRequest request = ReadCommandLine(argc, argv);
  if (IsBatchMode(request.mode)) {
    // The page has no standard streams to speak of; it shows the errors
    // after the output, as a terminal would.
    KeptText out, err;
    BatchContext context{files, state.channelMemory, LocalWallTime(), out, err};
    const int status = RunBatchCommand(request, context);
    page.Report(status, out.Text() + err.Text());
    page.End();
    return status;
  }
  state.loggingOn = request.loggingOn;
  WebBackend backend(page);
  if (WantsPlainMode(request, nullptr)) {
    // The console is the clock and the speaker; the words go to the page.
    int status = 0;
    {
      Console console(backend);
      Program program{console, files, state};
      PageLineInput in;
      PageTextOutput out;
      status = RunPlainMode(program, in, out, out, AskedForm(request));
    }
    page.End();
    return status;
  }
  {
    Console console(backend);
    Program program{console, files, state};
    MainLoop(program);
  }
  page.End();
  return 0;
}
