/*
 * Picks the batch mode from the parsed command line and returns its exit status. Compiling is done
 * here: it loads the settings into the context's table and writes both sheets from that; export
 * and import have their own functions.
 */
#include "modes/batch_mode.h"

#include "channels/programming_sheet.h"
#include "channels/settings_file.h"
#include "modes/batch_export.h"
#include "modes/batch_import.h"

namespace korvan {
namespace {

// A missing settings file ends with status 0 here, whereas RunExport answers 1 for the same
// message.
int Compile(BatchContext& context) {
  if (!context.files.Exists(kSettingsFileName)) {
    context.out << kSettingsFileName << " does not exist!\n\n";
    return 0;
  }
  context.out << "Compiling " << kSheetFileName << " from " << kSettingsFileName << "...\n";
  // No sheet is made from a table that is not the file's.
  if (!LoadForBatch(context)) return 1;
  const bool failed = ReportFailedWrites(
      WriteProgrammingSheets(context.files, context.memory, context.today), context);
  // "Done." would claim a sheet that is not there.
  if (!failed) context.out << "Done.\n";
  context.out << "\n";
  context.out.Flush();
  return failed ? 1 : 0;
}

}  // namespace

int RunBatchCommand(const ProgramRequest& request, BatchContext& context) {
  switch (request.mode) {
    case ProgramMode::kCompile:
      return Compile(context);
    case ProgramMode::kExport:
      return RunExport(context);
    case ProgramMode::kImport:
      return RunImport(context, request.csvFile);
    case ProgramMode::kRefused:
      context.err << request.refusal << "\n";
      return 1;
    // These are not batch modes: nothing is run and the status is 0. They are listed instead of
    // covered by a default, so compilers can warn about a new mode.
    case ProgramMode::kInteractive:
    case ProgramMode::kUsage:
    case ProgramMode::kVersion:
    case ProgramMode::kOneShot:
    case ProgramMode::kPlain:
    case ProgramMode::kUnknownArgument:
      break;
  }
  return 0;
}

}  // namespace korvan
