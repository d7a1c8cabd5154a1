#include "term/pc_keys.h"

#include <array>
#include <string_view>

#include "pc/code_page_437.h"
#include "screen/letter_keys.h"

namespace korvan {
namespace {

constexpr int kReportShift = 1, kReportAlt = 2, kReportCtrl = 4;
constexpr int kReportLocks = 64 | 128;  // Caps Lock and Num Lock

struct Codes {
  std::optional<Key> plain, shift, ctrl, alt;
};

constexpr Key Ext(int scan) { return Key::Extended(static_cast<std::uint8_t>(scan)); }
constexpr Key Ch(int c) { return Key::Char(static_cast<std::uint8_t>(c)); }

// In the order of PcKey.
constexpr std::array<Codes, 26> kNamedCodes = {{
    {Ch(27), Ch(27), Ch(27), Ext(1)},       // Esc
    {Ch(13), Ch(13), Ch(10), Ext(28)},      // Enter
    {Ch(9), Ext(15), Ext(148), Ext(165)},   // Tab
    {Ch(8), Ch(8), Ch(127), Ext(14)},       // Backspace
    {Ext(71), Ext(71), Ext(119), Ext(151)}, // Home
    {Ext(72), Ext(72), Ext(141), Ext(152)}, // Up
    {Ext(73), Ext(73), Ext(132), Ext(153)}, // PgUp
    {Ext(75), Ext(75), Ext(115), Ext(155)}, // Left
    {Ext(77), Ext(77), Ext(116), Ext(157)}, // Right
    {Ext(79), Ext(79), Ext(117), Ext(159)}, // End
    {Ext(80), Ext(80), Ext(145), Ext(160)}, // Down
    {Ext(81), Ext(81), Ext(118), Ext(161)}, // PgDn
    {Ext(82), Ext(82), Ext(146), Ext(162)}, // Ins
    {Ext(83), Ext(83), Ext(147), Ext(163)}, // Del
    {Ext(59), Ext(84), Ext(94), Ext(104)},  // F1 to F10: four rows of ten
    {Ext(60), Ext(85), Ext(95), Ext(105)},
    {Ext(61), Ext(86), Ext(96), Ext(106)},
    {Ext(62), Ext(87), Ext(97), Ext(107)},
    {Ext(63), Ext(88), Ext(98), Ext(108)},
    {Ext(64), Ext(89), Ext(99), Ext(109)},
    {Ext(65), Ext(90), Ext(100), Ext(110)},
    {Ext(66), Ext(91), Ext(101), Ext(111)},
    {Ext(67), Ext(92), Ext(102), Ext(112)},
    {Ext(68), Ext(93), Ext(103), Ext(113)},
    {Ext(133), Ext(135), Ext(137), Ext(139)},  // F11
    {Ext(134), Ext(136), Ext(138), Ext(140)},  // F12
}};

struct CharacterCode {
  char32_t character;
  Key key;
};

// Alt with the keys of the main block that are no letters.
constexpr CharacterCode kAltCodes[] = {
    {'1', Ext(120)}, {'2', Ext(121)}, {'3', Ext(122)}, {'4', Ext(123)}, {'5', Ext(124)},
    {'6', Ext(125)}, {'7', Ext(126)}, {'8', Ext(127)}, {'9', Ext(128)}, {'0', Ext(129)},
    {'-', Ext(130)}, {'=', Ext(131)}, {'[', Ext(26)},  {']', Ext(27)},  {';', Ext(39)},
    {'\'', Ext(40)}, {'`', Ext(41)},  {'\\', Ext(43)}, {',', Ext(51)},  {'.', Ext(52)},
    {'/', Ext(53)},  {' ', Ch(' ')}};

// Ctrl with the few keys besides the letters that have a control code.
constexpr CharacterCode kCtrlCodes[] = {
    {'[', Ch(27)}, {'\\', Ch(28)}, {']', Ch(29)}, {'6', Ch(30)},  {'^', Ch(30)},
    {'-', Ch(31)}, {'_', Ch(31)},  {'2', Ext(3)}, {'@', Ext(3)}, {' ', Ch(' ')}};

template <std::size_t N>
std::optional<Key> Lookup(const CharacterCode (&codes)[N], char32_t character) {
  for (const CharacterCode& code : codes) {
    if (code.character == character) return code.key;
  }
  return std::nullopt;
}

bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The keypad's keys in the progressive keyboard protocol: private-use code
// points from 57399 (keypad 0) to 57426 (keypad Del).
constexpr int kKeypadZero = 57399;
constexpr int kKeypadEnter = 57414;
constexpr std::string_view kKeypadCharacters = "0123456789./*-+";  // 57399 to 57413
constexpr int kKeypadEqual = 57415, kKeypadComma = 57416;
constexpr int kKeypadLeft = 57417;
constexpr PcKey kKeypadMotion[] = {PcKey::kLeft, PcKey::kRight, PcKey::kUp,  PcKey::kDown,
                                   PcKey::kPgUp, PcKey::kPgDn,  PcKey::kHome, PcKey::kEnd,
                                   PcKey::kIns,  PcKey::kDel};  // 57417 to 57426
// The protocol's other keys without a character (media keys, F13 and up).
constexpr int kPrivateUseFirst = 0xE000, kPrivateUseLast = 0xF8FF;

std::optional<Key> KeypadKey(int code, Modifiers modifiers) {
  if (code == kKeypadEnter) return PcKeyFor(PcKey::kEnter, modifiers);
  const int motion = code - kKeypadLeft;
  if (motion >= 0 && motion < static_cast<int>(std::size(kKeypadMotion))) {
    return PcKeyFor(kKeypadMotion[motion], modifiers);
  }
  // With Alt the PC's keypad digits enter a character code, which no
  // terminal hands on; with Ctrl they give nothing.
  if (modifiers.alt || modifiers.ctrl) return std::nullopt;
  const int index = code - kKeypadZero;
  if (index >= 0 && index < static_cast<int>(kKeypadCharacters.size())) {
    return Key::Char(static_cast<std::uint8_t>(kKeypadCharacters[index]));
  }
  if (code == kKeypadEqual) return Key::Char('=');
  if (code == kKeypadComma) return Key::Char(',');
  return std::nullopt;
}

}  // namespace

std::optional<Modifiers> Modifiers::FromReport(int value) {
  const int bits = (value < 1 ? 1 : value) - 1;
  if ((bits & ~(kReportShift | kReportAlt | kReportCtrl | kReportLocks)) != 0) return std::nullopt;
  return Modifiers{(bits & kReportShift) != 0, (bits & kReportAlt) != 0,
                   (bits & kReportCtrl) != 0};
}

std::optional<Key> PcKeyFor(PcKey key, Modifiers modifiers) {
  const Codes& codes = kNamedCodes[static_cast<std::size_t>(key)];
  if (modifiers.ctrl && modifiers.alt) return std::nullopt;
  if (modifiers.alt) return codes.alt;
  if (modifiers.ctrl) return codes.ctrl;
  if (modifiers.shift) return codes.shift;
  return codes.plain;
}

std::optional<Key> PcKeyForCharacter(char32_t codePoint, Modifiers modifiers) {
  if (modifiers.ctrl && modifiers.alt) return std::nullopt;
  if (IsAsciiLetter(codePoint)) {
    const auto lower = static_cast<std::uint8_t>(codePoint | 0x20);
    if (modifiers.alt) return keys::AltLetter(static_cast<char>(lower));
    if (modifiers.ctrl) return Ch(lower & 0x1F);
    return Ch(modifiers.shift ? lower - 0x20 : static_cast<int>(codePoint));
  }
  if (modifiers.alt) return Lookup(kAltCodes, codePoint);
  if (modifiers.ctrl) return Lookup(kCtrlCodes, codePoint);
  if (codePoint >= 0x20 && codePoint < 0x7F) return Ch(static_cast<int>(codePoint));
  const std::optional<std::uint8_t> pc = UnicodeToCp437(codePoint);
  // The glyphs of the control bytes are never typed as their controls: a
  // typed or pasted "♪" must not act as Enter, nor "‼" as Ctrl+S.
  if (pc && *pc >= 32 && *pc != 127) return Key::Char(*pc);
  return std::nullopt;
}

std::optional<Key> PcKeyForCode(int code, Modifiers modifiers) {
  switch (code) {
    case 27: return PcKeyFor(PcKey::kEsc, modifiers);
    case 13: return PcKeyFor(PcKey::kEnter, modifiers);
    case 9: return PcKeyFor(PcKey::kTab, modifiers);
    case 8: case 127: return PcKeyFor(PcKey::kBackspace, modifiers);
    default: break;
  }
  if (code >= kKeypadZero && code < kKeypadLeft + static_cast<int>(std::size(kKeypadMotion))) {
    return KeypadKey(code, modifiers);
  }
  if (code < 0x20 || (code >= kPrivateUseFirst && code <= kPrivateUseLast) || code > 0x10FFFF) {
    return std::nullopt;
  }
  return PcKeyForCharacter(static_cast<char32_t>(code), modifiers);
}

}  // namespace korvan
