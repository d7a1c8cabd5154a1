/*
 * Tests the range first, then looks for a switch setting, and returns the frequency decoded from
 * that setting, not the one typed.
 */
#include "channels/channel_frequency.h"

#include "engine/codec.h"

namespace korvan {

ChannelFrequency ChannelFrequencyOf(std::string_view text) {
  if (!IsFrequencyAccepted(NumericValue(text))) return {ChannelVerdict::kOutsideRanges};
  const Encoding encoding = EncodeFrequency(text);
  if (!encoding.IsEncoded()) return {ChannelVerdict::kUnreachable};
  // Going through the text yields the very double that the printed frequency parses to.
  return {ChannelVerdict::kUsable, NumericValue(FrequencyText(DecodeSequence(encoding.setting).Mhz()))};
}

}  // namespace korvan
