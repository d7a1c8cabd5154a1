/*
 * Replaces the stored channels with those of a CSV list. Reading and converting the list come
 * first, so a bad list is refused before anything is written. Then the old settings are copied to
 * the backup, the new ones saved, the sheets written and the report printed.
 */
#include "panel/batch_import.h"

#include "channels/chirp_csv.h"
#include "channels/csv_import.h"
#include "channels/import_report.h"
#include "channels/settings_file.h"

namespace korvan {
namespace {

// Flushes the ordinary output first, so that it appears ahead of the message when both go to one
// terminal. The fixed 1 lets a caller return the refusal directly.
int Refuse(BatchContext& context, const std::string& message) {
  context.out.Flush();
  context.err << message << "\n";
  return 1;
}

}  // namespace

int RunImport(BatchContext& context, const std::string& csvFile) {
  FileSystem& files = context.files;
  const std::optional<std::string> bytes = files.ReadAll(csvFile);
  if (!bytes) return Refuse(context, csvFile + " could not be read: " + files.LastError());
  const std::optional<ChirpList> list = ReadChirpList(*bytes);
  if (!list) {
    return Refuse(context, csvFile + " has no header naming the columns Location and Frequency.");
  }
  const ImportResult result = ImportChannels(*list);
  if (result.imported.empty()) {
    return Refuse(context, csvFile + " holds no row that can be imported.");
  }
  // The table is replaced only once the one before it is safe.
  const bool hadSettings = files.Exists(kSettingsFileName);
  if (hadSettings) {
    const std::optional<std::string> old = files.ReadAll(kSettingsFileName);
    if (!old) {
      return Refuse(context, kSettingsFileName + " could not be read: " + files.LastError() +
                                 "; nothing was imported.");
    }
    if (!files.ReplaceWhole(kSettingsBackupFileName, *old)) {
      return Refuse(context, kSettingsBackupFileName + " could not be written: " +
                                 files.LastError() + "; nothing was imported.");
    }
  }
  context.memory = result.memory;
  if (!SaveSettings(files, context.memory, kSettingsFileName)) {
    return Refuse(context, kSettingsFileName + " could not be written: " + files.LastError() +
                               "; nothing was imported.");
  }
  const std::vector<FailedWrite> failures =
      WriteProgrammingSheets(files, context.memory, context.today);
  context.out << "Imported " << csvFile << " into " << kSettingsFileName << ":\n\n"
              << ImportReportText(result) << "\n";
  // The flag was taken before the save, after which the file exists either way. A first import has
  // no backup to mention.
  if (hadSettings) {
    context.out << kSettingsBackupFileName << " keeps the settings from before the import.\n";
  }
  // The channels are already saved here, so a failed sheet changes the status and drops "Done."
  // but does not undo the import.
  const bool failed = ReportFailedWrites(failures, context);
  if (!failed) context.out << "Done.\n";
  context.out << "\n";
  context.out.Flush();
  return failed ? 1 : 0;
}

}  // namespace korvan
