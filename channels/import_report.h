// What an import prints: the channels it filled, then the rows it left out.
#pragma once

#include <string>

#include "channels/csv_import.h"

namespace korvan {

// A table of channel, frequency, tag (UTF-8) and notes, one line each, then
// "Rows not imported:", each such row the result kept with its line number
// and reason, and how many more there were. Every line is one line of the
// terminal (fields are shown with their control characters escaped) and ends
// with LF.
std::string ImportReportText(const ImportResult& result);

}  // namespace korvan
