/*
 * Ends a run by writing what is still owed to disk, then turning any failures into text and an
 * exit status. WriteExitSheets gathers the failures, ExitProblemLines words them, and ExitProgram
 * prints those lines below the credits. The flag settingsUnread is read in both of the first two
 * steps: it holds back the sheets and adds a line of its own.
 */
#include "modes/program_exit.h"

#include <string>
#include <string_view>

#include "channels/sheet_files.h"
#include "channels/settings_file.h"
#include "panel/front_panel.h"
#include "panel/panel_colors.h"
#include "pc/code_page_437.h"
#include "ui/markup.h"

namespace korvan {
namespace {

using panel_colors::kCreditsRule;
using panel_colors::kCreditsScreen;
using panel_colors::kCreditsText;

// Its byte count sets the length of both rules, so it has to stay plain ASCII: 75 bytes are 75
// cells, columns 3 to 77 of 80.
constexpr std::string_view kRecommendation =
    "For more scanner tools, visit the Radio Shelf at http://radio-shelf.example";
constexpr std::string_view kMakerWebSite =
    "ZEP Software on the web: http://www.zep-software.example";

// Takes the row from the cursor, so successive calls fill successive rows and their order is the
// layout.
void CenterPrintHere(Console& console, std::string_view text) {
  CenterPrint(console, console.CursorRow(), text);
}

}  // namespace

std::vector<FileFailure> WriteExitSheets(Program& program) {
  std::vector<FileFailure> failures;
  ChannelMemory& memory = program.state.channelMemory;
  if (memory.AnyUnsaved()) {
    const SettingsMerge merge = MergeIntoSettings(program.files, memory, kSettingsFileName);
    if (merge.failure) failures.push_back(*merge.failure);
  }
  // Returns after the merge, so a failed merge is still reported.
  if (program.state.settingsUnread) return failures;
  for (FileFailure& failure :
       WriteProgrammingSheets(program.files, memory, program.console.LocalTime())) {
    failures.push_back(std::move(failure));
  }
  return failures;
}

std::vector<std::string> ExitProblemLines(const Program& program,
                                          const std::vector<FileFailure>& failures) {
  std::vector<std::string> lines;
  for (const FileFailure& failure : failures) lines.push_back(FailureText(failure) + ".");
  // Needed even when no write failed: this line alone makes the exit status 1.
  if (program.state.settingsUnread) {
    lines.push_back("No sheet was written: " + kSettingsFileName + " could not be read.");
  }
  return lines;
}

std::vector<std::string> CreditLines() {
  return {std::string(kProgramTitle), std::string(kCopyrightNotice),
          std::string(kRecommendation), std::string(kMakerWebSite)};
}

int ExitProgram(Program& program) {
  // Runs before the screen is cleared, since the result decides both the lines shown and the
  // status.
  const std::vector<std::string> problems = ExitProblemLines(program, WriteExitSheets(program));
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
  // Leaves row 7 blank, so the first problem lands on row 8.
  console.PrintLine("");
  // Under the credits, where they stay once the screen is given back.
  for (const std::string& line : problems) console.PrintLine(Utf8ToCp437(line));
  console.SetColor(kCreditsScreen);
  console.Narrate(Sentences{{std::string(kProgramTitle) + ". KORVAN has ended."}});
  console.Present();
  return problems.empty() ? 0 : 1;
}

}  // namespace korvan
