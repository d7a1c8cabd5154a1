#include "channels/csv_text.h"

namespace korvan {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

CsvReader::CsvReader(std::string_view bytes) : text_(bytes) {
  if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) at_ = kByteOrderMark.size();
}

bool CsvReader::AtLineEnd() const {
  return at_ < text_.size() && (text_[at_] == '\r' || text_[at_] == '\n');
}

bool CsvReader::SkipLineEnd() {
  if (!AtLineEnd()) return false;
  if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++at_;
  ++at_;
  ++line_;
  return true;
}

void CsvReader::SkipLinesStartingWith(char mark) {
  while (at_ < text_.size() && (text_[at_] == mark || AtLineEnd())) {
    while (at_ < text_.size() && !AtLineEnd()) ++at_;
    SkipLineEnd();
  }
}

// A quoted field runs to the quote that is not doubled; whatever stands
// between that quote and the next comma or line end is kept as it is, as
// lenient readers do.
std::string CsvReader::ReadField() {
  std::string field;
  bool quoted = at_ < text_.size() && text_[at_] == '"';
  if (quoted) ++at_;
  while (at_ < text_.size()) {
    const char c = text_[at_];
    if (quoted) {
      if (c == '"' && at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
        field += '"';
        at_ += 2;
      } else if (c == '"') {
        quoted = false;
        ++at_;
      } else if (c == '\r' || c == '\n') {
        // Line ends inside quotes belong to the field, and still count as lines.
        const std::size_t from = at_;
        SkipLineEnd();
        field += text_.substr(from, at_ - from);
      } else {
        field += c;
        ++at_;
      }
    } else if (c == ',' || AtLineEnd()) {
      break;
    } else {
      field += c;
      ++at_;
    }
  }
  return field;
}

std::optional<CsvRecord> CsvReader::Next() {
  if (at_ >= text_.size()) return std::nullopt;
  CsvRecord record;
  record.line = line_;
  if (SkipLineEnd()) return record;
  while (true) {
    record.fields.push_back(ReadField());
    if (at_ < text_.size() && text_[at_] == ',') {
      ++at_;
      continue;
    }
    SkipLineEnd();
    return record;
  }
}

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += CsvField(fields[i]);
  }
  return line + "\r\n";
}

}  // namespace korvan
