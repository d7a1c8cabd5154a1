#include "views/save_dialog.h"

#include <string>

#include "channels/channel_save.h"
#include "ui/line_editor.h"
#include "views/file_notice.h"

namespace korvan {
namespace {

constexpr int kPromptRow = 18;
constexpr int kPromptColumn = 13;
constexpr int kPromptWidth = 57;
constexpr ColourPair kPrompt{PcColour::kWhite, PcColour::kBlack};

void ClearPrompt(Console& console) {
  console.SetColor(kPrompt);
  console.SetCursor(HiddenAt(kPromptRow, kPromptColumn));
  console.PrintText(std::string(kPromptWidth, ' '));
  console.SetCursor(HiddenAt(kPromptRow, kPromptColumn));
}

void Ask(Console& console, std::string_view question) {
  ClearPrompt(console);
  console.PrintText(question);
  console.Narrate(Sentences{{std::string(question.substr(0, question.find_last_not_of(' ') + 1))}});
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
    Ask(console, kChannelQuestion);
    const std::string digits =
        EditField(console, 0, 0, kChannelFieldWidth, kChannelFieldCharacters, "").text;
    const int channel = ChannelOfDigits(digits);
    if (channel <= ChannelMemory::kChannels) return channel;
  }
}

// The questions after "Save this frequency?" was answered Y.
SaveOutcome SaveIntoChosenChannel(Console& console, FileSystem& files, ChannelMemory& memory,
                                  double lastFrequency) {
  const int channel = AskChannel(console);
  if (channel == 0) {
    ClearPrompt(console);
    return SaveOutcome::kDeclined;
  }
  const ChannelSlot& slot = memory.Slot(channel);
  if (AsksToReplace(slot, lastFrequency)) {
    Ask(console, ReplaceQuestion(slot));
    if (!AnswerIsYes(console)) return SaveOutcome::kDeclined;
  }
  Ask(console, kTagPrompt);
  const FieldResult tag = EditField(console, 0, 0, ChannelSlot::kTagWidth, TagCharacters(),
                                    OfferedTag(slot, lastFrequency));
  // Left without an answer: the program was asked to end, and saves nothing.
  if (tag.ending == FieldResult::Ending::kLeft) return SaveOutcome::kDeclined;
  const SettingsMerge merge = StoreInChannel(files, memory, channel, lastFrequency, tag.text);
  if (merge.changedElsewhere) ShowFileNotice(console, {std::string(kChangedElsewhere)});
  if (!merge.failure) return SaveOutcome::kSaved;
  ShowFileNotice(console, {FailedSaveText(*merge.failure, channel)});
  return SaveOutcome::kKept;
}

}  // namespace

SaveOutcome SaveFrequencyDialog(Console& console, FileSystem& files, ChannelMemory& memory,
                                double lastFrequency, const std::function<void()>& redrawEntryRow) {
  if (!MaySave(lastFrequency)) {
    console.Beep();
    return SaveOutcome::kRefused;
  }
  Ask(console, kSaveQuestion);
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
