// Each of KORVAN's figures beside the floor it is set against, and the ratio
// of the two, as one table at the end of a benchmark run.
#pragma once

#include <map>
#include <ostream>
#include <string>

#include "bench/result_collector.h"

namespace korvan {

// A Markdown table, ready for the README; figures the run did not measure
// (filtered out, or failed) show as "not run".
void PrintSideBySide(std::ostream& out, const std::map<std::string, Measured>& results);

}  // namespace korvan
