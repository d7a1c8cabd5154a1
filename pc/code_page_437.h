// The PC character set: every code page 437 byte and its Unicode glyph, used
// both ways (screen output and typed characters).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvan {

char32_t Cp437ToUnicode(std::uint8_t byte);
// The byte of a Unicode character, if code page 437 has one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint);

std::string Cp437ToUtf8(std::string_view bytes);
// Characters that code page 437 lacks are dropped.
std::string Utf8ToCp437(std::string_view utf8);
// The code points of UTF-8 text; every byte that does not belong to a
// well-formed sequence (stray, cut off, overlong, a surrogate, past U+10FFFF)
// becomes U+FFFD on its own.
std::u32string DecodeUtf8(std::string_view utf8);
// One code point as UTF-8.
std::string EncodeUtf8(char32_t codePoint);
// `count` cells of the one glyph `glyph` names in UTF-8 ("═"), as code page
// 437: the rules of frames and boxes.
std::string Cp437Run(std::string_view glyph, int count);

}  // namespace korvan
