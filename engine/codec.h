// Frequency <-> switch setting and the accept test; the frequency texts come
// along from frequency_text.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/band_plan.h"
#include "engine/frequency.h"
#include "engine/frequency_text.h"
#include "engine/switch_setting.h"

namespace korvan {

// What the encoder makes of a frequency text. Only an encoded frequency has
// a setting. The two failures are different faults of the text: whole MHz
// that name no band, or a band whose 8192 channels do not reach it.
struct Encoding {
  enum class Outcome {
    kEncoded,
    kCannotEncode,      // inside a band's whole-MHz window, but no 13-bit code reaches it
    kOutsideEveryBand,  // the whole MHz lie in no band's window
  };

  static Encoding Encoded(SwitchSetting setting) { return {Outcome::kEncoded, setting}; }
  static Encoding CannotEncode() { return {Outcome::kCannotEncode, {}}; }
  static Encoding OutsideEveryBand() { return {Outcome::kOutsideEveryBand, {}}; }

  bool IsEncoded() const { return outcome == Outcome::kEncoded; }
  bool operator==(const Encoding&) const = default;

  Outcome outcome;
  SwitchSetting setting;  // every switch DOWN unless encoded
};

// The setting that enters the frequency written in `text` (digits with at
// most one point).
Encoding EncodeFrequency(std::string_view text);

// The channel code of `frequency` in `band`: Base - frequency x steps + 1/2,
// truncated toward zero, worked out on the exact value of the double with no
// rounding on the way. Codes outside 0..8191 mean the band cannot reach it.
std::int64_t ChannelCodeOf(const Band& band, double frequency);

// The frequency a setting enters, none when switches 14 and 15 name no band.
Frequency DecodeSequence(const SwitchSetting& setting);

// True inside 10.745-51.7, 143.745-184.7 or 409.6625-512.05 MHz, bounds included.
bool IsFrequencyAccepted(double frequency);

}  // namespace korvan
