#include "panel/front_panel.h"

#include <string>

#include "ui/markup.h"

namespace korvan {
namespace {

// Code page 437 bytes of the frame and the lamps.
constexpr char kDoubleHorizontal = '\xCD';
constexpr char kSingleHorizontal = '\xC4';
constexpr const char* kDoubleVertical = "\xBA";
constexpr const char* kSingleVertical = "\xB3";
constexpr const char* kLowerHalves = "\xDC\xDC";
constexpr const char* kUpperHalves = "\xDF\xDF";
constexpr const char* kDecimalPoint = "\xDF";

constexpr int kInterior = 64;
constexpr int kLedWindowWidth = 58;
constexpr int kLedTopRow = 14;
constexpr int kLedRows = 4;
constexpr int kGlyphWidth = 5;
constexpr int kIntegerDigits = 3;
constexpr int kDecimalDigits = 4;
constexpr int kFirstIntegerColumn = 15;
constexpr int kFirstDecimalColumn = 41;
constexpr int kDigitPitch = 7;
constexpr int kPointRow = 17;
constexpr int kPointColumn = 37;
constexpr int kLogStateColumn = 24;
// Switch n's label (row 8) and slot (rows 9 to 12) stand in the four columns
// from 4n + 7; the switches stand side by side without a gap.
constexpr int kSwitchLabelRow = 8;
constexpr int kSwitchSlotBottomRow = 12;
constexpr int kSwitchPitch = 4;
constexpr int kSwitchColumnOffset = 7;

// The start-up picture's "b" and "c" in integer positions 2 and 3.
constexpr const char* kStartupB[kLedRows] = {"\xDC    ", "\xDF\xDC\xDC\xDC ", "\xDB   \xDB",
                                             " \xDF\xDF\xDF "};
constexpr const char* kStartupC[kLedRows] = {"     ", " \xDC\xDC\xDC ", "\xDB    ",
                                             " \xDF\xDF\xDF "};

std::string Blanks(int count) { return std::string(count, ' '); }

std::string RuleLine(char left, char fill, char right) {
  return std::string(" ") + left + std::string(kInterior, fill) + right + " ";
}

std::string FramedLine(std::string_view inner) {
  return std::string(" ") + kDoubleVertical + std::string(inner) + kDoubleVertical + " ";
}

// Centred in the frame's interior, the odd blank going to the left.
std::string CentredRedLine(std::string_view text) {
  const int free = kInterior - static_cast<int>(text.size());
  const int right = free / 2;
  return FramedLine(Blanks(free - right) + "|eh" + std::string(text) + "|bh" + Blanks(right));
}

std::string RepeatedSlots(const char* slot) {
  std::string slots;
  for (int n = 0; n < kSwitchCount; ++n) slots += slot;
  return FramedLine("  |ah" + slots + "|bh  ");
}

std::string GlyphRow(const LedFont& font, int digit, int row) {
  return font[digit].substr(row * kGlyphWidth, kGlyphWidth);
}

// Row `row` (0 to 3) of the LED window at start-up: "bc.101" over 58 cells.
std::string StartupLedRow(int row) {
  static const LedFont font = MakeLedFont();
  const std::string gap(2, ' ');
  return Blanks(3) + Blanks(kGlyphWidth) + gap + kStartupB[row] + gap + kStartupC[row] + Blanks(3) +
         (row == kLedRows - 1 ? kDecimalPoint : " ") + Blanks(3) + GlyphRow(font, 1, row) + gap +
         GlyphRow(font, 0, row) + gap + GlyphRow(font, 1, row) + gap + Blanks(kGlyphWidth) +
         Blanks(3);
}

std::string LedWindowLine(std::string_view colour, std::string_view cells) {
  return FramedLine("   " + std::string(colour) + std::string(cells) + "|bh   ");
}

std::string TwoCellNumber(int n) { return n < 10 ? " " + std::to_string(n) : std::to_string(n); }

void PrintAt(Console& console, int row, int col, std::string_view text) {
  console.Locate(row, col);
  console.PrintText(text);
}

void DrawGlyphOrBlank(Console& console, const LedFont& font, char ch, int col) {
  const bool digit = ch >= '0' && ch <= '9';
  for (int row = 0; row < kLedRows; ++row) {
    console.Locate(kLedTopRow + row, col, 0, 0, 0);
    console.PrintText(digit ? GlyphRow(font, ch - '0', row) : Blanks(kGlyphWidth));
  }
}

}  // namespace

std::string PanelLine(int line) {
  switch (line) {
    case 1:
      return "|bh" + RuleLine('\xC9', kDoubleHorizontal, '\xBB');
    case 2:
      return FramedLine(
          "   |ahF1 for help |eh\xFE|ah ALT+X to exit |eh\xFE|ah Switch 16 enables "
          "scan delay|bh   ");
    case 3:
      return RuleLine('\xC7', kSingleHorizontal, '\xB6');
    case 6:
      return FramedLine("    |ah1   2   3   4   5   6   7   8   9  10  11  12  13  14  15|bh   ");
    case 7:
      return RepeatedSlots("\xDA\xC4\xC4\xBF");
    case 8:
    case 9:
      return RepeatedSlots("\xB3  \xB3");
    case 10:
      return RepeatedSlots("\xC0\xC4\xC4\xD9");
    case 11:
      return LedWindowLine("|ia", Blanks(kLedWindowWidth));
    case 12:
    case 13:
    case 14:
    case 15:
      return LedWindowLine("|ma", StartupLedRow(line - 12));
    case 16:
      return FramedLine(
          "   |la   LogFile:               |paEnter Frequency:          MHz   |bh   ");
    case 18:
      return RuleLine('\xCC', kDoubleHorizontal, '\xB9');
    case 19:
      return CentredRedLine(kProgramTitle);
    case 20:
      return CentredRedLine(kCopyrightNotice);
    case 21:
      return RuleLine('\xC8', kDoubleHorizontal, '\xBC');
    default:  // lines 4, 5 and 17: empty grey rows inside the frame
      return FramedLine(Blanks(kInterior));
  }
}

std::string PanelText() {
  std::string text = MarkupHeader(kPanelWidth, kPanelHeight);
  for (int line = 1; line <= kPanelHeight; ++line) text += PanelLine(line);
  return text;
}

void DrawPanel(Console& console) { PrintMarkup(console, kPanelTop, kPanelLeft, PanelText()); }

std::optional<int> SwitchAt(int row, int col) {
  if (row < kSwitchLabelRow || row > kSwitchSlotBottomRow) return std::nullopt;
  const int n = (col - kSwitchColumnOffset) / kSwitchPitch;
  if (col < kSwitchColumnOffset + kSwitchPitch || n > kSwitchCount) return std::nullopt;
  return n;
}

void DrawSwitchLabel(Console& console, int n, bool selected) {
  const int c = kSwitchPitch * n + kSwitchColumnOffset;
  console.Locate(9, c, 0, 0, 0);
  if (selected) {
    console.SetColor(4, 7);
    PrintAt(console, 8, c + 1, TwoCellNumber(n));
    PrintAt(console, 8, c, "[");
    PrintAt(console, 8, c + 3, "]");
    PrintAt(console, 9, c, "\xC9\xCD\xCD\xBB");
    for (int row : {10, 11}) {
      PrintAt(console, row, c, kDoubleVertical);
      PrintAt(console, row, c + 3, kDoubleVertical);
    }
    PrintAt(console, 12, c, "\xC8\xCD\xCD\xBC");
  } else {
    console.SetColor(0, 7);
    PrintAt(console, 8, c, " " + TwoCellNumber(n) + " ");
    PrintAt(console, 9, c, "\xDA\xC4\xC4\xBF");
    for (int row : {10, 11}) {
      PrintAt(console, row, c, kSingleVertical);
      PrintAt(console, row, c + 3, kSingleVertical);
    }
    PrintAt(console, 12, c, "\xC0\xC4\xC4\xD9");
  }
}

void DrawToggle(Console& console, int n, bool up) {
  const int c = 4 * n + 8;
  auto put = [&](int row, const char* cells) {
    console.Locate(row, c, 0, 0, 0);
    console.PrintText(cells);
  };
  if (up) {
    console.SetColor(12, 7);
    put(6, kLowerHalves);
    put(7, kUpperHalves);
    console.SetColor(0, 7);
    put(10, kUpperHalves);
    put(11, "  ");
  } else {
    console.SetColor(0, 7);
    put(6, "  ");
    put(7, "  ");
    put(10, "  ");
    put(11, kLowerHalves);
  }
}

void DrawToggles(Console& console, std::string_view sequence) {
  for (int n = 1; n <= kSwitchCount; ++n) {
    DrawToggle(console, n, n <= static_cast<int>(sequence.size()) && sequence[n - 1] == '1');
  }
}

void ShowLedFrequency(Console& console, const LedFont& font, std::string_view integerText,
                      std::string_view decimalText) {
  std::string integer(integerText);
  if (integer.size() < kIntegerDigits) integer.insert(0, kIntegerDigits - integer.size(), ' ');
  std::string decimals(decimalText);
  if (decimals.size() < kDecimalDigits) decimals.append(kDecimalDigits - decimals.size(), '0');
  console.SetColor(12, 0);
  for (int i = 0; i < kIntegerDigits; ++i) {
    DrawGlyphOrBlank(console, font, integer[i], kFirstIntegerColumn + kDigitPitch * i);
  }
  console.Locate(kPointRow, kPointColumn, 0, 0, 0);
  console.PrintText(kDecimalPoint);
  for (int i = 0; i < kDecimalDigits; ++i) {
    DrawGlyphOrBlank(console, font, decimals[i], kFirstDecimalColumn + kDigitPitch * i);
  }
}

void ShowLogState(Console& console, bool loggingOn) {
  console.Locate(kEntryRow, kLogStateColumn);
  if (loggingOn) {
    console.SetColor(10, 0);
    console.PrintText("ON ");
  } else {
    console.SetColor(12, 0);
    console.PrintText("OFF");
  }
}

void WipeActualLine(Console& console) {
  console.SetColor(4, 0);
  console.Locate(kActualRow, kActualColumn, 0, 0, 0);
  console.PrintText(Blanks(kActualWidth));
}

void RedrawEntryRow(Console& console, bool loggingOn) {
  PrintMarkup(console, kEntryRow, kPanelLeft, MarkupHeader(kPanelWidth, 1) + "|bh" + PanelLine(16));
  ShowLogState(console, loggingOn);
}

}  // namespace korvan
