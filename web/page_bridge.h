// The page KORVAN runs in, reached through the JavaScript object the page
// hands to the program's module as `page` (web/page/page.js). Built only for
// the browser.
#pragma once

#include "web/page.h"

namespace korvan {

class BrowserPage : public Page {
 public:
  void SetGlyphs(const std::array<char32_t, 256>& glyphs) override;
  void Present(const std::vector<std::uint8_t>& cells, const TextCursor& cursor) override;
  void ShowFieldKind(FieldKind kind) override;
  void Narrate(const Narration& words) override;
  std::optional<PageInput> WaitForInput(int timeoutMs) override;
  bool StopRequested() override;
  void Wait(int ms) override;
  int SampleRate() override;
  void Play(const std::vector<std::int16_t>& samples) override;
  std::map<std::string, std::string> KeptFiles() override;
  void Keep(const std::string& name, std::string_view bytes) override;
  void Report(int status, std::string_view text) override;
  void End() override;
};

}  // namespace korvan
