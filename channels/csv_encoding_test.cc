/*
 * Checks that the encoding of a list is told from its bytes and that its text then comes out as
 * UTF-8. Decode does both steps in the order they need, on two separate inputs over the same
 * bytes, and the table runs each case in several piece sizes so that the result cannot depend on
 * where a read ends. The last test covers a read that fails before the encoding is settled.
 */
#include "channels/csv_encoding.h"

#include <string>

#include <gtest/gtest.h>

#include "testing/failing_input.h"

namespace korvan {
namespace {

// The encoding told and the UTF-8 read, with the bytes handed over in
// pieces of `pieceSize`: one byte at a time splits every sequence and unit.
struct Decoded {
  // Empty when the encoding could not be told, which compares unequal to each expected encoding.
  std::optional<ListEncoding> encoding;
  std::string text;
};

Decoded Decode(const std::string& bytes, std::size_t pieceSize) {
  TextInput first(bytes, pieceSize);
  const FileResult<ListEncoding> told = ListEncodingOf(first);
  if (!told) return {};
  Decoded decoded{*told, ""};
  // ListEncodingOf has read from the first input, so decoding starts on a fresh one, at the
  // byte-order mark that Utf8Input expects to pass over in UTF-16.
  TextInput again(bytes, pieceSize);
  Utf8Input input(again, *decoded.encoding);
  // An empty piece is the end of the text.
  for (std::string piece; input.Read(piece) && !piece.empty();) decoded.text += piece;
  return decoded;
}

// Bytes that are not well-formed UTF-8 are read one by one as Windows-1252: ED A0 80 becomes three
// characters, the last a euro sign. In UTF-16 the pair D83D DCFB is 10000 + (3D << 10) + FB =
// 1F4FB in hex, written as F0 9F 93 BB. The UTF-16 literals give their length because their zero
// bytes would otherwise end them.
TEST(CsvEncoding, EachCharacterSetIsToldAndReadAsUtf8) {
  const struct {
    const char* what;
    std::string bytes;
    ListEncoding encoding;
    std::string text;
  } cases[] = {
      {"ASCII", "Location,Frequency\r\n", ListEncoding::kUtf8, "Location,Frequency\r\n"},
      {"nothing", "", ListEncoding::kUtf8, ""},
      {"UTF-8 as it is, its mark kept for the reader", "\xEF\xBB\xBF" "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xBB",
       ListEncoding::kUtf8, "\xEF\xBB\xBF" "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xBB"},
      {"a stray byte late in a long list", std::string(1000, 'a') + "Caf\xE9",
       ListEncoding::kWindows1252, std::string(1000, 'a') + "Caf\xC3\xA9"},
      {"a sequence cut by the end", "Caf\xC3", ListEncoding::kWindows1252, "Caf\xC3\x83"},
      {"an overlong sequence", "\xC0\xAF", ListEncoding::kWindows1252, "\xC3\x80\xC2\xAF"},
      {"a surrogate in UTF-8", "\xED\xA0\x80", ListEncoding::kWindows1252,
       "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", ListEncoding::kWindows1252,
       "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
      {"Windows-1252's own letters at 80 to 9F", "\x80\x8A\x9C\x9F\x81\x9D",
       ListEncoding::kWindows1252, "\xE2\x82\xAC\xC5\xA0\xC5\x93\xC5\xB8\xC2\x81\xC2\x9D"},
      {"UTF-16 LE with its mark", std::string("\xFF\xFE" "C\0a\0f\0\xE9\0,\0\x3D\xD8\xFB\xDC", 16),
       ListEncoding::kUtf16Le, "Caf\xC3\xA9,\xF0\x9F\x93\xBB"},
      {"UTF-16 BE with its mark", std::string("\xFE\xFF\0C\0a\x20\xAC\xD8\x3D\xDC\xFB", 12),
       ListEncoding::kUtf16Be, "Ca\xE2\x82\xAC\xF0\x9F\x93\xBB"},
      {"UTF-16 units that are no character", std::string("\xFF\xFE\x00\xDC" "a\0\x00\xD8" "b\0\x00\xD8", 12),
       ListEncoding::kUtf16Le, "\xEF\xBF\xBD" "a\xEF\xBF\xBD" "b\xEF\xBF\xBD"},
      {"UTF-16 cut in a unit", std::string("\xFF\xFE" "a\0b", 5), ListEncoding::kUtf16Le,
       "a\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    // Single bytes split the mark itself, pieces of 3 leave half a UTF-16 unit over, and npos
    // hands over everything at once.
    for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{3}, std::string::npos}) {
      SCOPED_TRACE(std::string(c.what) + " in pieces of " + std::to_string(pieceSize));
      const Decoded decoded = Decode(c.bytes, pieceSize);
      EXPECT_EQ(decoded.encoding, c.encoding);
      EXPECT_EQ(decoded.text, c.text);
    }
  }
}

TEST(CsvEncoding, AFailedReadIsNoEncodingAndSaysWhy) {
  // The last byte opens a two-byte sequence, so the encoding is still undecided and another read
  // is needed. The same bytes with a plain end are Windows-1252 in the table above.
  FailingInput input("Caf\xC3");
  const FileResult<ListEncoding> told = ListEncodingOf(input);
  ASSERT_FALSE(told.Ok());
  EXPECT_EQ(told.Reason(), "Input/output error");
}

}  // namespace
}  // namespace korvan
