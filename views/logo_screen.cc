#include "views/logo_screen.h"

#include <array>
#include <cstdint>
#include <string>

#include "pc/code_page_437.h"
#include "ui/markup.h"

namespace korvan {
namespace {

constexpr int kLogoWidth = 66;
constexpr int kLogoHeight = 8;
constexpr std::int64_t kShowMs = 2000;
// Around the logo, and what the screen is cleared to for the panel after it.
constexpr ColorPair kScreen{PcColor::kWhite, PcColor::kBlack};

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

// No key is read, so nothing shortens the wait; a signal may wake a sleep
// sooner, and the wait then sleeps again until its time is up.
void WaitTwoSeconds(Console& console) {
  const std::int64_t end = console.MonotonicMs() + kShowMs;
  for (std::int64_t now = console.MonotonicMs(); now < end && !console.EndRequested();
       now = console.MonotonicMs()) {
    console.IdleFor(static_cast<int>(end - now));
  }
}

}  // namespace

void ShowLogoScreen(Console& console) {
  console.SetTextMode();
  console.SetColor(kScreen);
  console.ClearScreen();
  console.HideCursor();
  PrintMarkup(console, CenteredStart(Console::kRows, kLogoHeight),
              CenteredStart(Console::kColumns, kLogoWidth), LogoText());
}

void CloseLogoScreen(Console& console) {
  console.HideCursor();
  WaitTwoSeconds(console);
  console.SetColor(kScreen);
  console.ClearScreen();
}

}  // namespace korvan
