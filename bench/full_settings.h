// A "KORVAN.INI" with all 16 channels programmed, across the three bands and
// their edges, each with a tag of the full 50 characters.
#pragma once

#include <string>

namespace korvan {

std::string FullSettingsFile();

}  // namespace korvan
