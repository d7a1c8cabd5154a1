/*
 * Answers frequencies and switch lists as plain lines of text, without the panel. RunOneShot
 * checks the frequencies first and then the optional switch list, writing answers to one stream as
 * it goes and holding refusals back until the end. The exit status depends on whether any refusal
 * was held. CheckFieldText and ReadSwitchList turn typed text into checked values, and EntryLines
 * and LookupLines turn those into words.
 */
#include "modes/one_shot.h"

#include <algorithm>

#include "engine/codec.h"
#include "panel/answer_line.h"
#include "panel/front_panel.h"
#include "panel/message_boxes.h"
#include "pc/terminal_text.h"

namespace korvan {
namespace {

constexpr std::string_view kSeparators = ", ";

// The length is limited before the digits are converted, so a long number cannot overflow. "07" is
// switch 7, while "007", "0" and "16" give nothing.
std::optional<int> SwitchNumber(std::string_view word) {
  if (word.empty() || word.size() > 2 ||
      word.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  const int n = word.size() == 1 ? word[0] - '0' : (word[0] - '0') * 10 + (word[1] - '0');
  if (n < 1 || n > SwitchSetting::kSwitches) return std::nullopt;
  return n;
}

void WriteLines(TextOutput& to, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) to << line << "\n";
}

}  // namespace

CheckedEntry CheckFieldText(std::string_view typed) {
  // A text longer than the panel's field could never have been typed there.
  if (typed.size() > static_cast<std::size_t>(kEntryWidth) ||
      typed.find_first_not_of(kFrequencyCharacters) != std::string_view::npos) {
    // The default result counts as refused, and EntryLines gives it the entry error's words.
    // "146.00269" ends here for its nine characters, although its first eight would be accepted.
    return {};
  }
  return CheckEntry(typed);
}

SwitchList ReadSwitchList(std::string_view list) {
  SwitchSetting setting;
  std::size_t start = list.find_first_not_of(kSeparators);
  while (start != std::string_view::npos) {
    // The last word has no separator after it; the search then gives npos, which is brought back
    // to the end of the list.
    const std::size_t end = std::min(list.find_first_of(kSeparators, start), list.size());
    const std::string_view word = list.substr(start, end - start);
    const std::optional<int> n = SwitchNumber(word);
    if (!n) return {std::nullopt, "Not a switch number from 1 to 15: " + TerminalSafe(word)};
    // Flip reverses a switch, so without this test a list such as "9 9" would put switch 9 down
    // again.
    if (!setting.IsUp(*n)) setting.Flip(*n);
    start = list.find_first_not_of(kSeparators, end);
  }
  // An empty list gets here with all switches down: it is a valid setting that selects no band,
  // not a refusal.
  return {setting, ""};
}

std::vector<std::string> EntryLines(const CheckedEntry& checked, AnswerForm form) {
  switch (checked.verdict) {
    case EntryVerdict::kAnswer:
      if (form == AnswerForm::kBrief) return {BriefLine(checked.setting)};
      return {AnswerLine(checked.entry.value, checked.setting)};
    case EntryVerdict::kInternalError:
      return MessageBoxLines(MessageBoxKind::kInternalError);
    // The guide's hidden entry writes a file, which no line answer does:
    // here 101.101 is only a frequency out of range.
    case EntryVerdict::kGuide:
    case EntryVerdict::kEntryError:
      break;
  }
  return MessageBoxLines(MessageBoxKind::kEntryError);
}

std::vector<std::string> LookupLines(const SwitchSetting& setting, AnswerForm form) {
  // The brief form goes first because BriefLine has its own words for a setting without a band.
  if (form == AnswerForm::kBrief) return {BriefLine(setting)};
  if (setting.SelectedBand() == nullptr) return BandNoteLines();
  return {AnswerLine(DecodeSequence(setting).Mhz(), setting)};
}

AnswerForm AskedForm(const ProgramRequest& request) {
  return request.brief ? AnswerForm::kBrief : AnswerForm::kFull;
}

// A refused frequency is named before its reasons; one longer than any
// frequency field is named by its start, so that a stray megabyte of
// argument does not come back on the screen whole.
constexpr std::size_t kLongestNamedArgument = 64;

std::string NamedArgument(const std::string& typed) {
  if (typed.size() <= kLongestNamedArgument) return typed + ":";
  return typed.substr(0, kLongestNamedArgument) + "... (" + std::to_string(typed.size()) +
         " bytes, cut at " + std::to_string(kLongestNamedArgument) + "):";
}

int RunOneShot(const ProgramRequest& request, TextOutput& out, TextOutput& err) {
  const AnswerForm form = AskedForm(request);
  std::vector<std::string> refusals;
  for (const std::string& typed : request.frequencies) {
    const CheckedEntry checked = CheckFieldText(typed);
    if (checked.verdict == EntryVerdict::kAnswer) {
      WriteLines(out, EntryLines(checked, form));
    } else {
      refusals.push_back(NamedArgument(typed));
      const std::vector<std::string> lines = EntryLines(checked, form);
      refusals.insert(refusals.end(), lines.begin(), lines.end());
    }
  }
  if (request.upSwitches) {
    const SwitchList list = ReadSwitchList(*request.upSwitches);
    if (!list.setting) {
      refusals.push_back(list.refusal);
    } else if (list.setting->SelectedBand() == nullptr) {
      // The list was read correctly but gives no frequency, so its explanation goes with the
      // refusals and makes the status 1.
      const std::vector<std::string> lines = LookupLines(*list.setting, form);
      refusals.insert(refusals.end(), lines.begin(), lines.end());
    } else {
      WriteLines(out, LookupLines(*list.setting, form));
    }
  }
  // Answers are flushed before the refusals are written, which keeps the order when both streams
  // reach the same terminal.
  out.Flush();
  WriteLines(err, refusals);
  err.Flush();
  return refusals.empty() ? 0 : 1;
}

}  // namespace korvan
