#include "views/save_dialog.h"

#include <string>

#include "channels/settings_file.h"
#include "engine/codec.h"
#include "files/ignore_failure.h"
#include "ui/line_editor.h"

namespace korvan {
namespace {

constexpr int kPromptRow = 18;
constexpr int kPromptColumn = 13;
constexpr int kPromptWidth = 57;
constexpr int kChannelFieldWidth = 2;
constexpr ColourPair kPrompt{PcColour::kWhite, PcColour::kBlack};

// The characters an alpha tag may hold: 32-126, 128-154 and 160-165. The
// settings file carries every one of them back unchanged.
std::string TagCharacters() {
  std::string allowed;
  const auto addRange = [&allowed](int first, int last) {
    for (int code = first; code <= last; ++code) allowed += static_cast<char>(code);
  };
  addRange(32, 126);
  addRange(128, 154);
  addRange(160, 165);
  return allowed;
}

void ClearPrompt(Console& console) {
  console.SetColor(kPrompt);
  console.SetCursor(HiddenAt(kPromptRow, kPromptColumn));
  console.PrintText(std::string(kPromptWidth, ' '));
  console.SetCursor(HiddenAt(kPromptRow, kPromptColumn));
}

void Ask(Console& console, const std::string& question) {
  ClearPrompt(console);
  console.PrintText(question);
}

// Every other key is read and dropped without a sound.
bool AnswerIsYes(Console& console) {
  for (;;) {
    const std::optional<Key> key = console.PollKey();
    if (!key) {
      // Asked to end: nothing is saved.
      if (console.EndRequested()) return false;
      continue;
    }
    if (key->ch == 'Y' || key->ch == 'y') return true;
    if (key->ch == 'N' || key->ch == 'n') return false;
  }
}

// 0 when declined (nothing, "0" or "00"); numbers above 16 are asked again.
int AskChannel(Console& console) {
  for (;;) {
    Ask(console, "Save to which channel [1-16]? ");
    const std::string digits = EditField(console, 0, 0, kChannelFieldWidth, "0123456789", "").text;
    const int channel = digits.empty() ? 0 : std::stoi(digits);
    if (channel <= ChannelMemory::kChannels) return channel;
  }
}

std::string WithoutTrailingBlanks(const std::string& text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string::npos ? "" : text.substr(0, last + 1);
}

// The questions after "Save this frequency?" was answered Y.
SaveOutcome SaveIntoChosenChannel(Console& console, FileSystem& files, ChannelMemory& memory,
                                  double lastFrequency) {
  const int channel = AskChannel(console);
  if (channel == 0) {
    ClearPrompt(console);
    return SaveOutcome::kDeclined;
  }
  ChannelSlot& slot = memory.Slot(channel);
  // The same frequency again is a chance to edit its tag, not a replacement.
  const bool holdsSame = slot.frequency == lastFrequency;
  if (slot.IsProgrammed() && !holdsSame) {
    Ask(console, "Replace " + FormatFrequency(slot.frequency.Mhz()) + " MHz? [Y/N] ");
    if (!AnswerIsYes(console)) return SaveOutcome::kDeclined;
  }
  Ask(console, "Alpha: ");
  const FieldResult tag = EditField(console, 0, 0, ChannelSlot::kTagWidth, TagCharacters(),
                                    holdsSame ? WithoutTrailingBlanks(slot.tag) : "");
  // Left without an answer: the program was asked to end, and saves nothing.
  if (tag.ending == FieldResult::Ending::kLeft) return SaveOutcome::kDeclined;
  slot.frequency = lastFrequency;
  slot.SetTag(tag.text);
  IgnoreFailure(SaveSettings(files, memory, kSettingsFileName),
                "the channel is kept in this run's table and goes into the sheet at exit");
  return SaveOutcome::kSaved;
}

}  // namespace

SaveOutcome SaveFrequencyDialog(Console& console, FileSystem& files, ChannelMemory& memory,
                                double lastFrequency, const std::function<void()>& redrawEntryRow) {
  if (!IsFrequencyAccepted(lastFrequency)) {
    console.Beep();
    return SaveOutcome::kRefused;
  }
  Ask(console, "Save this frequency? [Y/N] ");
  SaveOutcome outcome = SaveOutcome::kDeclined;
  if (AnswerIsYes(console)) {
    outcome = SaveIntoChosenChannel(console, files, memory, lastFrequency);
  } else {
    ClearPrompt(console);
  }
  redrawEntryRow();
  return outcome;
}

}  // namespace korvan
