// What the PC keyboard gives for a key with Shift, Ctrl or Alt held: the key
// text its BIOS hands a program, or nothing where the PC has no code for the
// combination (Ctrl+Alt, Ctrl with most punctuation, Alt with an accented
// letter), so that such a key is dropped rather than taken for another.
#pragma once

#include <cstdint>
#include <optional>

#include "screen/keys.h"

namespace korvan {

struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;

  // From the number terminals report with a key: 1 plus Shift 1, Alt 2, Ctrl
  // 4, and the lock keys 64 and 128, which the PC's key codes do not show.
  // Nothing when it holds a modifier the PC has not (Super, Hyper, Meta).
  static std::optional<Modifiers> FromReport(int value);
  constexpr bool operator==(const Modifiers&) const = default;
};

// The keys that type no character, as the PC has them.
enum class PcKey {
  kEsc, kEnter, kTab, kBackspace,
  kHome, kUp, kPgUp, kLeft, kRight, kEnd, kDown, kPgDn, kIns, kDel,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
};

// F1 to F12 for n = 1 to 12.
constexpr PcKey FunctionKey(int n) {
  return static_cast<PcKey>(static_cast<int>(PcKey::kF1) + n - 1);
}

std::optional<Key> PcKeyFor(PcKey key, Modifiers modifiers);
// A key that types the Unicode character `codePoint` when pressed alone.
std::optional<Key> PcKeyForCharacter(char32_t codePoint, Modifiers modifiers);
// A key reported by its code, as the keyboard protocol's CSI code ; mods u and
// modifyOtherKeys' CSI 27 ; mods ; code ~ report it: a Unicode character, the
// control codes of Esc, Enter, Tab and Backspace, or the protocol's codes of
// the keypad.
std::optional<Key> PcKeyForCode(int code, Modifiers modifiers);

}  // namespace korvan
