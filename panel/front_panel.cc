#include "panel/front_panel.h"

#include <string>

#include "engine/frequency_text.h"
#include "panel/panel_colors.h"
#include "pc/code_page_437.h"
#include "ui/markup.h"

namespace korvan {
namespace {

namespace colors = panel_colors;

// Converted once to code page 437, where each of these characters is one byte, so that sizes and
// positions in a string count screen cells.
const std::string kDoubleVertical = Utf8ToCp437("║");
const std::string kSingleVertical = Utf8ToCp437("│");
const std::string kLowerHalves = Utf8ToCp437("▄▄");
const std::string kUpperHalves = Utf8ToCp437("▀▀");
const std::string kDecimalPoint = Utf8ToCp437("▀");

constexpr int kInterior = 64;
constexpr int kLedWindowWidth = 58;
constexpr int kLedTopRow = 14;
constexpr int kLedRows = 4;
constexpr int kGlyphWidth = 5;
constexpr int kIntegerDigits = 3;
constexpr int kDecimalDigits = 4;
constexpr int kFirstIntegerColumn = 15;
constexpr int kFirstDecimalColumn = 41;
// A glyph is 5 cells wide with 2 between, so the integer digits start at columns 15, 22 and 29 and
// the decimals at 41, 48, 55 and 62.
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
constexpr const char* kStartupB[kLedRows] = {"▄    ", "▀▄▄▄ ", "█   █", " ▀▀▀ "};
constexpr const char* kStartupC[kLedRows] = {"     ", " ▄▄▄ ", "█    ", " ▀▀▀ "};

std::string Blanks(int count) { return std::string(count, ' '); }

// A frame line of the interior's width: its corners or joints and the rule between.
std::string RuleLine(std::string_view left, std::string_view fill, std::string_view right) {
  return " " + Utf8ToCp437(left) + Cp437Run(fill, kInterior) + Utf8ToCp437(right) + " ";
}

// `inner` as code page 437 between the frame's sides.
std::string FramedLine(std::string_view inner) {
  return " " + kDoubleVertical + std::string(inner) + kDoubleVertical + " ";
}

// Centred in the frame's interior, the odd blank going to the left.
std::string CentredRedLine(std::string_view text) {
  // A text of 13 characters leaves 51 cells: 25 go to the right and 26 to the left. Its size is
  // taken as its width, so it must hold no markup and be at most 64 long.
  const int free = kInterior - static_cast<int>(text.size());
  const int right = free / 2;
  return FramedLine(Blanks(free - right) + "|eh" + std::string(text) + "|bh" + Blanks(right));
}

std::string RepeatedSlots(std::string_view slot) {
  std::string slots;
  for (int n = 0; n < kSwitchCount; ++n) slots += Utf8ToCp437(slot);
  return FramedLine("  |ah" + slots + "|bh  ");
}

std::string GlyphRow(const LedFont& font, int digit, int row) {
  // A digit's four rows lie one after another in its string: row 2 is the 5 characters from
  // position 10.
  return font[digit].substr(row * kGlyphWidth, kGlyphWidth);
}

// Row `row` (0 to 3) of the LED window at start-up: "bc.101" over 58 cells.
std::string StartupLedRow(const LedFont& font, int row) {
  const std::string gap(2, ' ');
  // The gaps have to agree with the column constants, since ShowLedFrequency later writes over
  // these digits: the point comes after 25 cells and the first decimal after 29, which are columns
  // 37 and 41.
  return Blanks(3) + Blanks(kGlyphWidth) + gap + Utf8ToCp437(kStartupB[row]) + gap +
         Utf8ToCp437(kStartupC[row]) + Blanks(3) + (row == kLedRows - 1 ? kDecimalPoint : " ") +
         Blanks(3) + GlyphRow(font, 1, row) + gap + GlyphRow(font, 0, row) + gap +
         GlyphRow(font, 1, row) + gap + Blanks(kGlyphWidth) + Blanks(3);
}

std::string LedWindowLine(std::string_view color, std::string_view cells) {
  return FramedLine("   " + std::string(color) + std::string(cells) + "|bh   ");
}

// Panel line 16, the entry row.
std::string EntryRowLine() {
  return FramedLine("   |la   LogFile:               |paEnter Frequency:          MHz   |bh   ");
}

// Panel line `line` (1 to 21) as markup without a header.
std::string PanelLine(int line, const LedFont& font) {
  switch (line) {
    case 1:
      return "|bh" + RuleLine("╔", "═", "╗");
    case 2:
      return FramedLine(Utf8ToCp437(
          "   |ahF1 for help |eh■|ah ALT+X to exit |eh■|ah Switch 16 enables scan delay|bh   "));
    case 3:
      return RuleLine("╟", "─", "╢");
    case 6:
      return FramedLine("    |ah1   2   3   4   5   6   7   8   9  10  11  12  13  14  15|bh   ");
    case 7:
      return RepeatedSlots("┌──┐");
    case 8:
    case 9:
      return RepeatedSlots("│  │");
    case 10:
      return RepeatedSlots("└──┘");
    case 11:
      return LedWindowLine("|ia", Blanks(kLedWindowWidth));
    case 12:
    case 13:
    case 14:
    case 15:
      return LedWindowLine("|ma", StartupLedRow(font, line - 12));
    case 16:
      return EntryRowLine();
    case 18:
      return RuleLine("╠", "═", "╣");
    case 19:
      return CentredRedLine(kProgramTitle);
    case 20:
      return CentredRedLine(kCopyrightNotice);
    case 21:
      return RuleLine("╚", "═", "╝");
    default:  // lines 4, 5 and 17: empty grey rows inside the frame
      return FramedLine(Blanks(kInterior));
  }
}

void PrintAt(Console& console, int row, int col, std::string_view text) {
  console.Locate(row, col);
  console.PrintText(text);
}

// A slot frame drawn by code: its top, its two sides over rows 10 and 11, its bottom.
void DrawSlotFrame(Console& console, int col, std::string_view top, std::string_view side,
                   std::string_view bottom) {
  PrintAt(console, 9, col, Utf8ToCp437(top));
  for (int row : {10, 11}) {
    PrintAt(console, row, col, Utf8ToCp437(side));
    // The two cells between the sides are left alone, so a new frame does not wipe what DrawToggle
    // put there.
    PrintAt(console, row, col + 3, Utf8ToCp437(side));
  }
  PrintAt(console, 12, col, Utf8ToCp437(bottom));
}

void DrawGlyphOrBlank(Console& console, const LedFont& font, char ch, int col) {
  for (int row = 0; row < kLedRows; ++row) {
    console.SetCursor(HiddenAt(kLedTopRow + row, col));
    console.PrintText(IsDigit(ch) ? GlyphRow(font, ch - '0', row) : Blanks(kGlyphWidth));
  }
}

}  // namespace

std::string PanelText(const LedFont& font) {
  std::string text = MarkupHeader(kPanelWidth, kPanelHeight);
  // No separator stands between the lines, so one that is wider or narrower than the header says
  // would shift those after it.
  for (int line = 1; line <= kPanelHeight; ++line) text += PanelLine(line, font);
  return text;
}

void DrawPanel(Console& console, const LedFont& font) {
  // The picture has empty slots and no log state; DrawToggles and ShowLogState fill them in
  // afterwards.
  PrintMarkup(console, kPanelTop, kPanelLeft, PanelText(font));
}

std::optional<int> SwitchAt(int row, int col) {
  if (row < kSwitchLabelRow || row > kSwitchSlotBottomRow) return std::nullopt;
  const int n = (col - kSwitchColumnOffset) / kSwitchPitch;
  // Column 11 gives 4 / 4 = 1 and column 70 gives 63 / 4 = 15, while column 71 gives 16 and is
  // turned away. The test on the column keeps out everything left of switch 1, where the division
  // gives 0 or less.
  if (col < kSwitchColumnOffset + kSwitchPitch || n > kSwitchCount) return std::nullopt;
  return n;
}

// Draws switch n alone, so moving the selection takes two calls: one to give the old switch its
// plain frame back and one for the new.
void DrawSwitchLabel(Console& console, int n, bool selected) {
  const int c = kSwitchPitch * n + kSwitchColumnOffset;
  console.SetCursor(HiddenAt(9, c));
  if (selected) {
    console.SetColor(colors::kSelectedSwitch);
    PrintAt(console, 8, c + 1, FormatTwoColumns(n));
    PrintAt(console, 8, c, "[");
    PrintAt(console, 8, c + 3, "]");
    DrawSlotFrame(console, c, "╔══╗", "║", "╚══╝");
  } else {
    console.SetColor(colors::kSwitch);
    PrintAt(console, 8, c, " " + FormatTwoColumns(n) + " ");
    DrawSlotFrame(console, c, "┌──┐", "│", "└──┘");
  }
}

void DrawToggle(Console& console, int n, bool up) {
  const int c = 4 * n + 8;
  auto put = [&](int row, std::string_view cells) {
    console.SetCursor(HiddenAt(row, c));
    console.PrintText(cells);
  };
  // Both branches write the two lamp rows and the two slot rows, so the earlier position needs no
  // wiping first.
  if (up) {
    console.SetColor(colors::kLitLamp);
    put(6, kLowerHalves);
    put(7, kUpperHalves);
    console.SetColor(colors::kSwitch);
    put(10, kUpperHalves);
    put(11, "  ");
  } else {
    console.SetColor(colors::kSwitch);
    put(6, "  ");
    put(7, "  ");
    put(10, "  ");
    put(11, kLowerHalves);
  }
}

void DrawToggles(Console& console, const SwitchSetting& setting) {
  for (int n = 1; n <= kSwitchCount; ++n) DrawToggle(console, n, setting.IsUp(n));
}

void ShowLedFrequency(Console& console, const LedFont& font, std::string_view integerText,
                      std::string_view decimalText) {
  std::string integer(integerText);
  // Texts "51" and "7" become " 51" and "7000". The blank is drawn too, which wipes a hundreds
  // digit left from the frequency before.
  if (integer.size() < kIntegerDigits) integer.insert(0, kIntegerDigits - integer.size(), ' ');
  std::string decimals(decimalText);
  if (decimals.size() < kDecimalDigits) decimals.append(kDecimalDigits - decimals.size(), '0');
  console.SetColor(colors::kLedDigits);
  for (int i = 0; i < kIntegerDigits; ++i) {
    DrawGlyphOrBlank(console, font, integer[i], kFirstIntegerColumn + kDigitPitch * i);
  }
  console.SetCursor(HiddenAt(kPointRow, kPointColumn));
  console.PrintText(kDecimalPoint);
  for (int i = 0; i < kDecimalDigits; ++i) {
    DrawGlyphOrBlank(console, font, decimals[i], kFirstDecimalColumn + kDigitPitch * i);
  }
}

void ShowLogState(Console& console, bool loggingOn) {
  console.Locate(kEntryRow, kLogStateColumn);
  if (loggingOn) {
    console.SetColor(colors::kLogOn);
    // The blank after ON covers the last letter of OFF.
    console.PrintText("ON ");
  } else {
    console.SetColor(colors::kLogOff);
    console.PrintText("OFF");
  }
}

void WipeActualLine(Console& console) {
  console.SetColor(colors::kActualBlank);
  console.SetCursor(HiddenAt(kActualRow, kActualColumn));
  console.PrintText(Blanks(kActualWidth));
}

void RedrawEntryRow(Console& console, bool loggingOn) {
  // This markup stands alone, so it sets |bh itself. It also blanks the entry field and the log
  // state, which is why ShowLogState has to follow.
  PrintMarkup(console, kEntryRow, kPanelLeft,
              MarkupHeader(kPanelWidth, 1) + "|bh" + EntryRowLine());
  ShowLogState(console, loggingOn);
}

}  // namespace korvan
