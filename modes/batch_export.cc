#include "modes/batch_export.h"

#include "channels/chirp_csv.h"
#include "channels/settings_file.h"

namespace korvan {

int RunExport(BatchContext& context) {
  if (!context.files.Exists(kSettingsFileName)) {
    context.out << kSettingsFileName << " does not exist!\n\n";
    return 1;
  }
  context.out << "Exporting " << kCsvFileName << " from " << kSettingsFileName << "...\n";
  // The loader leaves a file it cannot read alone and loads nothing; a list
  // without the channels the file holds would pass for an export.
  if (!context.files.ReadAll(kSettingsFileName)) {
    context.out.Flush();
    context.err << kSettingsFileName << " could not be read: " << context.files.LastError()
                << "\n";
    return 1;
  }
  LoadSettings(context.files, context.memory, kSettingsFileName);
  const bool written = context.files.ReplaceWhole(kCsvFileName, ChirpCsvText(context.memory));
  if (written) {
    context.out << "Done.\n";
  } else {
    ReportFailedWrites({{kCsvFileName, context.files.LastError()}}, context);
  }
  context.out << "\n";
  context.out.Flush();
  return written ? 0 : 1;
}

}  // namespace korvan
