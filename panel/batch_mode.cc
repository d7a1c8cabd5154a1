/*
 * Reads the batch switches out of the arguments and runs the one action they ask for.
 * ParseBatchCommand makes a command that holds an action or a refusal, and RunBatchCommand turns
 * it into output and an exit status. Compiling is done here, while export and import are passed on
 * to their own functions.
 */
#include "panel/batch_mode.h"

#include <array>

#include "channels/programming_sheet.h"
#include "channels/settings_file.h"
#include "panel/batch_export.h"
#include "panel/batch_import.h"
#include "screen/console.h"

namespace korvan {
namespace {

constexpr std::string_view kImportSwitch = "/IMPORT";

// The arguments as the upper-cased command line the switches are looked for in.
std::string CommandTailOf(const std::vector<std::string>& arguments) {
  // The empty string stands where the program's name would be. The pointers lead into the
  // arguments, which have to stay alive until the tail is made.
  std::vector<const char*> argv = {""};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  return MakeCommandTail(static_cast<int>(argv.size()), argv.data());
}

bool Holds(std::string_view tail, std::string_view word) {
  return tail.find(word) != std::string_view::npos;
}

int Compile(BatchContext& context) {
  if (!context.files.Exists(kSettingsFileName)) {
    context.out << kSettingsFileName << " does not exist!\n\n";
    return 0;
  }
  context.out << "Compiling " << kSheetFileName << " from " << kSettingsFileName << "...\n";
  // The outcome of the load is not looked at: the sheets are written from whatever the memory
  // holds afterwards.
  LoadSettings(context.files, context.memory, kSettingsFileName);
  const bool failed = ReportFailedWrites(
      WriteProgrammingSheets(context.files, context.memory, context.today), context);
  // "Done." would claim a sheet that is not there.
  if (!failed) context.out << "Done.\n";
  context.out << "\n";
  context.out.Flush();
  return failed ? 1 : 0;
}

}  // namespace

BatchCommand ParseBatchCommand(const std::vector<std::string>& arguments) {
  std::vector<std::string> switches = arguments;
  std::string csvFile;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (!Holds(CommandTailOf({arguments[i]}), kImportSwitch)) continue;
    if (i + 1 < arguments.size()) {
      csvFile = arguments[i + 1];
      // The file name is taken out before the switches are looked for. In "/IMPORT
      // lists/export.csv" it would otherwise count as /EXPORT too, and the command would be
      // refused.
      switches.erase(switches.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
    break;
  }
  const std::string tail = CommandTailOf(switches);
  const std::array<BatchAction, 3> requested = {
      Holds(tail, "/COMPILE") ? BatchAction::kCompile : BatchAction::kNone,
      Holds(tail, "/EXPORT") ? BatchAction::kExport : BatchAction::kNone,
      Holds(tail, kImportSwitch) ? BatchAction::kImport : BatchAction::kNone};
  BatchCommand command;
  for (BatchAction action : requested) {
    if (action == BatchAction::kNone) continue;
    // Two different actions are refused, while the same switch given twice is found once and
    // passes.
    if (command.action != BatchAction::kNone) {
      return {BatchAction::kRefused, "", "Use one of /COMPILE, /EXPORT and /IMPORT at a time."};
    }
    command.action = action;
  }
  if (command.action == BatchAction::kImport) {
    // Empty when /IMPORT came last, and also when the argument after it was an empty string.
    if (csvFile.empty()) {
      return {BatchAction::kRefused, "", "/IMPORT needs the name of a CSV file after it."};
    }
    command.csvFile = csvFile;
  }
  return command;
}

int RunBatchCommand(const BatchCommand& command, BatchContext& context) {
  switch (command.action) {
    case BatchAction::kCompile:
      return Compile(context);
    case BatchAction::kExport:
      return RunExport(context);
    case BatchAction::kImport:
      return RunImport(context, command.csvFile);
    case BatchAction::kRefused:
      context.err << command.refusal << "\n";
      return 1;
    case BatchAction::kNone:
      break;
  }
  return 0;
}

}  // namespace korvan
