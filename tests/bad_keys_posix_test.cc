// Bursts of random bytes, broken escape sequences, mouse reports and odd
// UTF-8, decoded as a terminal's input would be, typed and clicked into every
// field and every mode: nothing crashes or hangs, and no field ever holds a
// character it does not allow.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "channels/settings_file.h"
#include "engine/codec.h"
#include "testing/key_burst.h"
#include "testing/panel_rig.h"
#include "ui/line_editor.h"

namespace korvan {
namespace {

using testing::DecodedInput;
using testing::KeyBurstBytes;

constexpr std::uint32_t kSeeds[] = {1, 2, 3, 4, 2024};
constexpr std::size_t kBurstBytes = 3000;

// The 128 characters an alpha tag may hold.
std::string TagCharacters() {
  std::string allowed;
  for (int code = 32; code <= 165; ++code) {
    if (code != 127 && (code < 155 || code > 159)) allowed += static_cast<char>(code);
  }
  return allowed;
}

// Each character one key; "\r" is Enter.
std::vector<ScriptKey> Typed(std::string_view text) {
  std::vector<ScriptKey> keys;
  for (const char c : text) keys.emplace_back(std::string_view(&c, 1));
  return keys;
}

std::vector<InputEvent> Burst(std::uint32_t seed) {
  return DecodedInput(KeyBurstBytes(seed, kBurstBytes), /*utf8=*/seed % 2 == 1, seed);
}

// Reports the screen once before each key is handed out, that is after the
// previous key has had its effect.
class WatchedBackend : public HeadlessBackend {
 public:
  std::optional<InputEvent> ReadInput(int timeoutMs) override {
    if (watch) watch();
    return HeadlessBackend::ReadInput(timeoutMs);
  }
  std::function<void()> watch;
};

// Takes the global keys as the panel does, without opening anything.
struct CountingHotKeys {
  HookAnswer operator()(const InputEvent& input) {
    const Key* pressed = std::get_if<Key>(&input);
    if (pressed == nullptr) return HookAnswer::kNotMine;
    if (*pressed == keys::kAltX) return HookAnswer::kLeaveField;
    for (const Key key : {keys::kF1, Key::Char('?'), keys::kEnter, keys::kAltL, keys::kAltR,
                          keys::kCtrlP, keys::kCtrlS}) {
      if (*pressed == key) {
        ++*calls;
        return HookAnswer::kUsed;
      }
    }
    return HookAnswer::kNotMine;
  }
  int* calls;
};

struct FieldCase {
  const char* name;
  int row, col, width;
  std::string allowed;
  std::string initial;
  bool hotKeys;
};

// The bytes of a field's cells.
std::string FieldBytes(const Console& console, int row, int col, int width) {
  std::string bytes;
  for (int c = col; c < col + width; ++c) bytes += static_cast<char>(console.ReadCellChar(row, c));
  return bytes;
}

// The first character of `text` outside `allowed` and the blank, if any.
std::optional<int> Stranger(std::string_view text, std::string_view allowed) {
  for (const char c : text) {
    if (c != ' ' && allowed.find(c) == std::string_view::npos) return static_cast<unsigned char>(c);
  }
  return std::nullopt;
}

TEST(BadKeysTest, EveryFieldHoldsOnlyItsAllowedCharacters) {
  const FieldCase cases[] = {
      {"frequency", 18, 55, 8, ".0123456789", "", true},
      {"channel", 18, 43, 2, "0123456789", "", false},
      {"tag", 18, 20, 50, TagCharacters(), "Fire & Rescue", false},
  };
  for (const FieldCase& field : cases) {
    for (const std::uint32_t seed : kSeeds) {
      SCOPED_TRACE(std::string(field.name) + " seed " + std::to_string(seed));
      WatchedBackend backend;
      Console console(backend);
      const std::vector<InputEvent> keys = Burst(seed);
      ASSERT_GT(keys.size(), kBurstBytes / 4);
      for (const InputEvent& key : keys) backend.AddInput(key);
      std::optional<std::string> badCells;
      backend.watch = [&] {
        const std::string cells = FieldBytes(console, field.row, field.col, field.width);
        if (!badCells && Stranger(cells, field.allowed)) badCells = cells;
      };
      int hotKeyCalls = 0;
      FieldHook hotKeys;
      if (field.hotKeys) hotKeys = CountingHotKeys{&hotKeyCalls};
      int results = 0;
      try {
        for (;;) {
          const FieldResult ended = EditField(console, field.row, field.col, field.width,
                                              field.allowed, field.initial, hotKeys);
          ++results;
          if (field.hotKeys && ended.ending == FieldResult::Ending::kLeft) continue;
          const std::string& result = ended.text;
          EXPECT_EQ(Stranger(result, field.allowed), std::nullopt) << result;
          EXPECT_EQ(result, TrimBlanks(result));
          EXPECT_LE(result.size(), static_cast<std::size_t>(field.width));
        }
      } catch (const ScriptExhausted&) {
      }
      EXPECT_FALSE(badCells) << *badCells;
      EXPECT_GT(results, 0);
      if (field.hotKeys) {
        EXPECT_GT(hotKeyCalls, 0);
      }
    }
  }
}

// Empty, or an accepted frequency that is a channel of its band, with a tag
// of 50 tag characters; "" when the slot is sound.
std::string SlotFault(const ChannelSlot& slot) {
  if (slot.tag.size() != ChannelSlot::kTagWidth) return "tag of " + std::to_string(slot.tag.size());
  if (Stranger(slot.tag, TagCharacters())) return "tag " + slot.tag;
  if (!slot.IsProgrammed()) {
    return TrimBlanks(slot.tag).empty() ? "" : "stray empty slot";
  }
  const double frequency = slot.frequency.Mhz();
  if (!IsFrequencyAccepted(frequency)) return "frequency " + FrequencyText(frequency);
  const Encoding encoding = EncodeFrequency(FrequencyText(frequency));
  if (!encoding.IsEncoded() || DecodeSequence(encoding.setting) != slot.frequency) {
    return "not a channel " + FrequencyText(frequency);
  }
  return "";
}

void ExpectSameTable(const ChannelMemory& loaded, const ChannelMemory& memory) {
  for (int channel = 1; channel <= ChannelMemory::kChannels; ++channel) {
    EXPECT_EQ(loaded.Slot(channel).frequency, memory.Slot(channel).frequency) << channel;
    EXPECT_EQ(loaded.Slot(channel).tag, memory.Slot(channel).tag) << channel;
  }
}

// Each mode is reached by a few real keys; the burst follows. Whatever the
// burst does, the run ends by ALT+X or when the keys run out, the table holds
// only sound slots and the settings file gives back the same table.
TEST(BadKeysTest, WholeSessionsInEveryModeEndNormallyWithASoundTable) {
  struct Mode {
    const char* name;
    std::vector<ScriptKey> prefix;
    bool saves;          // the first Enter of the burst stores channel 3
  };
  const Mode modes[] = {
      {"frequency field", {}, false},
      {"help box", {keys::kF1}, false},
      {"ranges box", {"?"}, false},
      {"reverse lookup", {keys::kAltR}, false},
      {"viewer", {keys::kCtrlP}, false},
      {"save question", Typed("146.52\r\x13"), false},
      {"channel field", Typed("146.52\r\x13y"), false},
      {"tag field", Typed("146.52\r\x13y3\r"), true},
      {"guide box", Typed("101.101\r"), false},
  };
  for (const Mode& mode : modes) {
    for (const std::uint32_t seed : kSeeds) {
      SCOPED_TRACE(std::string(mode.name) + " seed " + std::to_string(seed));
      PanelRig rig;
      for (const ScriptKey& key : mode.prefix) rig.backend.AddKey(key);
      for (const InputEvent& key : Burst(seed)) rig.backend.AddInput(key);
      try {
        EXPECT_EQ(MainLoop(rig.program), 0);
      } catch (const ScriptExhausted&) {
      }
      const ChannelMemory& memory = rig.state.channelMemory;
      for (int channel = 1; channel <= ChannelMemory::kChannels; ++channel) {
        EXPECT_EQ(SlotFault(memory.Slot(channel)), "") << "channel " << channel;
      }
      if (mode.saves) {
        EXPECT_TRUE(memory.Slot(3).IsProgrammed());
      }
      MemoryFileSystem reread;
      reread.SetFile(kSettingsFileName, rig.files.FileBytes(kSettingsFileName).value_or(""));
      ChannelMemory loaded;
      LoadSettings(reread, loaded, kSettingsFileName);
      ExpectSameTable(loaded, memory);
    }
  }
}

}  // namespace
}  // namespace korvan
