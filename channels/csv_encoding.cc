#include "channels/csv_encoding.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "pc/code_page_437.h"

namespace korvan {
namespace {

// Bytes 80 to 9F of Windows-1252; the five it leaves unassigned stand for
// the C1 controls of the same number, as browsers read them.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// How many bytes from `at` on are ASCII, eight at a time where they can be.
std::size_t AsciiRun(const unsigned char* at, const unsigned char* end) {
  const unsigned char* from = at;
  for (std::uint64_t eight = 0; end - at >= 8; at += 8) {
    std::memcpy(&eight, at, 8);
    if ((eight & 0x8080808080808080) != 0) break;
  }
  while (at != end && *at < 0x80) ++at;
  return static_cast<std::size_t>(at - from);
}

// The length of the well-formed UTF-8 sequence at `at`, 0 when there is none;
// `more` when the bytes end before the sequence could: it may go on in the
// next piece.
std::size_t SequenceAt(const unsigned char* at, const unsigned char* end, bool& more) {
  const unsigned char lead = *at;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (at + i == end) {
      more = true;
      return 0;
    }
    const unsigned char byte = at[i];
    if (i == 1 ? (byte < low || byte > high) : !IsContinuation(byte)) return 0;
  }
  return length;
}

// Whether the bytes are well-formed UTF-8, those of a sequence that the end
// cuts left in `carried` for the next piece.
bool IsUtf8(std::string_view bytes, std::string& carried) {
  const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = at + bytes.size();
  while (at != end) {
    // Most of a list is ASCII.
    at += AsciiRun(at, end);
    if (at == end) break;
    bool more = false;
    const std::size_t length = SequenceAt(at, end, more);
    if (more) {
      carried.assign(reinterpret_cast<const char*>(at), static_cast<std::size_t>(end - at));
      return true;
    }
    if (length == 0) return false;
    at += length;
  }
  carried.clear();
  return true;
}

void AppendUtf8(std::string& text, char32_t c) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else {
    text += EncodeUtf8(c);
  }
}

}  // namespace

FileResult<ListEncoding> ListEncodingOf(InputFile& input) {
  std::string piece;
  std::string start;
  // The mark is the first two bytes, which the first piece may not hold.
  while (start.size() < 2) {
    if (FileStatus read = input.Read(piece); !read) return read.Error();
    if (piece.empty()) break;
    start += piece;
  }
  if (start.size() >= 2 && start[0] == '\xFF' && start[1] == '\xFE') return ListEncoding::kUtf16Le;
  if (start.size() >= 2 && start[0] == '\xFE' && start[1] == '\xFF') return ListEncoding::kUtf16Be;
  // A read that fails after the first byte that is no UTF-8 fails again
  // when the list is read in Windows-1252: the answer is known there.
  std::string carried;
  for (piece = start; !piece.empty();) {
    if (!carried.empty()) piece.insert(0, carried);
    if (!IsUtf8(piece, carried)) return ListEncoding::kWindows1252;
    if (FileStatus read = input.Read(piece); !read) return read.Error();
  }
  return carried.empty() ? ListEncoding::kUtf8 : ListEncoding::kWindows1252;
}

FileStatus Utf8Input::Read(std::string& piece) {
  if (encoding_ == ListEncoding::kUtf8) return input_.Read(piece);
  piece.clear();
  std::string bytes;
  // A piece that makes no character yet (half a UTF-16 unit) is no end:
  // read on.
  for (;;) {
    FileStatus read = input_.Read(bytes);
    const bool ended = !read || bytes.empty();
    if (encoding_ == ListEncoding::kWindows1252) {
      const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
      const auto* const end = at + bytes.size();
      while (at != end) {
        const std::size_t ascii = AsciiRun(at, end);
        piece.append(reinterpret_cast<const char*>(at), ascii);
        at += ascii;
        if (at == end) break;
        AppendUtf8(piece, *at < 0xA0 ? kWindows1252High[*at - 0x80] : *at);
        ++at;
      }
    } else {
      FromUtf16(bytes, piece, ended);
    }
    if (!piece.empty() || ended) return read;
  }
}

void Utf8Input::FromUtf16(const std::string& bytes, std::string& piece, bool ended) {
  carried_ += bytes;
  const bool little = encoding_ == ListEncoding::kUtf16Le;
  const auto unitAt = [&](std::size_t at) {
    const auto first = static_cast<unsigned char>(carried_[at]);
    const auto second = static_cast<unsigned char>(carried_[at + 1]);
    return static_cast<char16_t>(little ? first | second << 8 : first << 8 | second);
  };
  std::size_t at = 0;
  if (!started_ && carried_.size() >= 2) {
    at = 2;  // the mark
    started_ = true;
  }
  piece.reserve(piece.size() + carried_.size() / 2);
  for (; at + 2 <= carried_.size(); at += 2) {
    const char16_t unit = unitAt(at);
    if (unit < 0x80) {
      piece += static_cast<char>(unit);
      continue;
    }
    if (unit < 0xD800 || unit > 0xDFFF) {
      AppendUtf8(piece, unit);
      continue;
    }
    if (unit <= 0xDBFF && at + 4 > carried_.size() && !ended) break;  // its pair comes next
    const char16_t next = at + 4 <= carried_.size() ? unitAt(at + 2) : 0;
    if (unit <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
      AppendUtf8(piece, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
      at += 2;
    } else {
      AppendUtf8(piece, U'\uFFFD');
    }
  }
  carried_.erase(0, at);
  if (ended && !carried_.empty()) {
    AppendUtf8(piece, U'\uFFFD');
    carried_.clear();
  }
}

}  // namespace korvan
