/*
 * Fits tags to their fixed width and strips blanks from text.
 */
#include "channels/channel_memory.h"

namespace korvan {

void ChannelSlot::SetTag(std::string_view text) {
  tag.assign(text.substr(0, kTagWidth));
  tag.resize(kTagWidth, ' ');
}

std::string TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  // Text of blanks alone must stop here, as substr would throw at npos.
  if (first == std::string_view::npos) return "";
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace korvan
