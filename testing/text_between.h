// Picking pieces out of generated markup in tests, without a regex engine
// that recurses once per character on long pages.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace korvan::testing {

// The text between the next `open` at or after `at` and the `close` after
// it; `at` then stands after that `close`. Nothing, and `at` unchanged, when
// either is missing.
std::optional<std::string> NextBetween(std::string_view text, std::size_t& at,
                                       std::string_view open, std::string_view close);

}  // namespace korvan::testing
