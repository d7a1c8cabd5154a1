#include "term/key_decoder.h"

#include <algorithm>
#include <optional>

#include "screen/code_page_437.h"
#include "screen/keys.h"

namespace korvan {
namespace {

constexpr std::uint8_t kEscByte = 0x1B;
constexpr std::size_t kMaxParams = 16;

// PC scan codes of the letter keys, a to z.
constexpr std::uint8_t kLetterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                      49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

constexpr std::uint8_t kAltO = 24;

bool IsLetter(std::uint8_t b) { return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'); }

Key FunctionKey(int n) {  // n = 1..12
  return Key::Extended(static_cast<std::uint8_t>(n <= 10 ? 58 + n : 122 + n));
}

// The key of a final letter shared by CSI and SS3: arrows, Home, End and,
// for the lower-case forms, the arrows rxvt sends with Shift or Ctrl.
std::optional<Key> CursorKey(char final) {
  switch (final) {
    case 'A': case 'a': return keys::kUp;
    case 'B': case 'b': return keys::kDown;
    case 'C': case 'c': return keys::kRight;
    case 'D': case 'd': return keys::kLeft;
    case 'H': return keys::kHome;
    case 'F': return keys::kEnd;
    case 'P': case 'Q': case 'R': case 'S': return FunctionKey(final - 'P' + 1);
    default: return std::nullopt;
  }
}

// The keys of the VT220 form ESC [ n ~, whose n rxvt and the Linux console
// share; rxvt ends the same numbers with ^, $ or @ when modifiers are held.
std::optional<Key> TildeKey(int n) {
  switch (n) {
    case 1: case 7: return keys::kHome;
    case 2: return keys::kIns;
    case 3: return keys::kDel;
    case 4: case 8: return keys::kEnd;
    case 5: return keys::kPgUp;
    case 6: return keys::kPgDn;
    case 11: case 12: case 13: case 14: case 15: return FunctionKey(n - 10);
    case 17: case 18: case 19: case 20: case 21: return FunctionKey(n - 11);
    case 23: case 24: return FunctionKey(n - 12);
    default: return std::nullopt;
  }
}

// The first parameter of a sequence, -1 when it has none; -2 when the
// parameters are not plain numbers (private or intermediate characters).
int FirstParameter(const std::string& params) {
  if (!std::all_of(params.begin(), params.end(),
                   [](char c) { return (c >= '0' && c <= '9') || c == ';'; })) {
    return -2;
  }
  if (params.empty() || params[0] == ';') return -1;
  int n = 0;
  for (char c : params) {
    if (c == ';') break;
    n = std::min(n * 10 + (c - '0'), 10000);
  }
  return n;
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
  }
}

std::optional<DecodedKey> KeyDecoder::Next(std::int64_t nowMs) {
  if (ready_.empty() && state_ != State::kGround && nowMs - lastByteMs_ >= kSettleMs) Settle();
  if (ready_.empty()) return std::nullopt;
  DecodedKey key = std::move(ready_.front());
  ready_.pop_front();
  return key;
}

int KeyDecoder::MsUntilSettled(std::int64_t nowMs) const {
  if (state_ == State::kGround) return -1;
  return static_cast<int>(std::max<std::int64_t>(0, lastByteMs_ + kSettleMs - nowMs));
}

void KeyDecoder::FeedGround(std::uint8_t byte) {
  switch (byte) {
    case kEscByte: state_ = State::kEscape; return;
    case 3: Signal(DecodedKey::Kind::kInterrupt); return;
    case 26: Signal(DecodedKey::Kind::kSuspend); return;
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
    EmitAltLetter(byte & 0x7F);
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
  } else if (IsLetter(byte)) {
    EmitAltLetter(byte);
  } else {
    // Alt goes only with letters. Anything else after an Esc is a fast
    // typist or a paste: the Esc stood alone and the byte is a key of its own
    // (a second Esc may start a sequence).
    Emit(keys::kEsc);
    FeedGround(byte);
  }
}

void KeyDecoder::FeedCsi(std::uint8_t byte) {
  if (byte == '[' && params_.empty() && !paramsOverflow_) {
    state_ = State::kLinuxFunction;
  } else if (byte == '$') {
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
    Emit(FunctionKey(byte - 'A' + 1));
  } else if (byte < 0x20 || byte > 0x7E) {
    FeedGround(byte);
  }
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
  const std::optional<std::uint8_t> pc = UnicodeToCp437(codePoint_);
  // The glyphs of the control bytes are never typed as their controls: a
  // typed or pasted "♪" must not act as Enter, nor "‼" as Ctrl+S.
  if (pc && *pc >= 32 && *pc != 127) Emit(Key::Char(*pc));
}

void KeyDecoder::FinishCsi(char final) {
  state_ = State::kGround;
  const int n = paramsOverflow_ ? -2 : FirstParameter(params_);
  if (n == -2) return;
  std::optional<Key> key;
  if (final == '~' || final == '^' || final == '$' || final == '@') {
    key = TildeKey(n);
  } else if (final >= 'P' && final <= 'S') {
    // xterm's F1-F4 with modifiers; any other first number is a report.
    if (n == -1 || n == 1) key = CursorKey(final);
  } else {
    key = CursorKey(final);
  }
  if (key) Emit(*key);
}

void KeyDecoder::FinishSs3(char final) {
  state_ = State::kGround;
  const std::optional<Key> key = CursorKey(final);
  if (key) Emit(*key);
}

void KeyDecoder::Abandon(std::uint8_t byte) {
  state_ = State::kGround;
  FeedGround(byte);
}

void KeyDecoder::Settle() {
  const State settled = state_;
  state_ = State::kGround;
  if (settled == State::kEscape) {
    Emit(keys::kEsc);
  } else if (settled == State::kSs3 && params_.empty()) {
    Emit(Key::Extended(kAltO));  // ESC O on its own is Alt+O, not SS3
  }
}

void KeyDecoder::Emit(Key key) {
  ready_.push_back({DecodedKey::Kind::kKey, key});
}

void KeyDecoder::EmitAltLetter(std::uint8_t letter) {
  const int index = (letter | 0x20) - 'a';
  Emit(Key::Extended(kLetterScanCodes[index]));
}

}  // namespace korvan
