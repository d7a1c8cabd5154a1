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
  // A list without the channels the file holds would pass for an export.
  if (!LoadForBatch(context)) return 1;
  const FileStatus written =
      context.files.ReplaceWhole(kCsvFileName, ChirpCsvText(context.memory));
  if (written) {
    context.out << "Done.\n";
  } else {
    ReportFailedWrites({{kCsvFileName, written.Reason()}}, context);
  }
  context.out << "\n";
  context.out.Flush();
  return written.Ok() ? 0 : 1;
}

}  // namespace korvan
