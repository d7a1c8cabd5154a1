/*
 * Loads the settings for a batch run and tells problems on the error stream. An unreadable file
 * stops the run's loading with false; other remarks are printed and loading still counts as done.
 */
#include "modes/batch_context.h"

#include "channels/settings_file.h"
#include "pc/code_page_437.h"

namespace korvan {

bool ReportFailedWrites(const std::vector<FileFailure>& failures, BatchContext& context) {
  // The lines keep their order when both streams go to one place.
  context.out.Flush();
  for (const FileFailure& failure : failures) {
    context.err << FailureText(failure) << "\n";
  }
  return !failures.empty();
}

bool LoadForBatch(BatchContext& context) {
  const SettingsLoad load = LoadSettings(context.files, context.memory, kSettingsFileName);
  if (load.unreadable) {
    ReportFailedWrites({*load.unreadable}, context);
    return false;
  }
  const std::vector<std::string> lines = SettingsLoadLines(load);
  if (!lines.empty()) context.out.Flush();
  // The lines are in code page 437, while the output takes UTF-8.
  for (const std::string& line : lines) context.err << Cp437ToUtf8(line) << "\n";
  return true;
}

}  // namespace korvan
