/*
 * Builds a fresh program state, runs the main loop and turns the two exceptions that end it into
 * an exit status. ExitProgram writes the sheet and draws the credits before it throws ProgramExit,
 * so RunInteractive only passes that status on. ExitRequested arrives without this work done, so
 * its handler does it first.
 */
#include "panel/startup.h"

#include <string>
#include <string_view>

#include "channels/programming_sheet.h"
#include "panel/front_panel.h"
#include "panel/main_loop.h"
#include "ui/markup.h"

namespace korvan {
namespace {

constexpr std::string_view kRecommendation =
    "For more scanner tools, visit the Radio Shelf at http://radio-shelf.example";
constexpr std::string_view kMakerWebSite =
    "ZEP Software on the web: http://www.zep-software.example";

// The row is read from the cursor at the moment of the call, so the credits keep no row numbers of
// their own.
void CenterPrintHere(Console& console, std::string_view text) {
  CenterPrint(console, console.CursorRow(), text);
}

}  // namespace

ProgramState MakeProgramState() {
  ProgramState state;
  state.ledFont = MakeLedFont();
  return state;
}

void WriteSheetAndShowCredits(Program& program) {
  WriteProgrammingSheet(program.files, program.state.channelMemory);
  Console& console = program.console;
  console.SetColor(15, 0);
  console.ClearScreen();
  console.SetColor(14, 0);
  CenterPrintHere(console, kProgramTitle);
  CenterPrintHere(console, kCopyrightNotice);
  // The rules frame the recommendation exactly.
  const std::string rule(kRecommendation.size(), '\xC4');
  console.SetColor(15, 0);
  CenterPrintHere(console, rule);
  console.SetColor(14, 0);
  CenterPrintHere(console, kRecommendation);
  console.SetColor(15, 0);
  CenterPrintHere(console, rule);
  console.SetColor(14, 0);
  CenterPrintHere(console, kMakerWebSite);
  console.PrintLine("");
  console.SetColor(15, 0);
  // Printing hands cells over only when a frame is due, and no wait for input follows here that
  // would present the rest.
  console.Present();
}

void ExitProgram(Program& program) {
  WriteSheetAndShowCredits(program);
  throw ProgramExit{0};
}

int RunInteractive(Program& program) {
  try {
    MainLoop(program);
  } catch (const ProgramExit& exit) {
    return exit.status;
  } catch (const ExitRequested&) {
    // Ctrl+C and the signals leave the way ALT+X does.
    WriteSheetAndShowCredits(program);
    return 0;
  }
}

}  // namespace korvan
