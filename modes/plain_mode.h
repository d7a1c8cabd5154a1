// The interactive program as lines of text, for screen readers, braille
// displays, serial consoles and pipes: no cursor addressing, colours or box
// drawing. Each line typed is a frequency or a one-letter command; the
// answers are the one-shot lines and the boxes' own words. It reads and
// writes the same files as the full screen, through the same operations.
#pragma once

#include "files/line_input.h"
#include "files/text_output.h"
#include "modes/command_line.h"
#include "panel/answer_line.h"
#include "panel/program.h"

namespace korvan {

// "--plain", or an interactive run on a terminal that says it is dumb
// (TERM=dumb), which could not show the panel.
bool WantsPlainMode(const ProgramRequest& request, const char* term);

// Loads the channels, answers lines until "q" or the end of the input, then
// writes the programming sheets as ALT+X does. The console is the clock and
// the speaker; nothing is drawn on it. Prompts go out only when `in` is a
// terminal. Answers start in `form`, which "b" switches. Answers the exit
// status.
int RunPlainMode(Program& program, LineInput& in, TextOutput& out, TextOutput& err,
                 AnswerForm form);

}  // namespace korvan
