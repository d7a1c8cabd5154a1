/*
 * Checks the drawn switches by reading the SVG back rather than comparing whole strings.
 * SwitchesOf turns the markup into one DrawnSwitch for each switch, and the tests compare those
 * with the setting that was drawn. The reader looks for exact pieces of markup, such as attribute
 * order and the knob's x position, so a change to how the drawing is written has to be made here
 * too.
 */
#include "channels/switch_drawing.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/codec.h"
#include "testing/text_between.h"

namespace korvan {
namespace {

using testing::NextBetween;

// One drawn switch as a program reading the page sees it.
struct DrawnSwitch {
  std::string title;
  bool lampFilled = false;
  bool lampDrawn = false;
  std::vector<int> solidKnobTops;  // y of each filled knob
  int dashedKnobs = 0;
  bool framed = false;  // the heavy frame of a switch changed from the bank above
};

// Walks the markup once from left to right, with `at` carrying the place from one search to the
// next. It finds a switch by its labelled group, so it reads a bank and a single switch alike.
std::vector<DrawnSwitch> SwitchesOf(const std::string& svg) {
  std::vector<DrawnSwitch> switches;
  std::size_t at = 0;
  while (const auto label = NextBetween(svg, at, "<g role=\"img\" aria-label=\"", "\">")) {
    DrawnSwitch drawn;
    drawn.title = NextBetween(svg, at, "<title>", "</title>").value_or("");
    EXPECT_EQ(*label, drawn.title) << "label and title differ";
    // What is left of the cell after its title. A cell holds no inner group, so the first closing
    // tag is its own.
    const std::string body = NextBetween(svg, at, "", "</g>").value_or("");
    drawn.lampDrawn = body.find("<circle") != std::string::npos;
    // The frame alone has a stroke of 2; lamp, slot and dashed knobs use 1.
    drawn.framed = body.find("stroke-width=\"2\"") != std::string::npos;
    // Matched up to the fill, because an empty lamp also has a black stroke and would pass a
    // search for the colour alone.
    drawn.lampFilled = body.find("<circle cx=\"10\" cy=\"5\" r=\"3.5\" stroke=\"#000\" "
                                 "stroke-width=\"1\" fill=\"#000\"") != std::string::npos;
    std::size_t knob = 0;
    // Knobs start at x 5.5, the slot at 4 and the frame at 1, so this picks out the knobs only.
    while (const auto attributes = NextBetween(body, knob, "<rect x=\"5.5\" y=\"", "/>")) {
      if (attributes->find("fill=\"#000\"") != std::string::npos) {
        // The text found starts with the y value and stoi stops at the quote after it, so an UP
        // knob gives 24.
        drawn.solidKnobTops.push_back(std::stoi(*attributes));
      } else if (attributes->find("fill=\"none\"") != std::string::npos) {
        ++drawn.dashedKnobs;
      }
    }
    switches.push_back(drawn);
  }
  return switches;
}

std::string BankSvg(const SwitchSetting& setting, std::string_view label,
                    const SwitchSetting* above = nullptr) {
  std::string svg;
  AppendSwitchBankSvg(svg, setting, label, above);
  return svg;
}

std::string SingleSvg(int number, SwitchPosition position) {
  std::string svg;
  AppendSingleSwitchSvg(svg, number, position);
  return svg;
}

// The slot runs from y 22.5 to 45.5: a knob above 34 sits in its upper half.
constexpr int kSlotMiddle = 34;

TEST(SwitchDrawingTest, EachSwitchIsDrawnAndNamedAsItsSettingSays) {
  for (const char* frequency : {"146.52", "10.745", "51.7", "409.6625", "512.05", "184.7"}) {
    SCOPED_TRACE(frequency);
    const Encoding encoding = EncodeFrequency(frequency);
    ASSERT_TRUE(encoding.IsEncoded());
    const std::vector<DrawnSwitch> switches = SwitchesOf(BankSvg(encoding.setting, "bank"));
    // The loop and the look at switch 16 below index into the list, so a wrong count has to end
    // the test here.
    ASSERT_EQ(switches.size(), 16u);
    for (int k = 1; k <= 15; ++k) {
      SCOPED_TRACE(k);
      const DrawnSwitch& drawn = switches[k - 1];
      const bool up = encoding.setting.IsUp(k);
      EXPECT_EQ(drawn.title, "switch " + std::to_string(k) + (up ? " up" : " down"));
      EXPECT_TRUE(drawn.lampDrawn);
      EXPECT_EQ(drawn.lampFilled, up);
      ASSERT_EQ(drawn.solidKnobTops.size(), 1u);
      // An UP knob has its top at 24 and a DOWN knob at 35, one on each side of 34.
      EXPECT_EQ(drawn.solidKnobTops[0] < kSlotMiddle, up);
      EXPECT_EQ(drawn.dashedKnobs, 0);
      EXPECT_FALSE(drawn.framed);
    }
    const DrawnSwitch& delay = switches[15];
    EXPECT_EQ(delay.title, "switch 16 scan delay, either way");
    EXPECT_FALSE(delay.lampDrawn);
    EXPECT_TRUE(delay.solidKnobTops.empty());
    EXPECT_EQ(delay.dashedKnobs, 2);
  }
}

// Below another bank, exactly the switches set otherwise are framed and say
// so in words; the drawing stays the same otherwise.
TEST(SwitchDrawingTest, SwitchesSetOtherwiseThanInTheBankAboveAreFramed) {
  // The last pair repeats one frequency, the case where no switch may be framed.
  const std::pair<const char*, const char*> pairs[] = {
      {"146.52", "146.525"}, {"146.52", "460.0125"}, {"10.745", "51.7"}, {"146.52", "146.52"}};
  for (const auto& [first, second] : pairs) {
    SCOPED_TRACE(std::string(first) + " above " + second);
    const SwitchSetting above = EncodeFrequency(first).setting;
    const SwitchSetting below = EncodeFrequency(second).setting;
    const std::vector<DrawnSwitch> switches = SwitchesOf(BankSvg(below, "bank", &above));
    // The same setting drawn with no bank above, as the measure for what the frame may alter: the
    // title's ending and nothing about the knobs.
    const std::vector<DrawnSwitch> alone = SwitchesOf(BankSvg(below, "bank"));
    ASSERT_EQ(switches.size(), 16u);
    int changed = 0;
    for (int k = 1; k <= 15; ++k) {
      SCOPED_TRACE(k);
      const bool differs = above.IsUp(k) != below.IsUp(k);
      changed += differs ? 1 : 0;
      EXPECT_EQ(switches[k - 1].framed, differs);
      EXPECT_EQ(switches[k - 1].title, alone[k - 1].title + (differs ? ", changed" : ""));
      EXPECT_EQ(switches[k - 1].solidKnobTops, alone[k - 1].solidKnobTops);
    }
    EXPECT_FALSE(switches[15].framed);
    // Keeps the loop from passing on pairs that do not differ: two different frequencies must move
    // at least one switch, the same one none.
    EXPECT_EQ(changed > 0, std::string(first) != second);
  }
  // Drawn directly, since SingleSvg leaves `changed` at its default of false.
  const std::vector<DrawnSwitch> legend = SwitchesOf([] {
    std::string svg;
    AppendSingleSwitchSvg(svg, 1, SwitchPosition::kUp, true);
    return svg;
  }());
  ASSERT_EQ(legend.size(), 1u);
  EXPECT_TRUE(legend[0].framed);
  EXPECT_EQ(legend[0].title, "switch 1 up, changed");
}

TEST(SwitchDrawingTest, SwitchesAreNumberedOneToSixteenLeftToRight) {
  const std::string svg = BankSvg(EncodeFrequency("146.52").setting, "switches of channel 4");
  EXPECT_NE(svg.find("aria-label=\"switches of channel 4\""), std::string::npos);
  int expected = 1;
  // Below any column; the first cell is at 2, and later ones move right by 20, or by 28 across a
  // gap.
  int lastLeft = -1;
  std::size_t at = 0;
  while (const auto left = NextBetween(svg, at, "<g transform=\"translate(", " 0)\">")) {
    const std::string number =
        NextBetween(svg, at, "font-size=\"9\">", "</text>").value_or("");
    EXPECT_EQ(number, std::to_string(expected));
    EXPECT_GT(std::stoi(*left), lastLeft);
    lastLeft = std::stoi(*left);
    ++expected;
  }
  // One past the last number, as the count goes up after each cell: 16 cells leave 17.
  EXPECT_EQ(expected, 17);
}

TEST(SwitchDrawingTest, TheLegendsSwitchesStandAlone) {
  const std::vector<DrawnSwitch> up = SwitchesOf(SingleSvg(1, SwitchPosition::kUp));
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].title, "switch 1 up");
  EXPECT_TRUE(up[0].lampFilled);
  const std::vector<DrawnSwitch> down = SwitchesOf(SingleSvg(1, SwitchPosition::kDown));
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].title, "switch 1 down");
  // With at(), a drawing without a solid knob throws and fails the test instead of reading past
  // the end.
  EXPECT_GT(down[0].solidKnobTops.at(0), kSlotMiddle);
  const std::vector<DrawnSwitch> delay =
      SwitchesOf(SingleSvg(16, SwitchPosition::kEitherWay));
  ASSERT_EQ(delay.size(), 1u);
  EXPECT_EQ(delay[0].dashedKnobs, 2);
}

}  // namespace
}  // namespace korvan
