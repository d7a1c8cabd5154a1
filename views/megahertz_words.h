// A frequency as it is said and read beside the screen: the "###.####"
// picture without the blanks that align it in a column, and its unit.
#pragma once

#include <string>

namespace korvan {

// "146.5200 MHz", "51.7000 MHz".
std::string MegahertzWords(double frequency);

}  // namespace korvan
