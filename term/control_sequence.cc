/*
 * Reads the parameter bytes of a control sequence in one pass from left to right. ParseCsi stops
 * at the first byte out of order and clears `valid`, keeping the fields read so far, and At()
 * looks numbers up without the caller checking sizes.
 */
#include "term/control_sequence.h"

#include <algorithm>

namespace korvan {
namespace {

// Far above any number a report carries, and far below an overflow.
constexpr int kMaxNumber = 100000;

bool IsMarker(char c) { return c >= 0x3C && c <= 0x3F; }
bool IsIntermediate(char c) { return c >= 0x20 && c <= 0x2F; }

}  // namespace

int CsiParams::At(std::size_t index, std::size_t sub, int absent) const {
  if (index >= fields.size() || sub >= fields[index].size() || fields[index][sub] < 0) {
    return absent;
  }
  return fields[index][sub];
}

CsiParams ParseCsi(std::string_view text) {
  CsiParams params;
  std::size_t i = 0;
  if (!text.empty() && IsMarker(text[0])) params.marker = text[i++];
  std::vector<int> field{CsiParams::kAbsent};
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (!params.intermediates.empty() && !IsIntermediate(c)) {
      params.valid = false;  // numbers after the intermediates
      break;
    }
    if (c >= '0' && c <= '9') {
      int& n = field.back();
      // max() turns kAbsent into 0 before the first digit counts. Capping at each digit keeps the
      // product within 1000009, so no length of input overflows.
      n = std::min(std::max(n, 0) * 10 + (c - '0'), kMaxNumber);
    } else if (c == ':') {
      field.push_back(CsiParams::kAbsent);
    } else if (c == ';') {
      params.fields.push_back(field);
      field = {CsiParams::kAbsent};
    } else if (IsIntermediate(c)) {
      params.intermediates += c;
    } else {
      params.valid = false;  // a marker in the middle
      break;
    }
  }
  // The last field has no ';' after it. Empty text thus still gives one field, holding kAbsent.
  params.fields.push_back(field);
  return params;
}

}  // namespace korvan
