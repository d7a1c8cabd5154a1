// The PC scan codes of the letter keys: with Alt held, a letter key is
// reported as character 0 and the scan code of where the key sits on the PC
// keyboard, whatever the keyboard that sends it.
#pragma once

#include <cstdint>

#include "screen/keys.h"

namespace korvan::keys {

// Alt with `letter`, a to z in either case.
constexpr Key AltLetter(char letter) {
  constexpr std::uint8_t kLetterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                 36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                 31, 20, 22, 47, 17, 45, 21, 44};
  return Key::Extended(kLetterScanCodes[(letter | 0x20) - 'a']);
}

}  // namespace korvan::keys
