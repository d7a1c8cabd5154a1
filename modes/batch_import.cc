/*
 * Turns a CSV list into a new channel table and replaces the settings, their backup and both
 * sheets together. The list is opened twice, once to tell its encoding and once to read the rows;
 * the new texts are then built in memory and handed to ReplaceTogether. Whatever goes wrong ends
 * in Refuse, with one line on the error stream and status 1. The context's table changes only
 * after the files have been replaced.
 */
#include "modes/batch_import.h"

#include "channels/chirp_csv.h"
#include "channels/csv_encoding.h"
#include "channels/csv_import.h"
#include "channels/html_sheet.h"
#include "channels/import_report.h"
#include "channels/programming_sheet.h"
#include "channels/settings_file.h"
#include "files/replace_together.h"
#include "pc/terminal_text.h"

namespace korvan {
namespace {

// Flushes first because the note about Windows-1252 may already be waiting on the output stream,
// and it has to come before the error. Answers the exit status, so callers return it directly.
int Refuse(BatchContext& context, const std::string& message) {
  context.out.Flush();
  context.err << message << "\n";
  return 1;
}

// "A", "A and B", "A, B and C".
std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  }
  return text;
}

// If the rename of the second of four files fails, the line says that the first was replaced and
// the other three were not. With nothing replaced yet, the import counts as not having happened.
std::string FailureLine(const ReplacedTogether& outcome) {
  const bool written = outcome.failedAt == ReplacedTogether::Step::kRename;
  const std::string what = outcome.failedFile + (written ? " could not be put in place: "
                                                         : " could not be written: ") +
                           outcome.reason;
  if (outcome.replaced.empty()) return what + "; nothing was imported.";
  const auto were = [](const std::vector<std::string>& names) {
    return Listed(names) + (names.size() == 1 ? " was" : " were");
  };
  return what + "; " + were(outcome.replaced) + " replaced, " + were(outcome.notReplaced) +
         " not.";
}

}  // namespace

int RunImport(BatchContext& context, const std::string& csvFile) {
  FileSystem& files = context.files;
  // The name as it was typed may hold anything: it is shown written out.
  const std::string shownName = TerminalSafe(csvFile);
  const auto unreadable = [&](const std::string& reason) {
    return Refuse(context, shownName + " could not be read: " + reason);
  };
  // The encoding is told from the whole list, which is then read again in it.
  FileResult<std::unique_ptr<InputFile>> input = files.Open(csvFile);
  if (!input) return unreadable(input.Reason());
  const FileResult<ListEncoding> encoding = ListEncodingOf(**input);
  if (!encoding) return unreadable(encoding.Reason());
  // Telling the encoding has used up the first stream, so the rows need a fresh one.
  input = files.Open(csvFile);
  if (!input) return unreadable(input.Reason());
  if (*encoding == ListEncoding::kWindows1252) {
    context.out << shownName << " is not UTF-8: read as Windows-1252\n";
  }
  Utf8Input text(**input, *encoding);
  ChirpListReader rows(text);
  const ImportResult result = ImportChannels(rows);
  // Rows are read inside ImportChannels, so a read error shows only now. It is asked first: a list
  // that broke off halfway may still have given some channels and would pass for a short one.
  if (rows.Failed()) return unreadable(rows.FailureReason());
  if (rows.HeaderTooLong()) {
    return Refuse(context, shownName + " has a header longer than " +
                               std::to_string(ChirpListReader::kHeaderBytes) +
                               " bytes, which no channel list needs: nothing was imported.");
  }
  if (!rows.HasColumns()) {
    return Refuse(context, shownName + " has no header naming the columns Location and Frequency.");
  }
  if (result.imported.empty()) {
    return Refuse(context, shownName + " holds no row that can be imported.");
  }
  // Every new file is made before any is written, and the backup is put in
  // place first, so that the table is replaced only once the one before it
  // is safe.
  std::vector<NewFile> newFiles;
  // Asked before the replacement, which creates the settings file and would make the answer true
  // every time.
  const bool hadSettings = files.Exists(kSettingsFileName);
  if (hadSettings) {
    FileResult<std::string> old = files.ReadAll(kSettingsFileName);
    if (!old) {
      return Refuse(context, kSettingsFileName + " could not be read: " + old.Reason() +
                                 "; nothing was imported.");
    }
    newFiles.push_back({kSettingsBackupFileName, std::move(*old)});
  }
  newFiles.push_back({kSettingsFileName, SettingsFileText(result.memory)});
  newFiles.push_back({kSheetFileName, ProgrammingSheetText(result.memory)});
  newFiles.push_back({kHtmlSheetFileName, HtmlSheetText(result.memory, context.today)});
  const ReplacedTogether outcome = ReplaceTogether(files, newFiles);
  if (outcome.failedAt != ReplacedTogether::Step::kDone) {
    return Refuse(context, FailureLine(outcome));
  }
  // Reached only when all files are in place, so a refused import leaves the caller's table alone.
  context.memory = result.memory;
  context.out << "Imported " << shownName << " into " << kSettingsFileName << ":\n\n"
              << ImportReportText(result) << "\n";
  if (hadSettings) {
    context.out << kSettingsBackupFileName << " keeps the settings from before the import.\n";
  }
  context.out << "Done.\n\n";
  context.out.Flush();
  return 0;
}

}  // namespace korvan
