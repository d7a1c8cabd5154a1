#include "panel/batch_mode.h"

#include "channels/programming_sheet.h"
#include "channels/settings_file.h"

namespace korvan {

bool IsBatchModeRequested(std::string_view commandTail) {
  return commandTail.find("/COMPILE") != std::string_view::npos;
}

int RunBatchMode(FileSystem& files, ChannelMemory& memory, std::ostream& out, std::ostream& err) {
  int status = 0;
  if (files.Exists(kSettingsFileName)) {
    out << "Compiling " << kSheetFileName << " from " << kSettingsFileName << "...\n";
    LoadSettings(files, memory, kSettingsFileName);
    if (WriteProgrammingSheet(files, memory)) {
      out << "Done.\n";
    } else {
      // "Done." would claim a sheet that is not there. The lines keep their
      // order when both streams go to one place.
      out.flush();
      err << kSheetFileName << " could not be written: " << files.LastError() << "\n";
      status = 1;
    }
  } else {
    out << kSettingsFileName << " does not exist!\n";
  }
  out << "\n";
  out.flush();
  return status;
}

}  // namespace korvan
