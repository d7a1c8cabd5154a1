#include "views/viewer.h"

#include <string>

#include "engine/codec.h"
#include "pc/code_page_437.h"
#include "screen/keys.h"
#include "screen/saved_rectangle.h"
#include "ui/markup.h"

namespace korvan {
namespace {

enum class View { kAlphaTags, kSwitchSequences };

// Where a table stands and where its columns are; the alpha-tag table is the
// wider one, so its rectangle is the one saved.
struct ViewLayout {
  int width;
  int left;
  int channelColumn;
  int frequencyColumn;
  int dataColumn;
  int dataWidth;
  const char* heading;  // line 2 of the table, between the frame's sides
  const char* hint;
};

constexpr int kTableTop = 3;
constexpr int kTableHeight = 21;
constexpr int kFirstChannelRow = 6;

const ViewLayout kAlphaLayout{
    74, 4, 7, 12, 23, 50,
    "                     |lbAlpha Tag|ob                      ",
    "LEFT/RIGHT to view switch sequences ■ ESC to exit"};
const ViewLayout kSwitchLayout{
    68, 7, 10, 15, 26, 44,
    "                |lbSwitch Sequence|ob               ",
    "LEFT/RIGHT to view alpha tags ■ ESC to exit"};

using enum PcColor;
constexpr ColorPair kScreenBehind{kBlack, kLightGrey};  // and the hint on it
constexpr ColorPair kOddChannel{kWhite, kBlue};
constexpr ColorPair kEvenChannel{kYellow, kBlue};
// What the screen outside the saved rectangle is left in after ESC.
constexpr ColorPair kClosedScreen{kWhite, kBlack};

const ViewLayout& LayoutOf(View view) {
  return view == View::kAlphaTags ? kAlphaLayout : kSwitchLayout;
}

// The glyphs of a frame line, left to right: the outer corner or joint, the
// rule, the joint of the Ch and Freq columns, the joint before the data column
// and the other outer corner or joint.
struct FrameGlyphs {
  std::string_view left, fill, ch, mid, right;
};

// A frame line: the Ch column 4 wide, the Freq column 10, the data column
// `dataWidth` + 2 (the blanks beside the data).
std::string FrameLine(int dataWidth, const FrameGlyphs& g) {
  return " " + Utf8ToCp437(g.left) + Cp437Run(g.fill, 4) + Utf8ToCp437(g.ch) +
         Cp437Run(g.fill, 10) + Utf8ToCp437(g.mid) + Cp437Run(g.fill, dataWidth + 2) +
         Utf8ToCp437(g.right) + " ";
}

std::string TableText(const ViewLayout& layout) {
  const int inner = layout.dataWidth + 2;
  const std::string shadow = "|pa  ";
  const std::string untouched(2, kUntouchedCell);
  const std::string channelRow =
      Utf8ToCp437("|ob ║    │          ║") + std::string(inner, ' ') + Utf8ToCp437("║ ") + shadow;
  std::string text = MarkupHeader(layout.width, kTableHeight);
  text += "|ob" + FrameLine(layout.dataWidth, {"╔", "═", "╤", "╦", "╗"}) + untouched;
  text += Utf8ToCp437(std::string(" ║ |lbCh|ob │   |lbFreq|ob   ║") + layout.heading + "║ ") +
          shadow;
  text += "|ob" + FrameLine(layout.dataWidth, {"╟", "─", "┼", "╫", "╢"}) + shadow;
  for (int channel = 1; channel <= ChannelMemory::kChannels; ++channel) text += channelRow;
  text += "|ob" + FrameLine(layout.dataWidth, {"╚", "═", "╧", "╩", "╝"}) + shadow;
  text += "|pa" + untouched + std::string(layout.width - 2, ' ');
  return text;
}

// Each switch as its number when UP and "__" when DOWN, single blanks
// between; nothing for a frequency that cannot be encoded.
std::string SequenceText(double frequency) {
  const Encoding encoding = EncodeFrequency(FrequencyText(frequency));
  if (!encoding.IsEncoded()) return "";
  std::string text;
  for (int n = 1; n <= SwitchSetting::kSwitches; ++n) {
    if (n > 1) text += ' ';
    text += encoding.setting.IsUp(n) ? FormatTwoColumns(n) : "__";
  }
  return text;
}

void PrintAt(Console& console, int row, int col, const std::string& text) {
  console.SetCursor(HiddenAt(row, col));
  console.PrintText(text);
}

void DrawChannel(Console& console, const ViewLayout& layout, View view, int channel,
                 const ChannelSlot& slot) {
  const int row = kFirstChannelRow + channel - 1;
  console.SetColor(channel % 2 == 1 ? kOddChannel : kEvenChannel);
  PrintAt(console, row, layout.channelColumn, FormatTwoColumns(channel));
  if (!slot.IsProgrammed()) {
    PrintAt(console, row, layout.frequencyColumn, std::string(8, ' '));
    PrintAt(console, row, layout.dataColumn, std::string(layout.dataWidth, ' '));
    return;
  }
  PrintAt(console, row, layout.frequencyColumn, FormatFrequency(slot.frequency.Mhz()));
  PrintAt(console, row, layout.dataColumn,
          view == View::kAlphaTags ? slot.tag : SequenceText(slot.frequency.Mhz()));
}

void DrawView(Console& console, const ChannelMemory& memory, View view) {
  const ViewLayout& layout = LayoutOf(view);
  PrintMarkup(console, kTableTop, layout.left, TableText(layout));
  console.SetColor(kScreenBehind);
  CenterPrint(console, 1, Utf8ToCp437(layout.hint));
  for (int channel = 1; channel <= ChannelMemory::kChannels; ++channel) {
    DrawChannel(console, layout, view, channel, memory.Slot(channel));
  }
}

void ClearToGrey(Console& console) {
  console.SetColor(kScreenBehind);
  console.ClearScreen();
}

}  // namespace

ModeExit ViewProgramming(Console& console, const ChannelMemory& memory) {
  View view = View::kAlphaTags;
  console.HideCursor();
  const SavedRectangle under(console, kTableTop, kAlphaLayout.left, kTableHeight,
                             kAlphaLayout.width);
  ClearToGrey(console);
  DrawView(console, memory, view);
  for (;;) {
    const std::optional<Key> key = console.PollKey();
    if (key == keys::kAltX || console.EndRequested()) return ModeExit::kExitProgram;
    if (key == keys::kLeft || key == keys::kRight) {
      view = view == View::kAlphaTags ? View::kSwitchSequences : View::kAlphaTags;
      ClearToGrey(console);
      DrawView(console, memory, view);
    } else if (key == keys::kEsc) {
      console.SetColor(kClosedScreen);
      console.ClearScreen();
      return ModeExit::kClosed;
    }
  }
}

}  // namespace korvan
