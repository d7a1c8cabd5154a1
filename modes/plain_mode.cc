#include "modes/plain_mode.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "channels/channel_memory.h"
#include "channels/channel_save.h"
#include "channels/guide_writer.h"
#include "channels/session_log.h"
#include "channels/settings_file.h"
#include "engine/codec.h"
#include "modes/one_shot.h"
#include "modes/program_exit.h"
#include "panel/answer_line.h"
#include "panel/front_panel.h"
#include "panel/message_boxes.h"
#include "pc/code_page_437.h"
#include "pc/terminal_text.h"
#include "ui/plain_text.h"
#include "views/frequency_guide.h"

namespace korvan {
namespace {

// The panel's own words before its field.
constexpr std::string_view kPrompt = "Enter Frequency: ";

constexpr std::string_view kCommands[] = {
    "Type a frequency in MHz, such as 146.52, or one of these:",
    "  r 1 2 3 5          the frequency of these switches up, the others down",
    "  s 3 Fire dispatch  save the last frequency to channel 3 with that alpha tag",
    "  c                  the 16 channels",
    "  l                  logging to KORVAN.LOG on or off",
    "  b                  brief answers on or off: the frequency and the switches up",
    "  help, h or ?       this list; an empty line gives the accepted ranges",
    "  q                  leave, as the end of the input does, writing the sheets",
};

// A word a voice can say, besides the "?" of the panel's own key.
bool IsHelp(std::string_view line) {
  return line == "?" || line == "h" || line == "H" || line == "help" || line == "Help" ||
         line == "HELP";
}

bool IsYes(std::string_view answer) {
  const std::string word = TrimBlanks(answer);
  return word == "y" || word == "Y" || word == "yes" || word == "Yes" || word == "YES";
}

// A tag typed in UTF-8 as a tag keeps it: every character code page 437
// has, in it, as the screen shows and /IMPORT stores them, but the glyphs of
// the bytes below 32, which a tag cannot hold; no more than it has room for.
std::string TagAsField(std::string_view typed) {
  std::string tag;
  for (char ch : Utf8ToCp437(typed)) {
    if (static_cast<unsigned char>(ch) >= 0x20) tag += ch;
  }
  tag.resize(std::min<std::size_t>(tag.size(), ChannelSlot::kTagWidth));
  return TrimBlanks(tag);
}

// The brief form leaves the switches to the frequency's own answer, so that
// a channel without a long tag stays on one braille line.
std::string ChannelLine(int channel, const ChannelSlot& slot, AnswerForm form) {
  const std::string number = "Channel " + std::to_string(channel) + ": ";
  if (!slot.IsProgrammed()) return number + "empty";
  const std::string tag = TrimBlanks(Cp437ToUtf8(slot.tag));
  if (form == AnswerForm::kBrief) {
    return number + FrequencyText(slot.frequency.Mhz()) + (tag.empty() ? "" : ", " + tag);
  }
  const Encoding encoding = EncodeFrequency(FrequencyText(slot.frequency.Mhz()));
  return number + AnswerLine(slot.frequency.Mhz(), encoding.setting) + (tag.empty() ? "" : "; " + tag);
}

class PlainSession {
 public:
  PlainSession(Program& program, LineInput& in, TextOutput& out, TextOutput& err,
               AnswerForm form)
      : program_(program), in_(in), out_(out), err_(err), brief_(form == AnswerForm::kBrief) {}

  int Run() {
    const SettingsLoad load =
        LoadSettings(program_.files, program_.state.channelMemory, kSettingsFileName);
    program_.state.settingsUnread = load.unreadable.has_value();
    Say(kProgramTitle);
    Say("Type help for the commands; q leaves.");
    for (const std::string& line : SettingsLoadLines(load)) Say(Cp437ToUtf8(line));
    if (program_.state.loggingOn) {
      const std::optional<std::string> refused =
          OpenLogSession(program_.files, program_.console.LocalTime(), program_.state.loggingOn);
      SayLogState();
      if (refused) Say(*refused);
    }
    for (;;) {
      const std::optional<std::string> line = Ask(kPrompt);
      if (!line) {
        // Ctrl+D or Ctrl+C left the prompt without a line end.
        if (in_.IsTerminal()) out_ << "\n";
        break;
      }
      if (!Handle(TrimBlanks(*line))) break;
    }
    return Leave();
  }

 private:
  void Say(std::string_view line) { out_ << line << "\n"; }
  void SayAll(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) Say(line);
  }
  // The prompt only where someone reads it; a pipe gets the answers alone.
  std::optional<std::string> Ask(std::string_view prompt) {
    if (in_.IsTerminal()) out_ << prompt;
    out_.Flush();
    std::optional<InputLine> line = in_.ReadLine();
    if (!line) return std::nullopt;
    if (line->cut) {
      Say("Only the first " + std::to_string(kLongestInputLine) +
          " bytes of a line are read; the rest of it is left out.");
    }
    return std::move(line->text);
  }

  // False for the line that leaves.
  bool Handle(std::string_view line) {
    const std::string_view command = line.substr(0, line.find(' '));
    const std::string rest = TrimBlanks(line.substr(command.size()));
    if (line.empty()) {
      SayAll(MessageBoxLines(MessageBoxKind::kRanges));
    } else if (IsHelp(line)) {
      for (std::string_view text : kCommands) Say(text);
    } else if (line == "q" || line == "Q") {
      return false;
    } else if (line == "c" || line == "C") {
      ListChannels();
    } else if (line == "b" || line == "B") {
      brief_ = !brief_;
      Say(brief_ ? "Brief answers: ON" : "Brief answers: OFF");
    } else if (line == "l" || line == "L") {
      const std::optional<std::string> refused =
          ToggleLogging(program_.files, program_.console.LocalTime(), program_.state.loggingOn);
      SayLogState();
      if (refused) Say(*refused);
    } else if (command == "r" || command == "R") {
      Lookup(rest);
    } else if (command == "s" || command == "S") {
      Save(rest);
    } else if (line.find_first_not_of(kFrequencyCharacters) == std::string_view::npos) {
      Entry(line);
    } else {
      Say("Not a frequency or a command: " + TerminalSafe(line) + " (help lists the commands)");
    }
    return true;
  }

  AnswerForm Form() const { return brief_ ? AnswerForm::kBrief : AnswerForm::kFull; }

  void SayLogState() { Say(program_.state.loggingOn ? "LogFile: ON" : "LogFile: OFF"); }

  void Entry(std::string_view typed) {
    const CheckedEntry checked = CheckFieldText(typed);
    RecordEntry(program_.state, program_.files, checked);
    if (checked.verdict == EntryVerdict::kGuide) {
      Guide();
    } else {
      SayAll(EntryLines(checked, Form()));
    }
  }

  // As in the reverse lookup, the switches become the current sequence and
  // their frequency the one CTRL+S offers, none when they give none.
  void Lookup(std::string_view list) {
    const SwitchList switches = ReadSwitchList(list);
    if (!switches.setting) {
      Say(switches.refusal);
      return;
    }
    program_.state.currentSequence = *switches.setting;
    program_.state.lastFrequency = DecodeSequence(*switches.setting);
    SayAll(LookupLines(*switches.setting, Form()));
  }

  void ListChannels() {
    const ChannelMemory& memory = program_.state.channelMemory;
    for (int channel = 1; channel <= ChannelMemory::kChannels; ++channel) {
      Say(ChannelLine(channel, memory.Slot(channel), Form()));
    }
  }

  // The save dialog's checks and questions, the channel and tag given on the
  // line: "s 3 Fire dispatch".
  void Save(std::string_view rest) {
    const Frequency last = program_.state.lastFrequency;
    if (!last) {
      // A lookup whose switches gave no band leaves nothing to save either.
      const std::optional<SwitchSetting>& shown = program_.state.currentSequence;
      Say(shown && shown->SelectedBand() == nullptr
              ? "Nothing to save: switches 14 and 15 are down."
              : "Nothing to save yet: enter a frequency first.");
      return;
    }
    const double frequency = last.Mhz();
    if (!MaySave(frequency)) {
      program_.console.Beep();
      Say("Only a frequency inside the accepted ranges can be saved.");
      return;
    }
    const std::string_view digits = rest.substr(0, rest.find(' '));
    const std::string tag = TrimBlanks(rest.substr(digits.size()));
    const int channel = ChosenChannel(digits);
    if (channel == 0) {
      Say("Not saved.");
      return;
    }
    const ChannelSlot& slot = program_.state.channelMemory.Slot(channel);
    if (AsksToReplace(slot, frequency)) {
      // Always said, so that a script sees which line answers it.
      out_ << ReplaceQuestion(slot) << "\n";
      const std::optional<std::string> answer = Ask("");
      if (!answer || !IsYes(*answer)) {
        Say("Not saved.");
        return;
      }
    }
    const SettingsMerge merge =
        StoreInChannel(program_.files, program_.state.channelMemory, channel, frequency,
                       tag.empty() ? OfferedTag(slot, frequency) : TagAsField(tag));
    if (merge.changedElsewhere) Say(kChangedElsewhere);
    if (merge.failure) {
      Say(FailedSaveText(*merge.failure, channel));
      failed_ = true;
      return;
    }
    Say(ChannelLine(channel, slot, Form()));
  }

  // 0 when declined, as by an empty channel field; none on the line asks
  // for one, and so does a channel above 16 or a word the channel field
  // could not hold, as the dialog asks again.
  int ChosenChannel(std::string_view digits) {
    std::optional<std::string> word;
    if (!digits.empty()) word = std::string(digits);
    for (;;) {
      if (!word) word = Ask(kChannelQuestion);
      if (!word) return 0;
      const std::string typed = TrimBlanks(*word);
      if (typed.size() <= kChannelFieldWidth &&
          typed.find_first_not_of(kChannelFieldCharacters) == std::string_view::npos) {
        const int channel = ChannelOfDigits(typed);
        if (channel <= ChannelMemory::kChannels) return channel;
      }
      word.reset();
    }
  }

  // The box's words but its last row, where the screen counts up.
  void Guide() {
    std::vector<std::string> words = PlainLines(GuideBoxText());
    words.pop_back();
    SayAll(words);
    out_.Flush();
    PlayGuideTune(program_.console, program_.state.tunes);
    const FileStatus written = WriteGuideFile(program_.files, [](std::string_view) {});
    if (written) {
      Say("Done.");
    } else {
      out_.Flush();
      err_ << FailureText({kGuideFileName, written.Reason()}) << ".\n";
      failed_ = true;
    }
  }

  // Ends with status 1 when anything the user relied on was not written.
  int Leave() {
    const std::vector<std::string> problems =
        ExitProblemLines(program_, WriteExitSheets(program_));
    out_.Flush();
    for (const std::string& line : problems) err_ << line << "\n";
    SayAll(CreditLines());
    out_.Flush();
    return failed_ || !problems.empty() ? 1 : 0;
  }

  Program& program_;
  LineInput& in_;
  TextOutput& out_;
  TextOutput& err_;
  bool brief_;
  bool failed_ = false;
};

}  // namespace

bool WantsPlainMode(const ProgramRequest& request, const char* term) {
  if (request.mode == ProgramMode::kPlain) return true;
  return request.mode == ProgramMode::kInteractive && term != nullptr &&
         std::string_view(term) == "dumb";
}

int RunPlainMode(Program& program, LineInput& in, TextOutput& out, TextOutput& err,
                 AnswerForm form) {
  return PlainSession(program, in, out, err, form).Run();
}

}  // namespace korvan
