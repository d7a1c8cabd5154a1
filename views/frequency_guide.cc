#include "views/frequency_guide.h"

#include <string>

#include "channels/guide_writer.h"
#include "files/file_failure.h"
#include "screen/keys.h"
#include "screen/saved_rectangle.h"
#include "ui/box_frame.h"
#include "ui/markup.h"
#include "ui/plain_text.h"
#include "views/file_notice.h"

namespace korvan {
namespace {

constexpr int kBoxTop = 4;
constexpr std::string_view kTune = "MBMLT180O4L8E10FGAGFGFEDEFEDEC3.";
constexpr ColorPair kProgress{PcColor::kLightCyan, PcColor::kRed};
constexpr ColorPair kDone{PcColor::kLightGreen, PcColor::kRed};

struct BoxPlace {
  int top;
  int left;
  int FrequencyRow() const { return top + 5; }
};

void ShowProgress(Console& console, BoxPlace box, std::string_view picture) {
  console.SetCursor(HiddenAt(box.FrequencyRow(), box.left + 21));
  console.SetColor(kProgress);
  console.PrintText(picture);
}

void ShowDone(Console& console, BoxPlace box) {
  console.SetColor(kDone);
  console.SetCursor(HiddenAt(box.FrequencyRow(), box.left + 4));
  console.PrintText(std::string(31, ' '));
  console.SetCursor(HiddenAt(box.FrequencyRow(), box.left + 7));
  const std::string done = "Done - Press ESC to close";
  console.PrintText(done);
  console.Narrate(Sentences{{done}});
}

void WaitForEsc(Console& console) {
  while (!console.EndRequested() && console.PollKey() != keys::kEsc) {
  }
}

}  // namespace

// The red announcement box with its drop shadow, 41 x 8 cells; the progress
// is written into the room behind "Frequency:".
std::string GuideBoxText() {
  constexpr ColorPair kFrame{PcColor::kYellow, PcColor::kRed};
  constexpr BoxStyle kStyle{kFrame, 31, false, true};
  constexpr std::size_t kProgressRoom = 9;  // a blank and the "###.####" picture
  return BoxText(kStyle, {
      BoxLine::Centred("|OeYOU FOUND THE EASTER EGG!"),
      BoxLine::Text("|peNow generating a |oecomplete|pe BC101"),
      BoxLine::Text("|pefrequency guide. [101GUIDE.LST]"),
      BoxLine::Rule({PcColor::kLightBlue, PcColor::kRed}),
      BoxLine::Centred("|leFrequency:" + ColorCode(kFrame) + std::string(kProgressRoom, ' ')),
  });
}

// The tune plays in the background; the guide is written once its last note
// has started. The wait wakes only as each note starts.
void PlayGuideTune(Console& console, TuneQueue& tunes) {
  console.PlayTones(tunes.Queue(kTune, console.MonotonicMs()));
  while (!console.EndRequested() && tunes.NotesPending(console.MonotonicMs()) > 0) {
    console.IdleFor(static_cast<int>(tunes.MsUntilNextNote(console.MonotonicMs()).value()));
  }
}

// The guide goes out in one piece, replaced whole as every other file: the
// bytes are ready long before the screen could show a second frame, and a
// full disk leaves the old guide rather than a cut one.
FileStatus WriteGuideFile(FileSystem& files,
                          const std::function<void(std::string_view)>& progress) {
  return files.ReplaceWhole(kGuideFileName, GuideText(progress));
}

void GenerateGuide(Console& console, FileSystem& files, TuneQueue& tunes) {
  const std::string boxText = GuideBoxText();
  const int width = static_cast<unsigned char>(boxText[0]);
  const int height = static_cast<unsigned char>(boxText[1]);
  const BoxPlace box{kBoxTop, CenteredStart(Console::kColumns, width)};

  console.HideCursor();
  const SavedRectangle under(console, box.top, box.left, height, width);
  PrintMarkup(console, box.top, box.left, boxText);
  console.Narrate(Sentences{PlainLines(boxText)});
  PlayGuideTune(console, tunes);
  // Asked to end while the tune played: the program ends without the guide.
  if (console.EndRequested()) return;
  const FileStatus written = WriteGuideFile(
      files, [&](std::string_view picture) { ShowProgress(console, box, picture); });
  if (!written) {
    ShowFileNotice(console, {FailureText({kGuideFileName, written.Reason()}) + "."});
    return;
  }
  ShowDone(console, box);
  WaitForEsc(console);
}

}  // namespace korvan
