/*
 * Tries the text sheet first and the page second whatever came of the first, so the result holds
 * none, one or two failures.
 */
#include "channels/sheet_files.h"

#include "channels/html_sheet.h"
#include "channels/programming_sheet.h"

namespace korvan {

std::vector<FailedWrite> WriteProgrammingSheets(FileSystem& files, const ChannelMemory& memory,
                                                const WallTime& date) {
  std::vector<FailedWrite> failures;
  if (!WriteProgrammingSheet(files, memory)) {
    // Taken before the page write, while the last error is still this file's.
    failures.push_back({kSheetFileName, files.LastError()});
  }
  if (!WriteHtmlSheet(files, memory, date)) {
    failures.push_back({kHtmlSheetFileName, files.LastError()});
  }
  return failures;
}

}  // namespace korvan
