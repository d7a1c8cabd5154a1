#include "files/text_lines.h"

namespace korvan {

TextLineReader::TextLineReader(std::string_view bytes)
    : rest_(bytes.substr(0, bytes.find('\x1A'))) {}

std::optional<std::string_view> TextLineReader::Next() {
  if (rest_.empty()) return std::nullopt;
  const auto end = rest_.find('\n');
  std::string_view line = rest_.substr(0, end);
  // The CR of a CR LF pair, also when a byte 26 or the end cut off its LF.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
  return line;
}

std::vector<std::string> TextLines(std::string_view bytes) {
  TextLineReader reader(bytes);
  std::vector<std::string> lines;
  while (const std::optional<std::string_view> line = reader.Next()) lines.emplace_back(*line);
  return lines;
}

}  // namespace korvan
