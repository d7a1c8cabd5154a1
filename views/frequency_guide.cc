#include "views/frequency_guide.h"

#include <memory>
#include <string>

#include "channels/guide_writer.h"
#include "pc/code_page_437.h"
#include "screen/keys.h"
#include "screen/saved_rectangle.h"
#include "ui/markup.h"

namespace korvan {
namespace {

constexpr int kBoxTop = 4;
constexpr std::string_view kTune = "MBMLT180O4L8E10FGAGFGFEDEFEDEC3.";
constexpr ColourPair kProgress{PcColour::kLightCyan, PcColour::kRed};
constexpr ColourPair kDone{PcColour::kLightGreen, PcColour::kRed};

// The red announcement box with its drop shadow, 41 x 8 cells.
std::string GuideBoxText() {
  const std::string rows = Utf8ToCp437(
      "|oe ╔═══════════════════════════════════╗ |xa  "
      "|oe ║     |OeYOU FOUND THE EASTER EGG!|oe     ║ |xc  "
      "|oe ║  |peNow generating a |oecomplete|pe BC101|oe  ║ |xc  "
      "|oe ║  |pefrequency guide. [101GUIDE.LST]|oe  ║ |xc  "
      "|oe ║  |je───────────────────────────────|oe  ║ |xc  "
      "|oe ║        |leFrequency:|oe                 ║ |xc  "
      "|oe ╚═══════════════════════════════════╝ |xc  ");
  return MarkupHeader(41, 8) + rows + "|xa  |xc" + std::string(39, ' ');
}

struct BoxPlace {
  int top;
  int left;
  int FrequencyRow() const { return top + 5; }
};

// The tune plays in the background; the guide is written once it is over.
void PlayTune(Console& console) {
  console.PlayMusic(kTune);
  while (!console.EndRequested() && console.MusicNotesPending() > 0) console.Idle();
}

void ShowProgress(Console& console, BoxPlace box, std::string_view picture) {
  console.Locate(box.FrequencyRow(), box.left + 21, 0, 0, 0);
  console.SetColor(kProgress);
  console.PrintText(picture);
}

// False when the file could not be created or the write failed; the file is
// closed either way. The guide goes out in one piece: the bytes are ready
// long before the screen could show a second frame.
bool WriteGuideFile(Console& console, FileSystem& files, BoxPlace box) {
  const std::unique_ptr<OutputFile> file = files.Create(kGuideFileName);
  if (!file) return false;
  const std::string text =
      GuideText([&](std::string_view picture) { ShowProgress(console, box, picture); });
  const bool written = file->Write(text);
  const bool closed = file->Close();
  return written && closed;
}

void ShowDone(Console& console, BoxPlace box) {
  console.SetColor(kDone);
  console.Locate(box.FrequencyRow(), box.left + 4, 0, 0, 0);
  console.PrintText(std::string(31, ' '));
  console.Locate(box.FrequencyRow(), box.left + 7, 0, 0, 0);
  console.PrintText("Done - Press ESC to close");
}

void WaitForEsc(Console& console) {
  while (!console.EndRequested() && console.PollKey() != keys::kEsc) {
  }
}

}  // namespace

void GenerateGuide(Console& console, FileSystem& files) {
  const std::string boxText = GuideBoxText();
  const int width = static_cast<unsigned char>(boxText[0]);
  const int height = static_cast<unsigned char>(boxText[1]);
  const BoxPlace box{kBoxTop, CenteredStart(Console::kColumns, width)};

  console.HideCursor();
  const SavedRectangle under(console, box.top, box.left, height, width);
  PrintMarkup(console, box.top, box.left, boxText);
  PlayTune(console);
  // Asked to end while the tune played: the program ends without the guide.
  if (console.EndRequested()) return;
  // A failure skips the Done line and the wait: the box simply goes away.
  if (WriteGuideFile(console, files, box)) {
    ShowDone(console, box);
    WaitForEsc(console);
  }
}

}  // namespace korvan
