// KORVAN's catalogue of boxes: the help screens, the entry-error box with the
// accepted ranges, the ranges alone, and the internal-error box. Their rows
// are written in UTF-8, as they look, and become code page 437 as a box is
// put together.
#include "panel/message_boxes.h"

#include <string>
#include <vector>

#include "pc/code_page_437.h"
#include "ui/markup.h"
#include "ui/popups.h"

namespace korvan {
namespace {

using Rows = std::vector<std::string>;  // UTF-8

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

std::string Joined(const Rows& rows) {
  std::string text;
  for (const std::string& row : rows) text += Utf8ToCp437(row);
  return text;
}

// A box with the drop shadow: the top row ends in skip mode (its fillers are
// never shown, hence untouched cells), the others in shadow mode, and a last
// row lays the shadow under the box from its third column on.
std::string Shadowed(int boxWidth, const Rows& rows) {
  const std::string skipped = "|xa" + std::string(2, kUntouchedCell);
  std::string text = MarkupHeader(boxWidth + 2, static_cast<int>(rows.size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    text += Utf8ToCp437(rows[i]) + (i == 0 ? skipped : "|xc  ");
  }
  return text + "|xa  |xc" + std::string(static_cast<std::size_t>(boxWidth), ' ');
}

std::string HelpScreen() {
  const std::string rule = Repeat("═", 76);
  const std::string separator = " ╟" + Repeat("─", 76) + "╢ ";
  const Rows rows = {
      "|ob ╔" + rule + "╗ ",
      " ║  |lbKORVAN Help" + std::string(14, ' ') + PadRight(kNotice, 47) + "  |ob║ ",
      " ╠" + rule + "╣ ",
      " ║  |pbEnter a frequency in the range of |ob10.7450 to 51.7000|pb MHz, "
      "|ob143.7450 to     ║ ",
      " ║  184.7000|pb MHz, or |ob409.6625 to 512.0500|pb MHz.  KORVAN will then "
      "generate     |ob║ ",
      " ║  |pbthe proper switch sequence for entering that frequency into the "
      "Bearcat   |ob║ ",
      " ║  |pb101 scanner.  The sequence is also displayed graphically.  KORVAN "
      "will    |ob║ ",
      " ║  |pbshow an error message and help screen if the selected frequency "
      "is out    |ob║ ",
      " ║  |pbof range or if the frequency apparently cannot be encoded.       "
      "         |ob║ ",
      separator,
      " ║  |pbThe |obCTRL+S|pb key will enable you to save the most recently "
      "selected         |ob║ ",
      " ║  |pbfrequency to the KORVAN.INI file, which is then used to generate "
      "a chart  |ob║ ",
      " ║  |pbdetailing the switch sequences for programming your 16 channels. "
      " The     |ob║ ",
      " ║  CTRL+P|pb key will enable you to view your saved programming.       "
      "         |ob║ ",
      separator,
      " ║  |pbThe |obALT+L|pb key will turn on KORVAN's logging feature, which "
      "will save all  |ob║ ",
      " ║  |pbvalid entered frequencies to the file KORVAN.LOG.  Pressing "
      "ALT+L again   |ob║ ",
      " ║  |pbwill turn off the logging feature.                               "
      "         |ob║ ",
      separator,
      " ║  |pbThe |obALT+R|pb key will enable you to perform a reverse lookup, "
      "wherein you    |ob║ ",
      " ║  |pbmay manually select a switch sequence and have KORVAN display "
      "the actual  |ob║ ",
      " ║  |pbfrequency which corresponds to that sequence.                    "
      "         |ob║ ",
      separator,
      " ║  ALT+X|pb will exit the program.             " + std::string(kClosePhrase) +
          "  |ob║ ",
      " ╚" + rule + "╝ ",
  };
  return MarkupHeader(80, 25) + Joined(rows);
}

std::string ReverseLookupHelp() {
  const std::string rule = Repeat("═", 54);
  const std::string separator = "|ob ╟" + Repeat("─", 54) + "╢ ";
  return Shadowed(58, {
      "|ob ╔" + rule + "╗ ",
      "|ob ║  |pbUse the |obLEFT/RIGHT|pb arrow keys to select a switch,   |ob║ ",
      "|ob ║  |pbthen press |obSPACE|pb to toggle it UP or DOWN.  The LED  |ob║ ",
      "|ob ║  |pbdisplay will automatically update to show the       |ob║ ",
      "|ob ║  |pbfrequency which corresponds to the current switch   |ob║ ",
      "|ob ║  |pbsequence.  Press |obESC|pb to exit the reverse lookup     |ob║ ",
      "|ob ║  |pbmode and return to the frequency entry mode.        |ob║ ",
      separator,
      "|ob ║  |pbNote that the only valid settings for switches 14   |ob║ ",
      "|ob ║  |pband 15 are UP/UP [low band], DOWN/UP [middle        |ob║ ",
      "|ob ║  |pbband], and UP/DOWN [high band].  If these two       |ob║ ",
      "|ob ║  |pbswitches are both DOWN, the frequency display will  |ob║ ",
      "|ob ║  |pbshow 0.0000.                                        |ob║ ",
      separator,
      "|ob ║  |pb" + std::string(kClosePhrase) + "                     |ob║ ",
      "|ob ╚" + rule + "╝ ",
  });
}

// The accepted ranges, with or without the error line above them.
std::string Ranges(bool withError) {
  const std::string rule = Repeat("═", 60);
  const std::string separator = "|ob ╟" + Repeat("─", 60) + "╢ ";
  Rows rows = {"|ob ╔" + rule + "╗ "};
  if (withError) {
    rows.push_back(
        "|ob ║  |pbError: Incorrect entry format, or frequency out of range|ob  ║ ");
    rows.push_back(separator);
  }
  const Rows ranges = {
      "|ob ║  |pbRanges are:      |lbPUBLISHED               THEORETICAL|ob      ║ ",
      "|ob ║               30.0000 |pbto  |ob50.0000     10.7450 |pbto  |ob51.7000  ║ ",
      "|ob ║              146.0000 |pbto |ob174.0000    143.7450 |pbto |ob184.7000  ║ ",
      "|ob ║              416.0000 |pbto |ob512.0000    409.6625 |pbto |ob512.0500  ║ ",
      separator,
      "|ob ║  |pbThis program will accept all frequencies in these ranges|ob  ║ ",
      separator,
      "|ob ║  |pb" + std::string(kClosePhrase) + "|ob                           ║ ",
      "|ob ╚" + rule + "╝ ",
  };
  rows.insert(rows.end(), ranges.begin(), ranges.end());
  return Shadowed(64, rows);
}

std::string InternalError() {
  const std::string rule = Repeat("═", 32);
  return Shadowed(36, {
      "|oe ╔" + rule + "╗ ",
      "|oe ║       ■ INTERNAL ERROR ■       ║ ",
      "|oe ║   Unable to encode frequency   ║ ",
      "|oe ║  " + Repeat("─", 28) + "  ║ ",
      "|oe ║  Please contact the author at  ║ ",
      "|oe ║" + CenterIn(kContact, 32) + "║ ",
      "|oe ╚" + rule + "╝ ",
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
  return "";
}

void ShowMessageBox(Console& console, MessageBoxKind box) {
  // The two error boxes announce themselves.
  if (box == MessageBoxKind::kEntryError || box == MessageBoxKind::kInternalError) console.Beep();
  ShowPopup(console, MessageBoxText(box));
}

}  // namespace korvan
