#include "modes/program_exit.h"

#include <string>
#include <string_view>

#include "channels/sheet_files.h"
#include "files/ignore_failure.h"
#include "panel/front_panel.h"
#include "panel/panel_colours.h"
#include "pc/code_page_437.h"
#include "ui/markup.h"

namespace korvan {
namespace {

using panel_colours::kCreditsRule;
using panel_colours::kCreditsScreen;
using panel_colours::kCreditsText;

constexpr std::string_view kRecommendation =
    "For more scanner tools, visit the Radio Shelf at http://radio-shelf.example";
constexpr std::string_view kMakerWebSite =
    "ZEP Software on the web: http://www.zep-software.example";

void CenterPrintHere(Console& console, std::string_view text) {
  CenterPrint(console, console.CursorRow(), text);
}

}  // namespace

std::vector<FailedWrite> WriteExitSheets(Program& program) {
  return WriteProgrammingSheets(program.files, program.state.channelMemory,
                                program.console.LocalTime());
}

std::vector<std::string> CreditLines() {
  return {std::string(kProgramTitle), std::string(kCopyrightNotice),
          std::string(kRecommendation), std::string(kMakerWebSite)};
}

int ExitProgram(Program& program) {
  IgnoreFailure(WriteExitSheets(program).empty(),
                "the program ends either way, and the old sheets stay whole");
  Console& console = program.console;
  console.SetColor(kCreditsScreen);
  console.ClearScreen();
  console.SetColor(kCreditsText);
  CenterPrintHere(console, kProgramTitle);
  CenterPrintHere(console, kCopyrightNotice);
  // The rules frame the recommendation exactly.
  const std::string rule = Cp437Run("─", static_cast<int>(kRecommendation.size()));
  console.SetColor(kCreditsRule);
  CenterPrintHere(console, rule);
  console.SetColor(kCreditsText);
  CenterPrintHere(console, kRecommendation);
  console.SetColor(kCreditsRule);
  CenterPrintHere(console, rule);
  console.SetColor(kCreditsText);
  CenterPrintHere(console, kMakerWebSite);
  console.PrintLine("");
  console.SetColor(kCreditsScreen);
  console.Narrate(Sentences{{std::string(kProgramTitle) + ". KORVAN has ended."}});
  console.Present();
  return 0;
}

}  // namespace korvan
