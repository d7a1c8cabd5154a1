#include "wincon/console_keys.h"

#include "pc/code_page_437.h"
#include "screen/keys.h"
#include "screen/letter_keys.h"

namespace korvan {
namespace {

using namespace control_state;
using namespace virtual_key;

// The PC names a key held with modifiers after the strongest of them.
enum Modifier { kPlain, kShifted, kWithCtrl, kWithAlt };

// The scan codes the PC reports for the keys of the cursor block, plain,
// with Shift, with Ctrl and with Alt.
struct CursorKeyCodes {
  std::uint16_t virtualKey;
  std::uint8_t codes[4];
};
constexpr CursorKeyCodes kCursorKeys[] = {
    {kHome, {71, 71, 119, 151}},   {kUp, {72, 72, 141, 152}},    {kPrior, {73, 73, 132, 153}},
    {kLeft, {75, 75, 115, 155}},   {kRight, {77, 77, 116, 157}}, {kEnd, {79, 79, 117, 159}},
    {kDown, {80, 80, 145, 154}},   {kNext, {81, 81, 118, 161}},  {kInsert, {82, 82, 146, 162}},
    {kDelete, {83, 83, 147, 163}},
};
// F1 to F10 count up from these; F11 and F12 came later and lie elsewhere.
constexpr std::uint8_t kF1Codes[4] = {59, 84, 94, 104};
constexpr std::uint8_t kF11Codes[4] = {133, 135, 137, 139};
constexpr std::uint8_t kF12Codes[4] = {134, 136, 138, 140};
constexpr std::uint8_t kShiftTab = 15;
constexpr std::uint8_t kCtrlTab = 148;
constexpr std::uint8_t kAlt1 = 120;

Modifier HeldModifier(std::uint32_t state) {
  if (state & (kLeftAlt | kRightAlt)) return kWithAlt;
  if (state & (kLeftCtrl | kRightCtrl)) return kWithCtrl;
  if (state & kShift) return kShifted;
  return kPlain;
}

bool IsCursorBlock(std::uint16_t vk) {
  return (vk >= kPrior && vk <= kDown) || vk == kInsert || vk == kDelete;
}

// The keypad's own keys: its digits, its 5, and its cursor keys, which the
// console tells from the grey ones by the enhanced flag.
bool IsKeypadKey(const ConsoleKeyRecord& record) {
  const std::uint16_t vk = record.virtualKey;
  if ((vk >= kNumpad0 && vk <= kNumpad9) || vk == kClear) return true;
  return IsCursorBlock(vk) && !(record.controlState & kEnhanced);
}

// The scan code of a key the PC reports as character 0 and a scan code.
std::optional<std::uint8_t> ExtendedCode(std::uint16_t vk, Modifier held) {
  if (vk >= kF1 && vk <= kF12) {
    const int n = vk - kF1;
    if (n < 10) return static_cast<std::uint8_t>(kF1Codes[held] + n);
    return n == 10 ? kF11Codes[held] : kF12Codes[held];
  }
  for (const CursorKeyCodes& key : kCursorKeys) {
    if (key.virtualKey == vk) return key.codes[held];
  }
  if (vk == kTab && held == kShifted) return kShiftTab;
  if (vk == kTab && held == kWithCtrl) return kCtrlTab;
  if (held == kWithAlt && vk >= '0' && vk <= '9') {
    const int fromOne = vk == '0' ? 9 : vk - '1';  // the digit row runs 1 to 9, then 0
    return static_cast<std::uint8_t>(kAlt1 + fromOne);
  }
  return std::nullopt;
}

// A typed character as a key: the controls a key types (Ctrl+S, Backspace,
// Enter) as they are, everything else as its code page 437 byte.
std::optional<Key> CharacterKey(char16_t character) {
  if (character == 0) return std::nullopt;
  if (character < 32 || character == 127) return Key::Char(static_cast<std::uint8_t>(character));
  const std::optional<std::uint8_t> pc = UnicodeToCp437(character);
  // The glyphs of the control bytes are never typed as their controls: a
  // pasted "♪" must not act as Enter, nor "‼" as Ctrl+S.
  if (!pc || *pc < 32 || *pc == 127) return std::nullopt;
  return Key::Char(*pc);
}

}  // namespace

std::optional<Key> PcKeyFor(const ConsoleKeyRecord& record) {
  const std::uint16_t vk = record.virtualKey;
  if (!record.keyDown) {
    // A character code typed on the keypad with Alt held arrives with the
    // release of Alt.
    if (vk == kMenu) return CharacterKey(record.character);
    return std::nullopt;
  }
  const std::uint32_t state = record.controlState;
  // AltGr reaches the console as Ctrl and Alt together, with the character
  // it types ("@" on a German keyboard).
  const bool altGr = (state & (kLeftAlt | kRightAlt)) && (state & (kLeftCtrl | kRightCtrl));
  if (altGr && record.character != 0) return CharacterKey(record.character);
  const Modifier held = HeldModifier(state);
  if (held == kWithAlt && IsKeypadKey(record)) return std::nullopt;  // a character code
  if (const std::optional<std::uint8_t> code = ExtendedCode(vk, held)) return Key::Extended(*code);
  if (held == kWithAlt) {
    // The letter comes from the virtual key, which follows the keyboard
    // layout: Alt+X is the key that types X.
    if (vk >= 'A' && vk <= 'Z') return keys::AltLetter(static_cast<char>(vk));
    return std::nullopt;
  }
  const bool ctrl = held == kWithCtrl;
  switch (vk) {
    // Some consoles hand Esc over without its character.
    case kEscape: return keys::kEsc;
    case kReturn: return ctrl ? Key::Char('\n') : keys::kEnter;
    case kBack: return ctrl ? Key::Char('\x7f') : keys::kBackspace;
    default: return CharacterKey(record.character);
  }
}

}  // namespace korvan
