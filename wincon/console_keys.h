// The PC key that a key record of the Windows console stands for. The
// console reports every key with its virtual key, its scan code, the
// character it types and the state of the modifier keys, so the PC's key
// codes follow from the record alone: there is nothing to wait for.
#pragma once

#include <cstdint>
#include <optional>

#include "screen/keys.h"

namespace korvan {

// What ReadConsoleInputW says about one key, as plain values, so that the
// mapping runs and is tested on any system.
struct ConsoleKeyRecord {
  bool keyDown = true;
  std::uint16_t virtualKey = 0;
  std::uint16_t scanCode = 0;
  char16_t character = 0;  // UTF-16; 0 when the key types none
  std::uint32_t controlState = 0;
};

// The console's bits of ConsoleKeyRecord::controlState.
namespace control_state {
constexpr std::uint32_t kRightAlt = 0x0001;
constexpr std::uint32_t kLeftAlt = 0x0002;
constexpr std::uint32_t kRightCtrl = 0x0004;
constexpr std::uint32_t kLeftCtrl = 0x0008;
constexpr std::uint32_t kShift = 0x0010;
constexpr std::uint32_t kNumLock = 0x0020;
// The grey cursor keys, Insert and Delete, rather than those of the keypad.
constexpr std::uint32_t kEnhanced = 0x0100;
}  // namespace control_state

// The console's virtual keys that the mapping reads. Letters and digits are
// their ASCII capitals and digits.
namespace virtual_key {
constexpr std::uint16_t kBack = 0x08;
constexpr std::uint16_t kTab = 0x09;
constexpr std::uint16_t kClear = 0x0C;  // keypad 5 without Num Lock
constexpr std::uint16_t kReturn = 0x0D;
constexpr std::uint16_t kMenu = 0x12;  // Alt
constexpr std::uint16_t kEscape = 0x1B;
constexpr std::uint16_t kPrior = 0x21;  // Page Up
constexpr std::uint16_t kNext = 0x22;   // Page Down
constexpr std::uint16_t kEnd = 0x23;
constexpr std::uint16_t kHome = 0x24;
constexpr std::uint16_t kLeft = 0x25;
constexpr std::uint16_t kUp = 0x26;
constexpr std::uint16_t kRight = 0x27;
constexpr std::uint16_t kDown = 0x28;
constexpr std::uint16_t kInsert = 0x2D;
constexpr std::uint16_t kDelete = 0x2E;
constexpr std::uint16_t kNumpad0 = 0x60;
constexpr std::uint16_t kNumpad9 = 0x69;
constexpr std::uint16_t kF1 = 0x70;
constexpr std::uint16_t kF12 = 0x7B;
constexpr std::uint16_t kPacket = 0xE7;  // a character typed or pasted without a key
}  // namespace virtual_key

// The PC key of a record, or nothing for records that are no key of the PC:
// key releases, the modifier keys alone, characters outside code page 437,
// and the keypad while Alt types a character code.
std::optional<Key> PcKeyFor(const ConsoleKeyRecord& record);

}  // namespace korvan
