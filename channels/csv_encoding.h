// The character sets spreadsheets save a list in, turned into the UTF-8 the
// list reader takes: UTF-8 with or without a byte-order mark, UTF-16 with its
// mark (what "Unicode text" saves), and Windows-1252, which LibreOffice's
// and most Windows programs' plain CSV is in where the locale is Western.
#pragma once

#include <string>

#include "files/file_result.h"
#include "files/file_system.h"

namespace korvan {

enum class ListEncoding { kUtf8, kUtf16Le, kUtf16Be, kWindows1252 };

// Reads the whole of `input` to tell its encoding: UTF-16 by its mark, else
// UTF-8 when every byte belongs to a well-formed sequence, else
// Windows-1252, in which any bytes are text. The read's failure when one fails.
FileResult<ListEncoding> ListEncodingOf(InputFile& input);

// The text of `input`, in `encoding`, as UTF-8, a piece at a time; a
// UTF-16 mark is passed over, and a unit of UTF-16 that is no character
// becomes U+FFFD.
class Utf8Input final : public InputFile {
 public:
  Utf8Input(InputFile& input, ListEncoding encoding) : input_(input), encoding_(encoding) {}
  FileStatus Read(std::string& piece) override;

 private:
  void FromUtf16(const std::string& bytes, std::string& piece, bool ended);

  InputFile& input_;
  ListEncoding encoding_;
  std::string carried_;  // the bytes of a UTF-16 unit or pair not yet whole
  bool started_ = false;
};

}  // namespace korvan
