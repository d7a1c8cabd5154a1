/*
 * Builds the settings text in memory from a fixed frequency table, the same bytes at each call.
 */
#include "bench/full_settings.h"

namespace korvan {

std::string FullSettingsFile() {
  const char* frequencies[] = {"10.745",  "51.7",   "143.745", "184.7",    "409.6625", "512.05",
                               "30.0025", "146.52", "27.1",    "460.0125", "155.25",   "162.55",
                               "146.0",   "453.3",  "154.43",  "33.18"};
  std::string text = "; sixteen channels\r\n[KORVAN]\r\n";
  for (int channel = 1; channel <= 16; ++channel) {
    // Channel 1 takes frequencies[0] and a tag of B's, channel 16 frequencies[15] and Q's, so no
    // two tags match.
    text += "chan = \"" + std::to_string(channel) + "\" freq = \"" + frequencies[channel - 1] +
            "\" tag = \"" + std::string(50, static_cast<char>('A' + channel)) + "\"\r\n";
  }
  return text;
}

}  // namespace korvan
