#include "engine/codec.h"

#include <cmath>
#include <limits>

namespace korvan {
namespace {

constexpr int kCodeBits = 13;

SwitchSequence CodeBits(std::int64_t code) {
  SwitchSequence bits;
  for (int bit = kCodeBits - 1; bit >= 0; --bit) bits += ((code >> bit) & 1) ? '1' : '0';
  return bits;
}

}  // namespace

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

SwitchSequence EncodeFrequency(std::string_view text) {
  // The band comes from the whole MHz, the text before the first point (none
  // at all when the text starts with it, which reads as 0).
  const std::string_view whole = text.substr(0, text.find('.'));
  const Band* band = BandForWholeMhz(NumericValue(whole));
  if (band == nullptr) return SwitchSequence(kCodeBits, '0');
  const std::int64_t code = ChannelCodeOf(*band, NumericValue(text));
  if (code < 0 || code > kMaxChannelCode) return "";
  return CodeBits(code) + band->switch14 + band->switch15;
}

double DecodeSequence(std::string_view sequence) {
  if (sequence.size() < 2) return 0;
  const Band* band = BandForSwitches(sequence[sequence.size() - 2], sequence.back());
  if (band == nullptr) return 0;
  int code = 0;
  for (std::size_t i = 0; i < sequence.size() && i < kCodeBits; ++i) {
    if (sequence[i] == '1') code += 1 << (kCodeBits - 1 - i);
  }
  return static_cast<double>(band->base - code) / band->stepsPerMhz;
}

bool IsFrequencyAccepted(double frequency) {
  for (const Band& band : BandPlan()) {
    if (frequency >= band.bottom && frequency <= band.top) return true;
  }
  return false;
}

}  // namespace korvan
