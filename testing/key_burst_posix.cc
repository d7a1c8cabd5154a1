/*
 * Makes reproducible terminal input and decodes it. KeyBurstBytes mixes raw bytes with pieces from
 * the tables; DecodedInput feeds bytes singly to a KeyDecoder, on a clock it moves itself, and
 * collects the keys and clicks. Each has its own generator, so the same bytes can be replayed with
 * other pauses by changing the second seed alone. Adding a draw or a table entry changes what an
 * existing seed yields.
 */
#include "testing/key_burst.h"

#include <array>
#include <random>
#include <string_view>

#include "pc/code_page_437.h"
#include "term/key_decoder.h"

namespace korvan::testing {
namespace {

// Whole or cut short at random, so that sequences are also broken off.
constexpr std::array<std::string_view, 33> kEscapeSequences = {
    "\x1b[A", "\x1b[1;5C", "\x1b[D", "\x1bOP", "\x1bOS", "\x1b[15~", "\x1b[24~", "\x1b[2~",
    "\x1b[3~", "\x1b[5~", "\x1b[H", "\x1b[F", "\x1b[[A", "\x1b[[E", "\x1b[200~",
    "\x1b[?1;2c", "\x1b[12;40R", "\x1b]0;title\x07", "\x1b[1;2P", "\x1b[99999999999999999999~",
    "\x1bO", "\x1b\x1b[B", "\x1bl", "\x1br", "\x1b[114;3u", "\x1b[27;5;115~", "\x1b[57400u",
    "\x1b[<0;39;8M", "\x1b[<0;12;10M", "\x1b[<0;70;12M", "\x1b[M #(", "\x1b[?1036;2$y",
    "\x1b[115;5:3u"};

// Valid, cut-off, overlong, surrogate and out-of-range UTF-8, and glyphs of
// control bytes.
constexpr std::array<std::string_view, 12> kUtf8 = {
    "\xC3\xA9", "\xE2\x96\x88", "\xC2\xBD", "\xE2\x82\xAC", "\xE2\x96", "\xC0\xAF",
    "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x99\xAA", "\xE2\x80\xBC", "\xF0\x9F\x98\x80",
    "\xC3\x9C"};

// Keys that lead into the modes and through the dialogs.
constexpr std::array<std::string_view, 20> kTyping = {
    "146.52", "30.5", "409.6625", "\r", "\r", "\x13", "\x10", "y", "n", "3", "16", "17", ".",
    "?", "\x7f", "\x08", " ", "Police", "\t", "\x1b"};

template <std::size_t N>
std::string_view Pick(const std::array<std::string_view, N>& pieces, std::mt19937& random) {
  // Both bounds of the distribution are inclusive, hence N - 1.
  return pieces[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

}  // namespace

std::string KeyBurstBytes(std::uint32_t seed, std::size_t byteCount) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::string bytes;
  // Checked between pieces, so the last one may run past `byteCount`.
  while (bytes.size() < byteCount) {
    const int roll = percent(random);
    if (roll < 40) {
      bytes += static_cast<char>(anyByte(random));
      continue;
    }
    // Any glyph of the PC character set, typed as UTF-8: those outside a
    // field's set must be refused like any other stranger.
    const std::string glyph = Cp437ToUtf8(std::string(1, static_cast<char>(anyByte(random))));
    // Rolls 40 to 64 take an escape sequence, 65 to 71 UTF-8, 72 to 79 the glyph and 80 to 99
    // typing. `piece` is only a view, so the glyph needs a string that outlives it.
    std::string_view piece = roll < 65   ? Pick(kEscapeSequences, random)
                             : roll < 72 ? Pick(kUtf8, random)
                             : roll < 80 ? std::string_view(glyph)
                                         : Pick(kTyping, random);
    if (percent(random) < 25) {
      // Keeps at least the first byte: the three bytes of "\x1b[A" may shrink to a lone escape.
      piece = piece.substr(0, std::uniform_int_distribution<std::size_t>(1, piece.size())(random));
    }
    bytes += piece;
  }
  return bytes;
}

std::vector<InputEvent> DecodedInput(const std::string& bytes, bool utf8, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> percent(0, 99);
  KeyDecoder decoder(utf8);
  std::vector<InputEvent> keys;
  const auto drain = [&](std::int64_t nowMs) {
    while (const std::optional<DecodedKey> key = decoder.Next(nowMs)) {
      if (key->kind == DecodedKey::Kind::kKey) keys.push_back(key->key);
      if (key->kind == DecodedKey::Kind::kClick) keys.push_back(key->click);
    }
  };
  std::int64_t nowMs = 0;
  for (const char byte : bytes) {
    const int roll = percent(random);
    // Below 70 the clock stands still; 70 to 94 add 1 to 5 ms (72 gives 3); from 95 on the pause
    // exceeds kSettleMs.
    if (roll >= 70) nowMs += roll < 95 ? roll % 5 + 1 : KeyDecoder::kSettleMs + roll;
    decoder.Feed(static_cast<std::uint8_t>(byte), nowMs);
    drain(nowMs);
  }
  // No byte follows to move the clock, so it is moved once more to let an unfinished sequence
  // settle.
  drain(nowMs + KeyDecoder::kSettleMs);
  return keys;
}

}  // namespace korvan::testing
