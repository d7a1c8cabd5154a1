// What an import prints: the channels it filled, then the rows it left out.
#pragma once

#include <string>

#include "channels/csv_import.h"

namespace korvan {

// A table of channel, frequency, tag (UTF-8) and notes, one line each, then
// "Rows not imported:" and each such row's line number and reason. Lines end
// with LF, for the terminal.
std::string ImportReportText(const ImportResult& result);

}  // namespace korvan
