// KORVAN's catalogue of boxes: the help screens, the entry-error box with the
// accepted ranges, the ranges alone, and the internal-error box. The texts
// hold box characters as code page 437 bytes.
#include <string>
#include <vector>

#include "panel/message_boxes.h"
#include "ui/markup.h"
#include "ui/popups.h"

namespace korvan {
namespace {

using Rows = std::vector<std::string>;

constexpr std::string_view kClosePhrase = "Press |obESC|pb to close this window.";
constexpr std::string_view kNotice = "Copyright (c) 2026 ZEP Software";
constexpr std::string_view kContact = "support@zep-software.invalid";

std::string Repeat(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

std::string PadRight(std::string_view text, int cells) {
  std::string padded(text);
  padded.resize(static_cast<std::size_t>(cells), ' ');
  return padded;
}

std::string CenterIn(std::string_view text, int cells) {
  const int left = (cells - static_cast<int>(text.size())) / 2;
  return PadRight(std::string(static_cast<std::size_t>(left), ' ') + std::string(text), cells);
}

std::string Join(const Rows& rows) {
  std::string text;
  for (const std::string& row : rows) text += row;
  return text;
}

// A box with the drop shadow: the top row ends in skip mode (its fillers are
// never shown, hence 255), the others in shadow mode, and a last row lays the
// shadow under the box from its third column on.
std::string Shadowed(int boxWidth, const Rows& rows) {
  std::string text = MarkupHeader(boxWidth + 2, static_cast<int>(rows.size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    text += rows[i] + (i == 0 ? "|xa\xFF\xFF" : "|xc  ");
  }
  return text + "|xa  |xc" + std::string(static_cast<std::size_t>(boxWidth), ' ');
}

std::string HelpScreen() {
  const std::string rule = Repeat("\xCD", 76);
  const std::string separator = " \xC7" + Repeat("\xC4", 76) + "\xB6 ";
  const Rows rows = {
      "|ob \xC9" + rule + "\xBB ",
      " \xBA  |lbKORVAN Help" + std::string(14, ' ') + PadRight(kNotice, 47) + "  |ob\xBA ",
      " \xCC" + rule + "\xB9 ",
      " \xBA  |pbEnter a frequency in the range of |ob10.7450 to 51.7000|pb MHz, "
      "|ob143.7450 to     \xBA ",
      " \xBA  184.7000|pb MHz, or |ob409.6625 to 512.0500|pb MHz.  KORVAN will then "
      "generate     |ob\xBA ",
      " \xBA  |pbthe proper switch sequence for entering that frequency into the "
      "Bearcat   |ob\xBA ",
      " \xBA  |pb101 scanner.  The sequence is also displayed graphically.  KORVAN "
      "will    |ob\xBA ",
      " \xBA  |pbshow an error message and help screen if the selected frequency "
      "is out    |ob\xBA ",
      " \xBA  |pbof range or if the frequency apparently cannot be encoded.       "
      "         |ob\xBA ",
      separator,
      " \xBA  |pbThe |obCTRL+S|pb key will enable you to save the most recently "
      "selected         |ob\xBA ",
      " \xBA  |pbfrequency to the KORVAN.INI file, which is then used to generate "
      "a chart  |ob\xBA ",
      " \xBA  |pbdetailing the switch sequences for programming your 16 channels. "
      " The     |ob\xBA ",
      " \xBA  CTRL+P|pb key will enable you to view your saved programming.       "
      "         |ob\xBA ",
      separator,
      " \xBA  |pbThe |obALT+L|pb key will turn on KORVAN's logging feature, which "
      "will save all  |ob\xBA ",
      " \xBA  |pbvalid entered frequencies to the file KORVAN.LOG.  Pressing "
      "ALT+L again   |ob\xBA ",
      " \xBA  |pbwill turn off the logging feature.                               "
      "         |ob\xBA ",
      separator,
      " \xBA  |pbThe |obALT+R|pb key will enable you to perform a reverse lookup, "
      "wherein you    |ob\xBA ",
      " \xBA  |pbmay manually select a switch sequence and have KORVAN display "
      "the actual  |ob\xBA ",
      " \xBA  |pbfrequency which corresponds to that sequence.                    "
      "         |ob\xBA ",
      separator,
      " \xBA  ALT+X|pb will exit the program.             " + std::string(kClosePhrase) +
          "  |ob\xBA ",
      " \xC8" + rule + "\xBC ",
  };
  return MarkupHeader(80, 25) + Join(rows);
}

std::string ReverseLookupHelp() {
  const std::string rule = Repeat("\xCD", 54);
  const std::string separator = "|ob \xC7" + Repeat("\xC4", 54) + "\xB6 ";
  return Shadowed(58, {
      "|ob \xC9" + rule + "\xBB ",
      "|ob \xBA  |pbUse the |obLEFT/RIGHT|pb arrow keys to select a switch,   |ob\xBA ",
      "|ob \xBA  |pbthen press |obSPACE|pb to toggle it UP or DOWN.  The LED  |ob\xBA ",
      "|ob \xBA  |pbdisplay will automatically update to show the       |ob\xBA ",
      "|ob \xBA  |pbfrequency which corresponds to the current switch   |ob\xBA ",
      "|ob \xBA  |pbsequence.  Press |obESC|pb to exit the reverse lookup     |ob\xBA ",
      "|ob \xBA  |pbmode and return to the frequency entry mode.        |ob\xBA ",
      separator,
      "|ob \xBA  |pbNote that the only valid settings for switches 14   |ob\xBA ",
      "|ob \xBA  |pband 15 are UP/UP [low band], DOWN/UP [middle        |ob\xBA ",
      "|ob \xBA  |pbband], and UP/DOWN [high band].  If these two       |ob\xBA ",
      "|ob \xBA  |pbswitches are both DOWN, the frequency display will  |ob\xBA ",
      "|ob \xBA  |pbshow 0.0000.                                        |ob\xBA ",
      separator,
      "|ob \xBA  |pb" + std::string(kClosePhrase) + "                     |ob\xBA ",
      "|ob \xC8" + rule + "\xBC ",
  });
}

// The accepted ranges, with or without the error line above them.
std::string Ranges(bool withError) {
  const std::string rule = Repeat("\xCD", 60);
  const std::string separator = "|ob \xC7" + Repeat("\xC4", 60) + "\xB6 ";
  Rows rows = {"|ob \xC9" + rule + "\xBB "};
  if (withError) {
    rows.push_back(
        "|ob \xBA  |pbError: Incorrect entry format, or frequency out of range|ob  \xBA ");
    rows.push_back(separator);
  }
  const Rows ranges = {
      "|ob \xBA  |pbRanges are:      |lbPUBLISHED               THEORETICAL|ob      \xBA ",
      "|ob \xBA               30.0000 |pbto  |ob50.0000     10.7450 |pbto  |ob51.7000  \xBA ",
      "|ob \xBA              146.0000 |pbto |ob174.0000    143.7450 |pbto |ob184.7000  \xBA ",
      "|ob \xBA              416.0000 |pbto |ob512.0000    409.6625 |pbto |ob512.0500  \xBA ",
      separator,
      "|ob \xBA  |pbThis program will accept all frequencies in these ranges|ob  \xBA ",
      separator,
      "|ob \xBA  |pb" + std::string(kClosePhrase) + "|ob                           \xBA ",
      "|ob \xC8" + rule + "\xBC ",
  };
  rows.insert(rows.end(), ranges.begin(), ranges.end());
  return Shadowed(64, rows);
}

std::string InternalError() {
  const std::string rule = Repeat("\xCD", 32);
  return Shadowed(36, {
      "|oe \xC9" + rule + "\xBB ",
      "|oe \xBA       \xFE INTERNAL ERROR \xFE       \xBA ",
      "|oe \xBA   Unable to encode frequency   \xBA ",
      "|oe \xBA  " + Repeat("\xC4", 28) + "  \xBA ",
      "|oe \xBA  Please contact the author at  \xBA ",
      "|oe \xBA" + CenterIn(kContact, 32) + "\xBA ",
      "|oe \xC8" + rule + "\xBC ",
  });
}

}  // namespace

std::string MessageBoxText(int box) {
  switch (box) {
    case 1: return HelpScreen();
    case 2: return ReverseLookupHelp();
    case 3: return Ranges(true);
    case 4: return Ranges(false);
    case 99: return InternalError();
    default: return "";
  }
}

void ShowMessageBox(Console& console, int box) {
  const std::string text = MessageBoxText(box);
  if (text.empty()) return;
  // The two error boxes announce themselves.
  if (box == 3 || box == 99) console.Tone(100, 1);
  ShowPopup(console, text);
}

}  // namespace korvan
