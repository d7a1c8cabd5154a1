// KORVAN's catalogue of boxes: the help screens, the entry-error box with the
// accepted ranges, the ranges alone, and the internal-error box. Their rows
// are written in UTF-8, as they look, and become code page 437 as a box is
// put together.
#include "panel/message_boxes.h"

#include <string>
#include <vector>

#include "pc/code_page_437.h"
#include "ui/box_frame.h"
#include "ui/markup.h"
#include "ui/plain_text.h"
#include "ui/popups.h"

namespace korvan {
namespace {

// |ob turns the key's name yellow and |pb goes back to white. MessageBoxLines counts on exactly
// two codes of three characters in this phrase: 37 characters leave 31 cells.
constexpr std::string_view kClosePhrase = "Press |obESC|pb to close this window.";
constexpr std::string_view kNotice = "Copyright (c) 2026 ZEP Software";
constexpr std::string_view kContact = "support@zep-software.invalid";

using enum PcColor;

// Yellow frames on blue, white words with yellow keys and ranges.
constexpr BoxStyle kHelpStyle{{kYellow, kBlue}, 72, true, false};
// 50 is the cell count of the longest rows in this help, such as the one ending in "The LED",
// colour codes not counted. A longer row needs a larger number here.
constexpr BoxStyle kReverseLookupHelpStyle{{kYellow, kBlue}, 50, true, true};
// 56 cells are what the error line and the sentence on accepted frequencies take, and the rows of
// ranges end at the same cell.
constexpr BoxStyle kRangesStyle{{kYellow, kBlue}, 56, false, true};
// The request to contact the author and the contact itself are both 28 cells long, so neither can
// grow without this number.
constexpr BoxStyle kInternalErrorStyle{{kYellow, kRed}, 28, false, true};
// The notice stands from the 26th cell of the help's title line on.
constexpr std::size_t kNoticeStart = 25;

// Fills up with blanks to `cells` characters; a longer text would be cut. It counts characters,
// not cells, so colour codes have to stay outside: "KORVAN Help" has 11 and gets 14 blanks, while
// the |lb in front of it is added by the caller.
std::string PadRight(std::string_view text, std::size_t cells) {
  std::string padded(text);
  padded.resize(cells, ' ');
  return padded;
}

// The text rows each open with their own colour code, so a range broken over two rows, such as
// 143.7450 to 184.7000, is switched to yellow again on the second. The last row carries the
// closing phrase beside the ALT+X hint instead of giving it a row of its own.
std::string HelpScreen() {
  const std::vector<BoxLine> lines = {
      BoxLine::Text("|lb" + PadRight("KORVAN Help", kNoticeStart) + std::string(kNotice)),
      BoxLine::DoubleSeparator(),
      BoxLine::Text("|pbEnter a frequency in the range of |ob10.7450 to 51.7000|pb MHz, "
                    "|ob143.7450 to"),
      BoxLine::Text("|ob184.7000|pb MHz, or |ob409.6625 to 512.0500|pb MHz.  KORVAN will then "
                    "generate"),
      BoxLine::Text("|pbthe proper switch sequence for entering that frequency into the Bearcat"),
      BoxLine::Text("|pb101 scanner.  The sequence is also displayed graphically.  KORVAN will"),
      BoxLine::Text("|pbshow an error message and help screen if the selected frequency is out"),
      BoxLine::Text("|pbof range or if the frequency apparently cannot be encoded."),
      BoxLine::SingleSeparator(),
      BoxLine::Text("|pbThe |obCTRL+S|pb key will enable you to save the most recently selected"),
      BoxLine::Text("|pbfrequency to the KORVAN.INI file, which is then used to generate a chart"),
      BoxLine::Text("|pbdetailing the switch sequences for programming your 16 channels.  The"),
      BoxLine::Text("|obCTRL+P|pb key will enable you to view your saved programming."),
      BoxLine::SingleSeparator(),
      BoxLine::Text("|pbThe |obALT+L|pb key will turn on KORVAN's logging feature, which will "
                    "save all"),
      BoxLine::Text("|pbvalid entered frequencies to the file KORVAN.LOG.  Pressing ALT+L again"),
      BoxLine::Text("|pbwill turn off the logging feature."),
      BoxLine::SingleSeparator(),
      BoxLine::Text("|pbThe |obALT+R|pb key will enable you to perform a reverse lookup, wherein "
                    "you"),
      BoxLine::Text("|pbmay manually select a switch sequence and have KORVAN display the actual"),
      BoxLine::Text("|pbfrequency which corresponds to that sequence."),
      BoxLine::SingleSeparator(),
      BoxLine::Text("|obALT+X|pb will exit the program.", std::string(kClosePhrase)),
  };
  return BoxText(kHelpStyle, lines);
}

// The reverse lookup's words on switches 14 and 15, the part of its help
// that says why a setting gives no frequency.
std::vector<BoxLine> BandNote() {
  // Kept apart from the rest of the help because BandNoteLines hands out the same words alone. The
  // rows are broken to fit the 50 cells of kReverseLookupHelpStyle.
  return {
      BoxLine::Text("|pbNote that the only valid settings for switches 14"),
      BoxLine::Text("|pband 15 are UP/UP [low band], DOWN/UP [middle"),
      BoxLine::Text("|pbband], and UP/DOWN [high band].  If these two"),
      BoxLine::Text("|pbswitches are both DOWN, the frequency display will"),
      BoxLine::Text("|pbshow 0.0000."),
  };
}

std::string ReverseLookupHelp() {
  std::vector<BoxLine> lines = {
      BoxLine::Text("|pbUse the |obLEFT/RIGHT|pb arrow keys to select a switch,"),
      BoxLine::Text("|pbthen press |obSPACE|pb to toggle it UP or DOWN.  The LED"),
      BoxLine::Text("|pbdisplay will automatically update to show the"),
      BoxLine::Text("|pbfrequency which corresponds to the current switch"),
      BoxLine::Text("|pbsequence.  Press |obESC|pb to exit the reverse lookup"),
      BoxLine::Text("|pbmode and return to the frequency entry mode."),
      BoxLine::SingleSeparator(),
  };
  // The note goes between two separators, after the keys and before the closing phrase.
  const std::vector<BoxLine> note = BandNote();
  lines.insert(lines.end(), note.begin(), note.end());
  lines.push_back(BoxLine::SingleSeparator());
  lines.push_back(BoxLine::Text("|pb" + std::string(kClosePhrase)));
  return BoxText(kReverseLookupHelpStyle, lines);
}

// The accepted ranges, with or without the error line above them.
std::string Ranges(bool withError) {
  // One list serves both boxes, so the ranges shown after a wrong entry cannot differ from those
  // shown on request.
  std::vector<BoxLine> lines;
  if (withError) {
    lines.push_back(BoxLine::Text("|pbError: Incorrect entry format, or frequency out of range"));
    lines.push_back(BoxLine::SingleSeparator());
  }
  // Blanks line up the columns: a two-digit frequency such as 30.0000 has one more in front than
  // 146.0000, and its "to" is followed by two. The limits are plain text; the theoretical ones are
  // written out again in HelpScreen, so a change to the accepted ranges has to be made in both.
  const std::vector<BoxLine> ranges = {
      BoxLine::Text("|pbRanges are:      |lbPUBLISHED               THEORETICAL"),
      BoxLine::Text("|ob             30.0000 |pbto  |ob50.0000     10.7450 |pbto  |ob51.7000"),
      BoxLine::Text("|ob            146.0000 |pbto |ob174.0000    143.7450 |pbto |ob184.7000"),
      BoxLine::Text("|ob            416.0000 |pbto |ob512.0000    409.6625 |pbto |ob512.0500"),
      BoxLine::SingleSeparator(),
      BoxLine::Text("|pbThis program will accept all frequencies in these ranges"),
      BoxLine::SingleSeparator(),
      BoxLine::Text("|pb" + std::string(kClosePhrase)),
  };
  lines.insert(lines.end(), ranges.begin(), ranges.end());
  return BoxText(kRangesStyle, lines);
}

// The main loop shows this box when a frequency has passed the range check but the encoder finds
// no setting for it. The rows carry no colour codes, and the rule takes its colour from the
// frame's style.
std::string InternalError() {
  return BoxText(kInternalErrorStyle, {
      BoxLine::Centred("■ INTERNAL ERROR ■"),
      BoxLine::Centred("Unable to encode frequency"),
      BoxLine::Rule(kInternalErrorStyle.frame),
      BoxLine::Text("Please contact the author at"),
      BoxLine::Centred(std::string(kContact)),
  });
}

}  // namespace

std::string MessageBoxText(MessageBoxKind box) {
  switch (box) {
    case MessageBoxKind::kHelp: return HelpScreen();
    case MessageBoxKind::kReverseLookupHelp: return ReverseLookupHelp();
    case MessageBoxKind::kEntryError: return Ranges(true);
    case MessageBoxKind::kRanges: return Ranges(false);
    case MessageBoxKind::kInternalError: return InternalError();
  }
  // Reached only by a value that is none of the five kinds above; the switch has no default, which
  // lets a compiler warn when a new kind is not handled.
  return "";
}

// Gives a box's words as plain lines, made from the same markup that is shown, so the two cannot
// drift apart. The closing phrase is left out where it forms a line of its own.
std::vector<std::string> MessageBoxLines(MessageBoxKind box) {
  std::vector<std::string> lines = PlainLines(MessageBoxText(box));
  // The phrase's cells: its text without its two colour codes.
  const int closeCells = static_cast<int>(kClosePhrase.size()) - 6;
  // The phrase goes through PlainLines as well, under a header for one row of 31 cells, so that it
  // is compared in the same form as the lines of the box.
  const std::vector<std::string> close =
      PlainLines(MarkupHeader(closeCells, 1) + Utf8ToCp437(kClosePhrase));
  // Removes lines equal to the whole phrase and leaves a line that merely contains it. The
  // internal-error box has no such phrase and keeps all its lines.
  std::erase(lines, close.front());
  return lines;
}

// Puts the note into a box of the reverse lookup help's style first, because PlainLines works on
// finished box markup and not on BoxLine rows.
std::vector<std::string> BandNoteLines() {
  return PlainLines(BoxText(kReverseLookupHelpStyle, BandNote()));
}

void ShowMessageBox(Console& console, MessageBoxKind box) {
  // The two error boxes announce themselves.
  if (box == MessageBoxKind::kEntryError || box == MessageBoxKind::kInternalError) console.Beep();
  ShowPopup(console, MessageBoxText(box));
}

}  // namespace korvan
