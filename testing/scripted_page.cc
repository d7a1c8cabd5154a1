/*
 * Serves scripted input in order and records what the program presents and keeps.
 */
#include "testing/scripted_page.h"

namespace korvan::testing {

void ScriptedPage::Present(const std::vector<std::uint8_t>& cells, const TextCursor& cursor) {
  ++presents_;
  cells_ = cells;
  cursor_ = cursor;
}

std::optional<PageInput> ScriptedPage::WaitForInput(int timeoutMs) {
  if (inputs_.empty()) {
    // An empty script answers at once like a timeout, without sleeping.
    emptyWaits_.push_back(timeoutMs);
    return std::nullopt;
  }
  const PageInput input = inputs_.front();
  inputs_.pop_front();
  return input;
}

void ScriptedPage::Keep(const std::string& name, std::string_view bytes) {
  // The map holds only the latest content of a name; the list keeps every handover.
  kept_[name] = std::string(bytes);
  keeps_.emplace_back(name, std::string(bytes));
}

}  // namespace korvan::testing
