#include "engine/codec.h"

#include <cmath>
#include <limits>

namespace korvan {

std::int64_t ChannelCodeOf(const Band& band, double frequency) {
  // Beyond 2^40 MHz no rounding question is left: the code is hopelessly out
  // of range. Below 2^-40 MHz the product stays far under the half step.
  if (!(std::fabs(frequency) < 0x1p40)) {
    return frequency > 0 ? std::numeric_limits<std::int64_t>::min()
                         : std::numeric_limits<std::int64_t>::max();
  }
  if (std::fabs(frequency) < 0x1p-40) return band.base;
  // frequency = mantissa / 2^shift exactly, with a 53-bit integer mantissa.
  int exponent = 0;
  const double fraction = std::frexp(frequency, &exponent);
  const auto mantissa = static_cast<std::int64_t>(std::ldexp(fraction, 53));
  const int shift = 53 - exponent;  // 13 .. 92 within the limits above
  // (Base + 1/2 - steps x frequency) x 2^(shift + 1), held as an exact integer.
  const __int128 scaled = (static_cast<__int128>(2 * band.base + 1) << shift) -
                          static_cast<__int128>(2 * band.stepsPerMhz) * mantissa;
  const __int128 unit = static_cast<__int128>(1) << (shift + 1);
  return static_cast<std::int64_t>(scaled / unit);  // integer division truncates toward zero
}

Encoding EncodeFrequency(std::string_view text) {
  // The band comes from the whole MHz, the text before the first point (none
  // at all when the text starts with it, which reads as 0).
  const std::string_view whole = text.substr(0, text.find('.'));
  const Band* band = BandForWholeMhz(NumericValue(whole));
  if (band == nullptr) return Encoding::OutsideEveryBand();
  const std::int64_t code = ChannelCodeOf(*band, NumericValue(text));
  if (code < 0 || code > kMaxChannelCode) return Encoding::CannotEncode();
  return Encoding::Encoded(SwitchSetting(static_cast<int>(code), *band));
}

Frequency DecodeSequence(const SwitchSetting& setting) {
  const Band* band = setting.SelectedBand();
  if (band == nullptr) return {};
  return static_cast<double>(band->base - setting.ChannelCode()) / band->stepsPerMhz;
}

bool IsFrequencyAccepted(double frequency) {
  for (const Band& band : BandPlan()) {
    if (frequency >= band.bottom && frequency <= band.top) return true;
  }
  return false;
}

}  // namespace korvan
