/*
 * Cuts out delimited pieces one call at a time, with the caller's position carrying the progress.
 */
#include "testing/text_between.h"

namespace korvan::testing {

std::optional<std::string> NextBetween(std::string_view text, std::size_t& at,
                                       std::string_view open, std::string_view close) {
  const std::size_t start = text.find(open, at);
  if (start == std::string_view::npos) return std::nullopt;
  const std::size_t end = text.find(close, start + open.size());
  if (end == std::string_view::npos) return std::nullopt;
  // Moved only once both marks are found: in "(a)(b)" it goes from 0 to 3, then 6.
  at = end + close.size();
  return std::string(text.substr(start + open.size(), end - start - open.size()));
}

}  // namespace korvan::testing
