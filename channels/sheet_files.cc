/*
 * Runs the text writer, then the HTML writer, and pairs each failed status with its file name and
 * reason for the caller.
 */
#include "channels/sheet_files.h"

#include "channels/html_sheet.h"
#include "channels/programming_sheet.h"

namespace korvan {

std::vector<FileFailure> WriteProgrammingSheets(FileSystem& files, const ChannelMemory& memory,
                                                const WallTime& date) {
  std::vector<FileFailure> failures;
  const FileStatus text = WriteProgrammingSheet(files, memory);
  if (!text) failures.push_back({kSheetFileName, text.Reason()});
  const FileStatus drawn = WriteHtmlSheet(files, memory, date);
  if (!drawn) failures.push_back({kHtmlSheetFileName, drawn.Reason()});
  // Empty means both sheets were written; two entries mean neither was.
  return failures;
}

}  // namespace korvan
