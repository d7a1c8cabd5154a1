#include "channels/channel_frequency.h"

#include "engine/codec.h"

namespace korvan {

ChannelFrequency ChannelFrequencyOf(std::string_view text) {
  if (!IsFrequencyAccepted(NumericValue(text))) return {ChannelVerdict::kOutsideRanges};
  const SwitchSequence sequence = EncodeFrequency(text);
  if (sequence.empty()) return {ChannelVerdict::kUnreachable};
  return {ChannelVerdict::kUsable, NumericValue(FrequencyText(DecodeSequence(sequence)))};
}

}  // namespace korvan
