/*
 * Shows the channel memory as a framed table and stays in a key loop until ESC or ALT+X. Each draw
 * takes its positions from one of two layouts, prints the empty frame as markup, then writes the
 * channels row by row into the blank cells. LEFT and RIGHT both flip the view, which redraws
 * everything on a cleared screen. The cells under the wider table are saved before the first clear
 * and put back on ESC.
 */
#include "channels/viewer.h"

#include <cstdio>
#include <string>

#include "engine/codec.h"
#include "screen/keys.h"
#include "screen/saved_rectangle.h"
#include "ui/markup.h"

namespace korvan {
namespace {

enum class View { kAlphaTags, kSwitchSequences };

// Where a table stands and where its columns are; the alpha-tag table is the
// wider one, so its rectangle is the one saved.
struct ViewLayout {
  // Frame, blanks and shadow add 24 cells to the data, so width is dataWidth + 24: 50 gives 74 and
  // 44 gives 68.
  int width;
  int left;
  int channelColumn;
  int frequencyColumn;
  // The data starts 19 columns right of `left`, past the frame, both narrow columns and one blank:
  // 4 + 19 = 23.
  int dataColumn;
  int dataWidth;
  // Must fill dataWidth + 2 cells, not counting the colour codes, or the right side of the frame
  // shifts.
  const char* heading;  // line 2 of the table, between the frame's sides
  const char* hint;
};

constexpr int kTableTop = 3;
// Five lines surround the channel rows (top, heading, rule, bottom, shadow), which leaves 16 rows
// for channels.
constexpr int kTableHeight = 21;
constexpr int kFirstChannelRow = 6;

const ViewLayout kAlphaLayout{
    74, 4, 7, 12, 23, 50,
    "                     |lbAlpha Tag|ob                      ",
    "LEFT/RIGHT to view switch sequences \xFE ESC to exit"};
// The 44 data cells hold 15 two-cell switch entries and the 14 blanks between them.
const ViewLayout kSwitchLayout{
    68, 7, 10, 15, 26, 44,
    "                |lbSwitch Sequence|ob               ",
    "LEFT/RIGHT to view alpha tags \xFE ESC to exit"};

const ViewLayout& LayoutOf(View view) {
  return view == View::kAlphaTags ? kAlphaLayout : kSwitchLayout;
}

// A frame line: the Ch column 4 wide, the Freq column 10, the data column
// `dataWidth` + 2 (the blanks beside the data).
std::string FrameLine(int dataWidth, char left, char fill, char ch, char mid, char right) {
  return std::string(" ") + left + std::string(4, fill) + ch + std::string(10, fill) + mid +
         std::string(dataWidth + 2, fill) + right + ' ';
}

// Builds the frame with empty channel rows, each line exactly layout.width cells. The shadow sits
// one row down and two columns right: the first line ends in two `untouched` cells and the last
// one begins with them.
std::string TableText(const ViewLayout& layout) {
  const int inner = layout.dataWidth + 2;
  const std::string shadow = "|pa  ";
  const std::string untouched(2, '\xFF');
  std::string text = MarkupHeader(layout.width, kTableHeight);
  text += "|ob" + FrameLine(layout.dataWidth, '\xC9', '\xCD', '\xD1', '\xCB', '\xBB') + untouched;
  text += std::string(" \xBA |lbCh|ob \xB3   |lbFreq|ob   \xBA") + layout.heading + "\xBA " + shadow;
  text += "|ob" + FrameLine(layout.dataWidth, '\xC7', '\xC4', '\xC5', '\xD7', '\xB6') + shadow;
  for (int channel = 1; channel <= ChannelMemory::kChannels; ++channel) {
    text += "|ob \xBA    \xB3          \xBA" + std::string(inner, ' ') + "\xBA " + shadow;
  }
  text += "|ob" + FrameLine(layout.dataWidth, '\xC8', '\xCD', '\xCF', '\xCA', '\xBC') + shadow;
  text += "|pa" + untouched + std::string(layout.width - 2, ' ');
  return text;
}

// Right-aligns in two cells, so 5 becomes " 5". The remainder by 100 keeps the text within the
// buffer.
std::string TwoCells(int number) {
  char text[4];
  std::snprintf(text, sizeof text, "%2d", number % 100);
  return text;
}

// Each switch as its number when UP and "__" when DOWN, single blanks between.
std::string SequenceText(double frequency) {
  const SwitchSequence sequence = EncodeFrequency(FrequencyText(frequency));
  std::string text;
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    if (i > 0) text += ' ';
    text += sequence[i] == '1' ? TwoCells(static_cast<int>(i) + 1) : "__";
  }
  return text;
}

void PrintAt(Console& console, int row, int col, const std::string& text) {
  console.Locate(row, col, 0, 0, 0);
  console.PrintText(text);
}

// Writes only the text cells of one row, so the frame must already be there. A short tag needs no
// padding because the fresh table left blanks behind it.
void DrawChannel(Console& console, const ViewLayout& layout, View view, int channel,
                 const ChannelSlot& slot) {
  const int row = kFirstChannelRow + channel - 1;
  console.SetColor(channel % 2 == 1 ? 15 : 14, 1);
  PrintAt(console, row, layout.channelColumn, TwoCells(channel));
  if (!slot.IsProgrammed()) {
    PrintAt(console, row, layout.frequencyColumn, std::string(8, ' '));
    PrintAt(console, row, layout.dataColumn, std::string(layout.dataWidth, ' '));
    return;
  }
  PrintAt(console, row, layout.frequencyColumn, FormatFrequency(slot.frequency));
  PrintAt(console, row, layout.dataColumn,
          view == View::kAlphaTags ? slot.tag : SequenceText(slot.frequency));
}

void DrawView(Console& console, const ChannelMemory& memory, View view) {
  const ViewLayout& layout = LayoutOf(view);
  PrintMarkup(console, kTableTop, layout.left, TableText(layout));
  console.SetColor(0, 7);
  CenterPrint(console, 1, layout.hint);
  for (int channel = 1; channel <= ChannelMemory::kChannels; ++channel) {
    DrawChannel(console, layout, view, channel, memory.Slot(channel));
  }
}

void ClearToGrey(Console& console) {
  console.SetColor(0, 7);
  console.ClearScreen();
}

}  // namespace

ViewerExit ViewProgramming(Console& console, const ChannelMemory& memory) {
  View view = View::kAlphaTags;
  console.Locate(console.CursorRow(), console.CursorColumn(), 0, 0, 0);
  // Must be taken before ClearToGrey wipes these cells. The alpha table's columns 4 to 77 also
  // cover the switch table's 7 to 74.
  const SavedRectangle under(console, kTableTop, kAlphaLayout.left, kTableHeight,
                             kAlphaLayout.width);
  ClearToGrey(console);
  DrawView(console, memory, view);
  for (;;) {
    // An empty answer equals none of the keys, so the loop simply polls again.
    const std::optional<Key> key = console.PollKey();
    if (key == keys::kAltX) return ViewerExit::kExitProgram;
    if (key == keys::kLeft || key == keys::kRight) {
      view = view == View::kAlphaTags ? View::kSwitchSequences : View::kAlphaTags;
      // Without the clear, the edges of the wider alpha table would stay visible beside the switch
      // table.
      ClearToGrey(console);
      DrawView(console, memory, view);
    } else if (key == keys::kEsc) {
      console.SetColor(15, 0);
      // Clearing has to come before Restore, or it would wipe the cells just put back.
      console.ClearScreen();
      under.Restore(console);
      return ViewerExit::kClosed;
    }
  }
}

}  // namespace korvan
