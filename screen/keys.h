// A key as the PC keyboard reports it: the character it types, or character
// 0 and the scan code of an extended key (F1, the arrows, ALT+letter).
#pragma once

#include <cstdint>

namespace korvan {

struct Key {
  std::uint8_t ch = 0;    // the code page 437 character; 0 for an extended key
  std::uint8_t scan = 0;  // the scan code of an extended key; 0 otherwise

  static constexpr Key Char(std::uint8_t c) { return {c, 0}; }
  static constexpr Key Extended(std::uint8_t scanCode) { return {0, scanCode}; }
  constexpr bool IsExtended() const { return ch == 0; }
  constexpr bool operator==(const Key&) const = default;
};

namespace keys {

inline constexpr Key kBackspace = Key::Char('\x08');
inline constexpr Key kEnter = Key::Char('\r');
inline constexpr Key kEsc = Key::Char('\x1b');
inline constexpr Key kCtrlP = Key::Char('\x10');
inline constexpr Key kCtrlS = Key::Char('\x13');
inline constexpr Key kSpace = Key::Char(' ');

inline constexpr Key kF1 = Key::Extended(59);
inline constexpr Key kF2 = Key::Extended(60);
inline constexpr Key kShiftF1 = Key::Extended(84);
inline constexpr Key kHome = Key::Extended(71);
inline constexpr Key kUp = Key::Extended(72);
inline constexpr Key kPgUp = Key::Extended(73);
inline constexpr Key kLeft = Key::Extended(75);
inline constexpr Key kRight = Key::Extended(77);
inline constexpr Key kEnd = Key::Extended(79);
inline constexpr Key kDown = Key::Extended(80);
inline constexpr Key kPgDn = Key::Extended(81);
inline constexpr Key kIns = Key::Extended(82);
inline constexpr Key kDel = Key::Extended(83);
inline constexpr Key kAltR = Key::Extended(19);
inline constexpr Key kAltL = Key::Extended(38);
inline constexpr Key kAltX = Key::Extended(45);

// F1 opens the help; F2 and SHIFT+F1 too, for the terminals that keep F1
// for their own help (xfce4-terminal) and leave those two to the program.
constexpr bool IsHelpKey(Key key) { return key == kF1 || key == kF2 || key == kShiftF1; }

}  // namespace keys
}  // namespace korvan
