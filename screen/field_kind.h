// What the field that has the cursor takes, for a platform that brings up a
// keyboard of its own for typing (a phone's): digits and the decimal point,
// or text. Nothing while no field has the cursor (a prompt that waits for
// one key, a box, the reverse lookup).
#pragma once

#include <string_view>

namespace korvan {

enum class FieldKind { kNone, kNumber, kText };

// The kind of a field that takes only the characters in `allowed`.
constexpr FieldKind FieldKindOf(std::string_view allowed) {
  return allowed.find_first_not_of(".0123456789") == std::string_view::npos ? FieldKind::kNumber
                                                                           : FieldKind::kText;
}

}  // namespace korvan
