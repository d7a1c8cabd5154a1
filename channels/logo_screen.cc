#include "channels/logo_screen.h"

#include <array>
#include <cmath>
#include <string>

#include "channels/settings_file.h"
#include "screen/code_page_437.h"
#include "ui/markup.h"

namespace korvan {
namespace {

constexpr int kLogoWidth = 66;
constexpr int kLogoHeight = 8;
constexpr double kShowSeconds = 2;
constexpr double kSecondsPerDay = 86400;
// Around the logo, and what the screen is cleared to for the panel after it.
constexpr ColourPair kScreen{PcColour::kWhite, PcColour::kBlack};

// Rows 1 to 7: the emblem (25 columns, an outline around a red band), four
// blanks, and the letters Z E P (11 columns each, two blanks apart).
constexpr std::array<const char*, 7> kPictureRows = {
    "|pa   ▄▄▄█████████████▄▄▄       ███████████  ███████████  ██████████▄",
    "|pa ▄█▀▀               ▀▀█▄            ▄██▀  ███          ███      ██",
    "|pa█▌|pe▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀|pa▐█         ▄██▀    ███          ███      ██",
    "|pa█▌|pe  ▄█▄    ▄█▄    ▄█▄  |pa▐█       ▄██▀      █████████    ██████████▀",
    "|pa█▌|pe▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄|pa▐█     ▄██▀        ███          ███        ",
    "|pa ▀█▄▄               ▄▄█▀     ██▀          ███          ███        ",
    "|pa   ▀▀▀█████████████▀▀▀       ███████████  ███████████  ███        ",
};
constexpr const char* kNameRow =
    "|pb                      Z E P   S O F T W A R E                     |pa";

std::string LogoText() {
  std::string text = MarkupHeader(kLogoWidth, kLogoHeight);
  for (const char* row : kPictureRows) text += Utf8ToCp437(row);
  return text + kNameRow;
}

// Two seconds by the time of day, which starts again from 0 at midnight.
// The wait sleeps until the time is up; a signal may wake it sooner.
void WaitTwoSeconds(Console& console) {
  const double start = console.SecondsSinceMidnight();
  for (;;) {
    double now = console.SecondsSinceMidnight();
    if (now < start) now += kSecondsPerDay;
    if (now >= start + kShowSeconds) return;
    console.IdleFor(static_cast<int>(std::ceil((start + kShowSeconds - now) * 1000)));
  }
}

}  // namespace

void ShowLogoScreen(Console& console, FileSystem& files, ChannelMemory& memory) {
  console.SetTextMode();
  console.SetColor(kScreen);
  console.ClearScreen();
  console.HideCursor();
  PrintMarkup(console, CenteredStart(Console::kRows, kLogoHeight),
              CenteredStart(Console::kColumns, kLogoWidth), LogoText());
  LoadSettings(files, memory, kSettingsFileName);
  console.HideCursor();
  WaitTwoSeconds(console);
  console.SetColor(kScreen);
  console.ClearScreen();
}

}  // namespace korvan
