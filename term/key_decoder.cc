#include "term/key_decoder.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "screen/keys.h"
#include "screen/letter_keys.h"
#include "term/control_sequence.h"
#include "term/pc_keys.h"

namespace korvan {
namespace {

constexpr std::uint8_t kEscByte = 0x1B;
// Long enough for the longest answer to the device attributes query.
constexpr std::size_t kMaxParams = 96;

// The mouse buttons' number in a report: 0 the main button, pressed; the
// bits 4, 8 and 16 are Shift, Meta and Ctrl; anything else is another
// button, a release, a motion or the wheel.
constexpr int kMouseModifierBits = 4 | 8 | 16;

bool IsLetter(std::uint8_t b) { return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'); }

bool HasMarker(const std::string& params) {
  return !params.empty() && params[0] >= 0x3C && params[0] <= 0x3F;
}

// The key of a final letter shared by CSI and SS3: arrows, Home, End, F1-F4
// and, for the lower-case forms, the arrows rxvt sends with Shift or Ctrl.
std::optional<PcKey> CursorKey(char final) {
  switch (final) {
    case 'A': case 'a': return PcKey::kUp;
    case 'B': case 'b': return PcKey::kDown;
    case 'C': case 'c': return PcKey::kRight;
    case 'D': case 'd': return PcKey::kLeft;
    case 'H': return PcKey::kHome;
    case 'F': return PcKey::kEnd;
    case 'P': case 'Q': case 'R': case 'S': return FunctionKey(final - 'P' + 1);
    default: return std::nullopt;
  }
}

// The keys of the VT220 form ESC [ n ~, whose n rxvt and the Linux console
// share; rxvt ends the same numbers with ^, $ or @ when modifiers are held.
std::optional<PcKey> TildeKey(int n) {
  switch (n) {
    case 1: case 7: return PcKey::kHome;
    case 2: return PcKey::kIns;
    case 3: return PcKey::kDel;
    case 4: case 8: return PcKey::kEnd;
    case 5: return PcKey::kPgUp;
    case 6: return PcKey::kPgDn;
    case 11: case 12: case 13: case 14: case 15: return FunctionKey(n - 10);
    case 17: case 18: case 19: case 20: case 21: return FunctionKey(n - 11);
    case 23: case 24: return FunctionKey(n - 12);
    default: return std::nullopt;
  }
}

}  // namespace

void KeyDecoder::Feed(std::uint8_t byte, std::int64_t nowMs) {
  if (state_ != State::kGround && nowMs - lastByteMs_ >= kSettleMs) Settle();
  lastByteMs_ = nowMs;
  switch (state_) {
    case State::kGround: FeedGround(byte); break;
    case State::kEscape: FeedEscape(byte); break;
    case State::kCsi: FeedCsi(byte); break;
    case State::kSs3: FeedSs3(byte); break;
    case State::kLinuxFunction: FeedLinuxFunction(byte); break;
    case State::kUtf8: FeedUtf8(byte); break;
    case State::kMouseX10: FeedMouseX10(byte); break;
    case State::kCommandString: FeedCommandString(byte); break;
  }
}

std::optional<DecodedKey> KeyDecoder::Next(std::int64_t nowMs) {
  if (ready_.empty() && MsUntilSettled(nowMs) == 0) Settle();
  if (ready_.empty()) return std::nullopt;
  DecodedKey key = std::move(ready_.front());
  ready_.pop_front();
  return key;
}

std::optional<TerminalReport> KeyDecoder::NextReport() {
  if (answers_.empty()) return std::nullopt;
  const TerminalReport report = answers_.front();
  answers_.pop_front();
  return report;
}

int KeyDecoder::MsUntilSettled(std::int64_t nowMs) const {
  if (state_ == State::kGround) return -1;
  if (state_ == State::kEscape && reports_ == KeyReports::kModifyOtherKeys) return 0;
  return static_cast<int>(std::max<std::int64_t>(0, lastByteMs_ + kSettleMs - nowMs));
}

void KeyDecoder::FeedGround(std::uint8_t byte) {
  switch (byte) {
    case kEscByte: state_ = State::kEscape; return;
    case 8: case 127: Emit(keys::kBackspace); return;
    case 10: case 13: Emit(keys::kEnter); return;
    case 0: return;  // Ctrl+Space: no PC key text of one character
    default: break;
  }
  if (byte < 0x80) {
    Emit(Key::Char(byte));
  } else if (utf8_) {
    StartUtf8(byte);
  } else if (IsLetter(byte & 0x7F)) {
    Emit(keys::AltLetter(static_cast<char>(byte & 0x7F)));
  }
}

void KeyDecoder::FeedEscape(std::uint8_t byte) {
  state_ = State::kGround;
  params_.clear();
  paramsOverflow_ = false;
  if (byte == '[') {
    state_ = State::kCsi;
  } else if (byte == 'O') {
    state_ = State::kSs3;
  } else if (byte == ']' || byte == 'P') {
    // The answers in strings (the cursor colour, the version); typed, the
    // same bytes settle as keys after the pause.
    state_ = State::kCommandString;
    stringIntroducer_ = static_cast<char>(byte);
    stringEscape_ = false;
  } else {
    EscapeAsKeys(byte);
  }
}

void KeyDecoder::EscapeAsKeys(std::uint8_t byte) {
  if (IsLetter(byte) && !Unambiguous()) {
    Emit(keys::AltLetter(static_cast<char>(byte)));
  } else {
    // Alt goes only with letters, and not at all where the terminal reports
    // Alt by itself. Anything else after an Esc is a fast typist or a paste:
    // the Esc stood alone and the byte is a key of its own (a second Esc may
    // start a sequence).
    Emit(keys::kEsc);
    FeedGround(byte);
  }
}

void KeyDecoder::FeedCommandString(std::uint8_t byte) {
  constexpr std::uint8_t kBell = 7;
  if (stringEscape_) {
    stringEscape_ = false;
    if (byte == '\\') return FinishCommandString();
    state_ = State::kEscape;  // a new sequence; this one is dropped
    return FeedEscape(byte);
  }
  if (byte == kBell) return FinishCommandString();
  if (byte == kEscByte) {
    stringEscape_ = true;
  } else if (params_.size() < kMaxParams) {
    params_ += static_cast<char>(byte);
  } else {
    paramsOverflow_ = true;
  }
}

void KeyDecoder::FinishCommandString() {
  state_ = State::kGround;
  if (paramsOverflow_) return;
  constexpr std::string_view kCursorColor = "12;";
  constexpr std::string_view kVersion = ">|";
  const std::string_view text = params_;
  if (stringIntroducer_ == ']' && text.substr(0, kCursorColor.size()) == kCursorColor) {
    Report({TerminalReport::Kind::kCursorColor, 0, std::string(text.substr(kCursorColor.size()))});
  } else if (stringIntroducer_ == 'P' && text.substr(0, kVersion.size()) == kVersion) {
    Report({TerminalReport::Kind::kVersion, 0, std::string(text.substr(kVersion.size()))});
  }
}

void KeyDecoder::FeedCsi(std::uint8_t byte) {
  const bool first = params_.empty() && !paramsOverflow_;
  if (byte == '[' && first) {
    state_ = State::kLinuxFunction;
  } else if (byte == 'M' && first) {
    state_ = State::kMouseX10;  // three bytes follow: button, column, row
  } else if (byte == '$' && !HasMarker(params_)) {
    FinishCsi('$');  // rxvt's Shift form, although '$' is an intermediate byte
  } else if (byte >= 0x20 && byte <= 0x3F) {
    if (params_.size() < kMaxParams) {
      params_ += static_cast<char>(byte);
    } else {
      paramsOverflow_ = true;
    }
  } else if (byte >= 0x40 && byte <= 0x7E) {
    FinishCsi(static_cast<char>(byte));
  } else {
    Abandon(byte);
  }
}

void KeyDecoder::FeedSs3(std::uint8_t byte) {
  if ((byte >= '0' && byte <= '9') || byte == ';') {
    if (params_.size() < kMaxParams) params_ += static_cast<char>(byte);
  } else if (byte >= 0x40 && byte <= 0x7E) {
    FinishSs3(static_cast<char>(byte));
  } else {
    Abandon(byte);
  }
}

void KeyDecoder::FeedLinuxFunction(std::uint8_t byte) {
  state_ = State::kGround;
  if (byte >= 'A' && byte <= 'E') {
    Emit(PcKeyFor(FunctionKey(byte - 'A' + 1), {}));
  } else if (byte < 0x20 || byte > 0x7E) {
    FeedGround(byte);
  }
}

void KeyDecoder::FeedMouseX10(std::uint8_t byte) {
  params_ += static_cast<char>(byte);
  if (params_.size() < 3) return;
  state_ = State::kGround;
  // Each number is sent as a byte with 32 added.
  const auto number = [this](std::size_t i) { return static_cast<std::uint8_t>(params_[i]) - 32; };
  EmitClick(number(0), number(1), number(2));
}

void KeyDecoder::StartUtf8(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) {
    utf8Left_ = 1;
    codePoint_ = lead & 0x1F;
    codePointMin_ = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    utf8Left_ = 2;
    codePoint_ = lead & 0x0F;
    codePointMin_ = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    utf8Left_ = 3;
    codePoint_ = lead & 0x07;
    codePointMin_ = 0x10000;
  } else {
    return;  // a stray continuation byte or no UTF-8 at all
  }
  state_ = State::kUtf8;
}

void KeyDecoder::FeedUtf8(std::uint8_t byte) {
  if (byte < 0x80 || byte > 0xBF) {
    Abandon(byte);
    return;
  }
  codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
  if (--utf8Left_ > 0) return;
  state_ = State::kGround;
  const bool valid = codePoint_ >= codePointMin_ && codePoint_ <= 0x10FFFF &&
                     !(codePoint_ >= 0xD800 && codePoint_ <= 0xDFFF);
  if (!valid) return;
  if (IsEighthBitAlt(codePoint_)) {
    Emit(keys::AltLetter(static_cast<char>(codePoint_ & 0x7F)));
  } else {
    Emit(PcKeyForCharacter(codePoint_, {}));
  }
}

void KeyDecoder::FinishCsi(char final) {
  state_ = State::kGround;
  if (paramsOverflow_) return;
  const CsiParams params = ParseCsi(params_);
  if (!params.valid) return;
  const int n = params.At(0);
  if (params.marker == '?') {
    if (final == 'u') Report({TerminalReport::Kind::kKeyboardProtocol, params.At(0, 0, 0)});
    if (final == 'c') Report({TerminalReport::Kind::kDeviceAttributes, params.At(0, 0, 0)});
    if (final == 'y' && params.intermediates == "$" && n == 1036) {
      Report({TerminalReport::Kind::kMetaSendsEscape, params.At(1, 0, 0)});
    }
    return;
  }
  if (params.marker == '>') {
    if (final == 'm' && n == 4) {
      Report({TerminalReport::Kind::kModifyOtherKeys, params.At(1, 0, 0)});
    }
    return;
  }
  if (params.marker == '<') {
    if (final == 'M') EmitClick(n, params.At(1), params.At(2));  // 'm' is the release
    return;
  }
  if (params.marker != 0 || !params.intermediates.empty()) return;

  const int modifierReport = params.At(1, 0, 1);
  if (final == 'u') {
    // The key's code, its modifiers and, after a colon, whether it was
    // pressed (1), repeated (2) or let go (3).
    const std::optional<Modifiers> modifiers = Modifiers::FromReport(modifierReport);
    if (n >= 0 && modifiers && params.At(1, 1, 1) != 3) Emit(PcKeyForCode(n, *modifiers));
    return;
  }
  if (final == '~' && n == 27) {
    const std::optional<Modifiers> modifiers = Modifiers::FromReport(modifierReport);
    if (params.At(2) >= 0 && modifiers) Emit(PcKeyForCode(params.At(2), *modifiers));
    return;
  }
  if (final == 'Z') {
    Emit(PcKeyFor(PcKey::kTab, {.shift = true}));
    return;
  }
  const bool rxvtForm = final == '^' || final == '$' || final == '@';
  std::optional<PcKey> key;
  if (final == '~' || rxvtForm) {
    key = TildeKey(n);
  } else if (final >= 'P' && final <= 'S') {
    // xterm's F1-F4 with modifiers; any other first number is a report.
    if (n == CsiParams::kAbsent || n == 1) key = CursorKey(final);
  } else {
    key = CursorKey(final);
  }
  if (!key) return;
  // The modifiers count once the terminal is known to report every key
  // unambiguously; rxvt's forms say them by the final byte only.
  Modifiers modifiers;
  if (Unambiguous() && !rxvtForm) {
    const std::optional<Modifiers> reported = Modifiers::FromReport(modifierReport);
    if (!reported) return;
    modifiers = *reported;
  }
  Emit(PcKeyFor(*key, modifiers));
}

void KeyDecoder::FinishSs3(char final) {
  state_ = State::kGround;
  if (const std::optional<PcKey> key = CursorKey(final)) Emit(PcKeyFor(*key, {}));
}

void KeyDecoder::Abandon(std::uint8_t byte) {
  state_ = State::kGround;
  FeedGround(byte);
}

void KeyDecoder::Settle() {
  const State settled = state_;
  state_ = State::kGround;
  if (settled == State::kCommandString) {
    // No answer after all, but keys typed in a hurry.
    const std::string typed = params_;
    EscapeAsKeys(static_cast<std::uint8_t>(stringIntroducer_));
    for (const char c : typed) Feed(static_cast<std::uint8_t>(c), lastByteMs_);
    if (stringEscape_) Feed(kEscByte, lastByteMs_);
    stringEscape_ = false;
  } else if (settled == State::kEscape) {
    Emit(keys::kEsc);
  } else if (settled == State::kSs3 && params_.empty()) {
    // ESC O on its own is Alt+O, not SS3, unless Alt comes by itself.
    if (Unambiguous()) {
      Emit(keys::kEsc);
      Emit(Key::Char('O'));
    } else {
      Emit(keys::AltLetter('o'));
    }
  }
}

void KeyDecoder::Emit(std::optional<Key> key) {
  if (!key) return;
  // Ctrl+C and Ctrl+Z, whether as their bytes or as reports, are requests
  // to the program, not keys.
  if (*key == Key::Char(3)) {
    ready_.push_back({DecodedKey::Kind::kInterrupt, {}, {}});
  } else if (*key == Key::Char(26)) {
    ready_.push_back({DecodedKey::Kind::kSuspend, {}, {}});
  } else {
    ready_.push_back({DecodedKey::Kind::kKey, *key, {}});
  }
}

void KeyDecoder::EmitClick(int button, int col, int row) {
  if (button < 0 || (button & ~kMouseModifierBits) != 0 || col < 1 || row < 1) return;
  ready_.push_back({DecodedKey::Kind::kClick, {}, Click{row, col}});
}

void KeyDecoder::Report(TerminalReport report) {
  answers_.push_back(report);
  if (report.kind == TerminalReport::Kind::kDeviceAttributes && pendingReports_) {
    reports_ = *pendingReports_;
    pendingReports_.reset();
  }
}

bool KeyDecoder::IsEighthBitAlt(char32_t codePoint) const {
  if (Unambiguous() || codePoint < 0xC0 || codePoint > 0xFF) return false;
  const auto letter = static_cast<std::uint8_t>(codePoint & 0x7F);
  return IsLetter(letter) &&
         std::find(eighthBitAltKeys_.begin(), eighthBitAltKeys_.end(),
                   keys::AltLetter(static_cast<char>(letter))) != eighthBitAltKeys_.end();
}

}  // namespace korvan
