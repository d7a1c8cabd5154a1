// Whether a frequency written as text can be stored as a channel, and the
// channel frequency its switches then give: what the settings reader and the
// CSV import both store.
#pragma once

#include <string_view>

namespace korvan {

enum class ChannelVerdict {
  kUsable,
  kOutsideRanges,  // fails the accept test
  kUnreachable,    // accepted, but no switch setting reaches it
};

struct ChannelFrequency {
  ChannelVerdict verdict = ChannelVerdict::kOutsideRanges;
  double frequency = 0;  // MHz, when usable: what the setting stands for
};

// `text` is digits with at most one point.
ChannelFrequency ChannelFrequencyOf(std::string_view text);

}  // namespace korvan
