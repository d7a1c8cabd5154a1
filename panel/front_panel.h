// The drawn replica of the scanner's face: 68 columns by 21 rows with its top-left
// cell at row 3, column 7. The panel keeps no state; the modes decide what it shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/switch_setting.h"
#include "panel/led_font.h"
#include "panel/version.h"
#include "screen/console.h"

namespace korvan {

inline constexpr std::string_view kProgramTitle = "KORVAN Switch Code Generator v" KORVAN_VERSION;
inline constexpr std::string_view kCopyrightNotice = "Copyright (C) 2026 ZEP Software";

// The entry row's field in words, for whoever hears what is in front.
inline constexpr std::string_view kEntryFieldWords = "Enter Frequency";

inline constexpr int kPanelTop = 3;
inline constexpr int kPanelLeft = 7;
inline constexpr int kPanelWidth = 68;
inline constexpr int kPanelHeight = 21;
inline constexpr int kSwitchCount = SwitchSetting::kSwitches;
inline constexpr int kEntryRow = 18;
inline constexpr int kEntryColumn = 55;
inline constexpr int kEntryWidth = 8;
inline constexpr int kActualRow = 13;
inline constexpr int kActualColumn = 49;
inline constexpr int kActualWidth = 21;

// The whole panel as one markup text, header included; the LED window shows
// its start-up picture in `font`.
std::string PanelText(const LedFont& font);

void DrawPanel(Console& console, const LedFont& font);
// Switch n (1 to 15): its number label and slot frame, bracketed in red when selected.
void DrawSwitchLabel(Console& console, int n, bool selected);
// The switch whose label or slot covers the screen cell, if any.
std::optional<int> SwitchAt(int row, int col);
// Switch n's lamp and knob in the UP or DOWN position.
void DrawToggle(Console& console, int n, bool up);
// All 15 toggles as `setting` sets them.
void DrawToggles(Console& console, const SwitchSetting& setting);
// integerText: up to 3 digits or blanks; decimalText: 0 to 4 digits.
void ShowLedFrequency(Console& console, const LedFont& font, std::string_view integerText,
                      std::string_view decimalText);
void ShowLogState(Console& console, bool loggingOn);
// Blanks the "Actual:" read-out of row 13.
void WipeActualLine(Console& console);
// Puts row 18 back as the panel draws it; the entry field is left to the line editor.
void RedrawEntryRow(Console& console, bool loggingOn);

}  // namespace korvan
