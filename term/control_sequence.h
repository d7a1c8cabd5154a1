// The parameters of a control sequence as terminals send them in their
// reports: an optional private marker, numbers split at ';' into fields and
// at ':' into sub-fields, then intermediate bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvan {

struct CsiParams {
  static constexpr int kAbsent = -1;

  char marker = 0;            // '<', '=', '>' or '?' before the numbers, or 0
  std::string intermediates;  // bytes 0x20-0x2F after them
  std::vector<std::vector<int>> fields;
  bool valid = true;          // false when the bytes are in no such order

  // Sub-field `sub` of field `index`, or `absent` where it is not given.
  int At(std::size_t index, std::size_t sub = 0, int absent = kAbsent) const;
};

// `text` is what stands between CSI and the final byte.
CsiParams ParseCsi(std::string_view text);

}  // namespace korvan
