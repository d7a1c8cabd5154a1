/*
 * Converts between code page 437 bytes, Unicode code points and UTF-8. Two glyph tables lead from
 * a byte to its character; kReverse, built from them at compile time, is searched by halves for
 * the way back. Text going out passes through GlyphOf and AppendUtf8, text coming in through
 * DecodeUtf8 and UnicodeToCp437. The tables are constant, so no call depends on an earlier one.
 */
#include "pc/code_page_437.h"

#include <algorithm>
#include <cassert>
#include <array>

namespace korvan {
namespace {

// The glyphs the PC shows for bytes 0-31 and 127-255; 32-126 are ASCII.
// Byte 0 shows as a blank.
constexpr std::array<char32_t, 32> kLow = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Index 0 belongs to byte 127, so byte 0xC9 (201) is found at index 74, which holds 0x2554, the
// corner "╔".
constexpr std::array<char32_t, 129> kHigh = {
    0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

constexpr char32_t GlyphOf(std::uint8_t byte) {
  if (byte < 32) return kLow[byte];
  if (byte < 127) return byte;
  return kHigh[byte - 127];
}

struct ByteOfGlyph {
  char32_t glyph;
  std::uint8_t byte;
};
using Reverse = std::array<ByteOfGlyph, 255>;

// Sorted by code point for the way back, when the program is compiled: every
// start converts the panel's box art. Byte 0 is left out so that a typed
// blank is always 32.
constexpr Reverse MakeReverse() {
  Reverse reverse{};
  for (int byte = 1; byte < 256; ++byte) {
    const ByteOfGlyph entry{GlyphOf(static_cast<std::uint8_t>(byte)),
                            static_cast<std::uint8_t>(byte)};
    std::size_t at = static_cast<std::size_t>(byte) - 1;
    // An insertion sort: the entries below `at` are already in order, and those with a greater
    // glyph move up one place to let the new one in. Byte 1 starts at slot 0 and byte 255 at slot
    // 254, so the array is filled exactly.
    for (; at > 0 && reverse[at - 1].glyph > entry.glyph; --at) reverse[at] = reverse[at - 1];
    reverse[at] = entry;
  }
  return reverse;
}

constexpr Reverse kReverse = MakeReverse();

// Picks the shortest UTF-8 form; the lead byte carries the length and the top bits, each later
// byte six more. U+00FC gives 0xC0 | 3 = 0xC3, then 0x80 | 0x3C = 0xBC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t byte) { return GlyphOf(byte); }

std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint) {
  const auto it = std::lower_bound(
      kReverse.begin(), kReverse.end(), codePoint,
      [](const ByteOfGlyph& entry, char32_t glyph) { return entry.glyph < glyph; });
  // The search stops at the first glyph not below the code point, which for a character without a
  // byte is a larger neighbour or the end.
  if (it == kReverse.end() || it->glyph != codePoint) return std::nullopt;
  return it->byte;
}

std::string EncodeUtf8(char32_t c) {
  std::string out;
  AppendUtf8(out, c);
  return out;
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char b : bytes) AppendUtf8(out, GlyphOf(static_cast<std::uint8_t>(b)));
  return out;
}

std::u32string DecodeUtf8(std::string_view utf8) {
  constexpr char32_t kReplacement = 0xFFFD;
  std::u32string text;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    // Length 0 marks a byte that cannot lead: 0x80 to 0xBF are continuations, 0xC0 and 0xC1 could
    // only begin overlong pairs, and from 0xF5 on the value would pass U+10FFFF.
    const int length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3
                       : lead < 0xF5 ? 4 : 0;
    // The mask strips the length bits from the lead. For 0xE2 0x82 0xAC it is 0x7F >> 3 = 0x0F, so
    // c starts as 2 and grows to 0x82 and then 0x20AC.
    char32_t c = length <= 1 ? lead : lead & (0x7F >> length);
    int k = 1;
    // k reaches `length` only if every continuation byte is there; the end of the text or another
    // kind of byte leaves it short.
    for (; k < length && i + k < utf8.size(); ++k) {
      const auto next = static_cast<std::uint8_t>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) break;
      c = (c << 6) | (next & 0x3F);
    }
    // Two-byte forms need no minimum here, because the choice of lead bytes has already ruled out
    // the overlong ones.
    const char32_t smallest = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0;
    const bool wellFormed = length > 0 && k == length && c >= smallest && c <= 0x10FFFF &&
                            !(c >= 0xD800 && c <= 0xDFFF);
    text += wellFormed ? c : kReplacement;
    // After a broken sequence only one byte is skipped, so the next is tried afresh as a lead: in
    // 0xC3 followed by "a" the letter survives.
    i += wellFormed ? length : 1;
  }
  return text;
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  for (char32_t c : DecodeUtf8(utf8)) {
    if (auto byte = UnicodeToCp437(c)) out += static_cast<char>(*byte);
  }
  return out;
}

// `glyph` must be one character that the page has. A count of 0 gives an empty string; a negative
// one must not be passed, as the cast would make it huge.
std::string Cp437Run(std::string_view glyph, int count) {
  const std::string cell = Utf8ToCp437(glyph);
  assert(cell.size() == 1);
  return std::string(static_cast<std::size_t>(count), cell[0]);
}

}  // namespace korvan
