#include "views/save_dialog.h"

#include <string>

#include "channels/channel_save.h"
#include "pc/code_page_437.h"
#include "ui/line_editor.h"
#include "views/file_notice.h"
#include "views/megahertz_words.h"

namespace korvan {
namespace {

constexpr int kPromptRow = 18;
constexpr int kPromptColumn = 13;
constexpr int kPromptWidth = 57;
constexpr ColorPair kPrompt{PcColor::kWhite, PcColor::kBlack};

// Sets the cursor twice because printing the blanks moves it, and the next text must start at the
// prompt's first column.
void ClearPrompt(Console& console) {
  console.SetColor(kPrompt);
  console.SetCursor(HiddenAt(kPromptRow, kPromptColumn));
  console.PrintText(std::string(kPromptWidth, ' '));
  console.SetCursor(HiddenAt(kPromptRow, kPromptColumn));
}

// The row shows the question as it stands; the words beside it say what a
// voice would garble ("[Y/N]", "[1-16]") and what the row leaves to the eye.
void Ask(Console& console, std::string_view question, const std::string& words) {
  ClearPrompt(console);
  console.PrintText(question);
  console.Narrate(Sentences{{words}});
}

// A tag in the field is said with the prompt, so that typing is not taken
// for starting afresh.
std::string TagPromptWords(const std::string& offered) {
  if (offered.empty()) return "Alpha, empty";
  return "Alpha, now " + Cp437ToUtf8(offered);
}

std::string SavedWords(int channel, double frequency, const std::string& tag) {
  const std::string words =
      "Channel " + std::to_string(channel) + " saved: " + MegahertzWords(frequency);
  return tag.empty() ? words : words + ", " + Cp437ToUtf8(tag);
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
    Ask(console, kChannelQuestion, "Save to which channel, 1 to 16?");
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
    Ask(console, ReplaceQuestion(slot),
        "Replace " + MegahertzWords(slot.frequency.Mhz()) + "? Yes or no.");
    if (!AnswerIsYes(console)) return SaveOutcome::kDeclined;
  }
  const std::string offered = OfferedTag(slot, lastFrequency);
  Ask(console, kTagPrompt, TagPromptWords(offered));
  const FieldResult tag =
      EditField(console, 0, 0, ChannelSlot::kTagWidth, TagCharacters(), offered);
  // Left without an answer: the program was asked to end, and saves nothing.
  if (tag.ending == FieldResult::Ending::kLeft) return SaveOutcome::kDeclined;
  const SettingsMerge merge = StoreInChannel(files, memory, channel, lastFrequency, tag.text);
  if (merge.changedElsewhere) ShowFileNotice(console, {std::string(kChangedElsewhere)});
  if (merge.failure) {
    ShowFileNotice(console, {FailedSaveText(*merge.failure, channel)});
    return SaveOutcome::kKept;
  }
  console.Narrate(Sentences{{SavedWords(channel, lastFrequency, tag.text)}});
  return SaveOutcome::kSaved;
}

}  // namespace

SaveOutcome SaveFrequencyDialog(Console& console, FileSystem& files, ChannelMemory& memory,
                                double lastFrequency, const std::function<void()>& redrawEntryRow) {
  if (!MaySave(lastFrequency)) {
    console.Beep();
    console.Narrate(Sentences{{"Only a frequency inside the accepted ranges can be saved."}});
    return SaveOutcome::kRefused;
  }
  Ask(console, kSaveQuestion,
      "Save this frequency, " + MegahertzWords(lastFrequency) + "? Yes or no.");
  SaveOutcome outcome = SaveOutcome::kDeclined;
  if (AnswerIsYes(console)) {
    outcome = SaveIntoChosenChannel(console, files, memory, lastFrequency);
  } else {
    ClearPrompt(console);
  }
  // The words of a save name what was saved; any other way out changed nothing.
  if (outcome == SaveOutcome::kDeclined) console.Narrate(Sentences{{"Nothing was changed."}});
  redrawEntryRow();
  return outcome;
}

}  // namespace korvan
