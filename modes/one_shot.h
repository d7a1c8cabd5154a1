// Answers without the screen: "korvan 146.52 ..." prints each frequency's
// answer line, "korvan --up 1,2,3" the line of the frequency those switches
// give. Nothing is read or written but the two streams, so scripts may ask
// anywhere, with or without a terminal.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/switch_setting.h"
#include "files/text_output.h"
#include "modes/command_line.h"
#include "panel/answer_line.h"
#include "panel/entry_check.h"

namespace korvan {

// The switches named in `list` UP and the others DOWN; the numbers stand
// apart by commas or blanks, each named once or more. Nothing, with the
// line that says why, when a word is not a switch number 1 to 15.
struct SwitchList {
  std::optional<SwitchSetting> setting;
  std::string refusal;
};
SwitchList ReadSwitchList(std::string_view list);

// The check of a text as the frequency field would have taken it: one it
// could not hold (more than 8 characters, others than digits and points) is
// an entry error like any other refused one.
CheckedEntry CheckFieldText(std::string_view typed);

// What a checked entry says: its answer line in `form`, or the words of the
// box the screen would show for it.
std::vector<std::string> EntryLines(const CheckedEntry& checked, AnswerForm form);
// What a setting's frequency is: its answer line in `form`, or why switches
// 14 and 15 select no band (the reverse lookup's words, or the brief line's).
std::vector<std::string> LookupLines(const SwitchSetting& setting, AnswerForm form);

// The form the command line asks the answers in: brief with "--brief".
AnswerForm AskedForm(const ProgramRequest& request);

// Answers the request's frequencies, then its "--up" list, one line each
// (brief with "--brief") on
// `out`; every refused one says why on `err`, after the other lines. Exit
// status 0 when every question had an answer, else 1.
int RunOneShot(const ProgramRequest& request, TextOutput& out, TextOutput& err);

}  // namespace korvan
