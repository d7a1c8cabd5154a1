/*
 * Checks a table of console key records against the PC keys they must become. A row pairs one
 * record, built by Down for a press, with the expected key or with kNothing, and a single test
 * hands the records to PcKeyFor one at a time. PrintTo makes a failed comparison readable; it has
 * to stay in Key's namespace, outside the unnamed one, because GoogleTest finds it by
 * argument-dependent lookup. It prints numbers, so Key::Char('a') shows as "character 97".
 */
#include "wincon/console_keys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "screen/keys.h"

namespace korvan {

// Failures name keys as the PC gives them: a character, or 0 and a scan code.
void PrintTo(const Key& key, std::ostream* out) {
  *out << (key.IsExtended() ? "0/" + std::to_string(key.scan)
                            : "character " + std::to_string(key.ch));
}

namespace {

using namespace control_state;
using namespace virtual_key;

struct KeyCase {
  const char* name;
  ConsoleKeyRecord record;
  // Empty where the record must give no key; a plain Key in a row converts to a filled optional.
  std::optional<Key> key;
};

// The first two parameters are both 16-bit numbers, so swapping them compiles: F1 is kF1 first,
// then scan code 59. With state left out, no modifier, lock or enhanced bit is set. Releases can't
// come from here; their rows spell out the record with false in front.
ConsoleKeyRecord Down(std::uint16_t vk, std::uint16_t scan, char16_t character,
                      std::uint32_t state = 0) {
  return {true, vk, scan, character, state};
}

// Right Alt alone with X must give Alt+X, but with left Ctrl added the key types its character: Q
// carrying '@' must give '@', neither an Alt nor a Ctrl key. The mapping has to tell the pair from
// either modifier alone.
constexpr std::uint32_t kAltGr = kRightAlt | kLeftCtrl;
// An empty optional, which is not the same as a Key holding character 0. The table below copies
// it, so it must stay defined above kCases.
const std::optional<Key> kNothing;

// Records as the console reports them for the keys of a PC keyboard.
const KeyCase kCases[] = {
    {"F1", Down(kF1, 59, 0), keys::kF1},
    {"Shift+F1", Down(kF1, 59, 0, kShift), Key::Extended(84)},
    {"Ctrl+F1", Down(kF1, 59, 0, kLeftCtrl), Key::Extended(94)},
    {"Alt+F1", Down(kF1, 59, 0, kLeftAlt), Key::Extended(104)},
    {"F10", Down(kF1 + 9, 68, 0), Key::Extended(68)},
    {"F11", Down(kF1 + 10, 87, 0), Key::Extended(133)},
    {"Alt+F12", Down(kF12, 88, 0, kLeftAlt), Key::Extended(140)},

    {"Alt+R", Down('R', 19, u'r', kLeftAlt), keys::kAltR},
    {"Alt+L", Down('L', 38, u'l', kLeftAlt), keys::kAltL},
    {"Alt+X", Down('X', 45, u'x', kLeftAlt), keys::kAltX},
    {"right Alt+X", Down('X', 45, u'x', kRightAlt), keys::kAltX},
    {"Alt+Shift+R", Down('R', 19, u'R', kLeftAlt | kShift), keys::kAltR},
    {"Alt+X where a Dvorak layout puts X", Down('X', 48, u'x', kLeftAlt), keys::kAltX},
    {"Alt+1", Down('1', 2, u'1', kLeftAlt), Key::Extended(120)},
    {"Alt+0", Down('0', 11, u'0', kLeftAlt), Key::Extended(129)},
    {"Alt+? has no PC code", Down(0xBF, 53, u'?', kLeftAlt | kShift), kNothing},
    {"Alt alone", Down(kMenu, 56, 0, kLeftAlt), kNothing},

    {"Ctrl+S", Down('S', 31, 19, kLeftCtrl), keys::kCtrlS},
    {"Ctrl+P", Down('P', 25, 16, kRightCtrl), keys::kCtrlP},
    {"Ctrl+C, when the console hands it over", Down('C', 46, 3, kLeftCtrl), Key::Char(3)},

    {"Ins", Down(kInsert, 82, 0, kEnhanced), keys::kIns},
    {"keypad Ins without Num Lock", Down(kInsert, 82, 0), keys::kIns},
    {"Del", Down(kDelete, 83, 0, kEnhanced), keys::kDel},
    {"Home", Down(kHome, 71, 0, kEnhanced), keys::kHome},
    {"End", Down(kEnd, 79, 0, kEnhanced), keys::kEnd},
    {"keypad End without Num Lock", Down(kEnd, 79, 0), keys::kEnd},
    {"Shift+keypad Home with Num Lock", Down(kHome, 71, 0, kShift | kNumLock), keys::kHome},
    {"Left", Down(kLeft, 75, 0, kEnhanced), keys::kLeft},
    {"Right", Down(kRight, 77, 0, kEnhanced), keys::kRight},
    {"Ctrl+Home", Down(kHome, 71, 0, kLeftCtrl | kEnhanced), Key::Extended(119)},
    {"Ctrl+Left", Down(kLeft, 75, 0, kLeftCtrl | kEnhanced), Key::Extended(115)},
    {"grey Alt+End", Down(kEnd, 79, 0, kLeftAlt | kEnhanced), Key::Extended(159)},
    {"Page Down", Down(kNext, 81, 0, kEnhanced), keys::kPgDn},

    {"keypad 7 with Num Lock", Down(kNumpad0 + 7, 71, u'7', kNumLock), Key::Char('7')},
    {"keypad point with Num Lock", Down(0x6E, 83, u'.', kNumLock), Key::Char('.')},
    {"keypad Enter", Down(kReturn, 28, u'\r', kEnhanced), keys::kEnter},
    {"keypad 5 without Num Lock", Down(kClear, 76, 0), kNothing},
    {"keypad End while Alt types a code", Down(kEnd, 79, 0, kLeftAlt), kNothing},
    {"keypad 4 while Alt types a code", Down(kNumpad0 + 4, 75, 0, kLeftAlt | kNumLock), kNothing},
    {"Alt let go after 1 4 6 on the keypad", {false, kMenu, 56, u'\u00C6', 0}, Key::Char(0x92)},

    {"Esc", Down(kEscape, 1, 27), keys::kEsc},
    {"Esc without its character", Down(kEscape, 1, 0), keys::kEsc},
    {"Enter", Down(kReturn, 28, u'\r'), keys::kEnter},
    {"Ctrl+Enter", Down(kReturn, 28, u'\n', kLeftCtrl), Key::Char('\n')},
    {"Backspace", Down(kBack, 14, 8), keys::kBackspace},
    {"Ctrl+Backspace", Down(kBack, 14, 127, kLeftCtrl), Key::Char(0x7F)},
    {"Tab", Down(kTab, 15, u'\t'), Key::Char('\t')},
    {"Shift+Tab", Down(kTab, 15, u'\t', kShift), Key::Extended(15)},

    {"a", Down('A', 30, u'a'), Key::Char('a')},
    {"Shift+a", Down('A', 30, u'A', kShift), Key::Char('A')},
    {"digit", Down('1', 2, u'1'), Key::Char('1')},
    {"point", Down(0xBE, 52, u'.'), Key::Char('.')},
    {"question mark", Down(0xBF, 53, u'?', kShift), Key::Char('?')},
    {"e acute", Down(0xDE, 40, u'\u00E9'), Key::Char(0x82)},
    {"AltGr+Q on a German keyboard", Down('Q', 16, u'@', kAltGr), Key::Char('@')},
    {"AltGr+E: no euro sign in the PC character set", Down('E', 18, u'\u20AC', kAltGr), kNothing},
    {"pasted one half", Down(kPacket, 0, u'\u00BD'), Key::Char(0xAB)},
    {"pasted note glyph is not Enter", Down(kPacket, 0, u'\u266A'), kNothing},
    {"half of a pasted emoji", Down(kPacket, 0, 0xD83D), kNothing},

    {"key release", {false, 'A', 30, u'a', 0}, kNothing},
    {"Shift alone", Down(0x10, 42, 0, kShift), kNothing},
    {"a record without key or character", Down(0, 0, 0), kNothing},
};

// Some rows differ in a single detail that decides the result. End with left Alt gives 159 when
// kEnhanced is set and nothing without it, since the keypad is then typing a code. A release gives
// nothing unless it is Alt's and carries a character: U+00C6 becomes 0x92, the 146 typed. The note
// glyph U+266A has number 13 in the PC character set, the same as Enter, so it must give nothing.
TEST(ConsoleKeysTest, RecordsMapToThePcKeys) {
  for (const KeyCase& c : kCases) {
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch. Two empty optionals
    // compare equal, so this covers kNothing as well.
    EXPECT_EQ(PcKeyFor(c.record), c.key) << c.name;
  }
}

}  // namespace
}  // namespace korvan
