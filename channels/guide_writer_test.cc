/*
 * Checks the text that GuideText returns, from its size and headings down to the switches on each
 * frequency line. The guide is built once, split at CR LF and shared by the tests that read lines,
 * which tell headings from frequencies by their shape. Switches are checked in both directions:
 * those read from a line are decoded to a frequency, and a sweep in doubles is encoded to
 * switches. The last test builds the guide again to record what the progress callback hears.
 */
#include "channels/guide_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/codec.h"
#include "pc/code_page_437.h"
#include "testing/switch_positions.h"

namespace korvan {
namespace {

const std::string kIndent(10, ' ');

// The callback does nothing but has to be there: GuideText calls it without testing for an empty
// std::function, which would throw.
std::string WholeGuide() { return GuideText([](std::string_view) {}); }

// The guide split at CR LF; the closing form feed is the last element.
const std::vector<std::string>& GuideLines() {
  // Built on the first call and kept for the rest of the run, so the tests that read lines share
  // one guide of about 1.8 MB.
  static const std::vector<std::string> lines = [] {
    const std::string text = WholeGuide();
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
      result.push_back(text.substr(start, end - start));
    }
    result.push_back(text.substr(start));
    return result;
  }();
  return lines;
}

// A frequency line is 10 + 8 + 1 + 51 = 70 characters. Frame and banner lines are 70 long too, so
// the point at column 13 decides; the size is tested first so that an empty line is not indexed.
bool IsFrequencyLine(const std::string& line) { return line.size() == 70 && line[13] == '.'; }
bool IsHeadingTop(const std::string& line) { return line.substr(0, 11) == kIndent + "\xC9"; }

// The switch numbers a frequency line shows, read from their columns.
std::string ShownSequence(const std::string& line) {
  std::string sequence;
  // The first cell follows ten blanks, the eight-character frequency and one blank: 10 + 8 + 1 =
  // 19. Nine cells of three and six of four then reach the line's end at 70.
  std::size_t at = 19;
  for (int sw = 1; sw <= 15; ++sw) {
    const std::size_t width = sw < 10 ? 3 : 4;
    const std::string cell = line.substr(at, width);
    const std::string up = std::string(width - std::to_string(sw).size(), ' ') + std::to_string(sw);
    // A cell that is neither its right-aligned number nor blank fails here, although it still
    // enters the sequence as '0'.
    EXPECT_TRUE(cell == up || cell == std::string(width, ' ')) << line;
    sequence += cell == up ? '1' : '0';
    at += width;
  }
  return sequence;
}

std::string Banner(int blanksBefore, const std::string& title) {
  return kIndent + "\xBA" + std::string(blanksBefore, '\xB0') + title +
         std::string(58 - blanksBefore - title.size(), '\xB0') + "\xBA";
}

TEST(GuideText, HasTheSizeAndCountsOfTheFullGuide) {
  const auto& lines = GuideLines();
  std::size_t bytes = 0;
  for (const auto& line : lines) bytes += line.size() + 2;
  // The sum gave every line a CR LF, which the closing form feed lacks, hence the 2 less. 24,576
  // lines of 72 bytes, 188 headings of 218, 187 form-feed lines of 3 and the last byte make
  // 1,811,018.
  EXPECT_EQ(bytes - 2, 1'811'018u);
  EXPECT_EQ(lines.back(), "\x0C");
  int headings = 0, frequencies = 0, formFeeds = 0;
  for (const auto& line : lines) {
    headings += IsHeadingTop(line);
    frequencies += IsFrequencyLine(line);
    formFeeds += line == "\x0C";
  }
  EXPECT_EQ(headings, 188);
  EXPECT_EQ(frequencies, 24'576);
  EXPECT_EQ(formFeeds, 188);  // 187 between the groups and the one at the end
}

TEST(GuideText, StartsWithTheTenMhzHeadingAndAllSwitchesUp) {
  const auto& lines = GuideLines();
  EXPECT_EQ(lines[0], kIndent + "\xC9" + std::string(58, '\xCD') + "\xBB");
  EXPECT_EQ(lines[1], Banner(20, "   1 0   M H z   "));
  EXPECT_EQ(lines[2], kIndent + "\xC8" + std::string(58, '\xCD') + "\xBC");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], kIndent + " 10.7450 " + "  1  2  3  4  5  6  7  8  9  10  11  12  13  14  15");
}

TEST(GuideText, EndsWith512_05ShowingOnlySwitch14) {
  const auto& lines = GuideLines();
  EXPECT_EQ(lines[lines.size() - 2], kIndent + "512.0500 " + std::string(27 + 16, ' ') + "  14    ");
}

TEST(GuideText, BannerCentresThreeDigitTitles) {
  const auto& lines = GuideLines();
  const std::string banner = Banner(19, "   1 4 3   M H z   ");
  EXPECT_NE(std::find(lines.begin(), lines.end(), banner), lines.end());
}

// The whole MHz a banner names: its digits between the shading and blanks.
int BannerMhz(const std::string& banner) {
  std::string digits;
  for (char c : banner) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return std::stoi(digits);
}

TEST(GuideText, GroupsHoldTheChannelsOfTheirWholeMhz) {
  const auto& lines = GuideLines();
  std::map<int, int> groupSize;
  int current = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (IsHeadingTop(lines[i])) current = BannerMhz(lines[i + 1]);
    if (!IsFrequencyLine(lines[i])) continue;
    ASSERT_EQ(std::stoi(lines[i].substr(10, 3)), current) << lines[i];
    ++groupSize[current];
  }
  // The first and last MHz of a band are partial: 10.7450 to 10.9950 in steps of 0.005 is 51
  // lines, 51.0000 to 51.7000 is 141, and 409.6625 to 409.9875 in steps of 0.0125 is 27. A full
  // MHz has 200 or 80 steps.
  const auto expectedSize = [](int mhz) {
    switch (mhz) {
      case 10: case 143: return 51;
      case 51: case 184: return 141;
      case 409: return 27;
      case 512: return 5;
      default: return mhz < 409 ? 200 : 80;
    }
  };
  EXPECT_EQ(groupSize.size(), 188u);
  for (const auto& [mhz, size] : groupSize) EXPECT_EQ(size, expectedSize(mhz)) << mhz;
}

TEST(GuideText, FormFeedLinesSeparateTheBands) {
  const auto& lines = GuideLines();
  for (const auto& [lastOfBand, nextMhz] :
       std::vector<std::pair<std::string, int>>{{" 51.7000", 143}, {"184.7000", 409}}) {
    const std::string& wanted = lastOfBand;  // clang 14 lambdas cannot capture a binding
    const auto last = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return IsFrequencyLine(line) && line.substr(10, 8) == wanted;
    });
    ASSERT_NE(last, lines.end()) << lastOfBand;
    EXPECT_EQ(*(last + 1), "\x0C");
    EXPECT_TRUE(IsHeadingTop(*(last + 2)));
    EXPECT_EQ(BannerMhz(*(last + 3)), nextMhz);
  }
}

TEST(GuideText, EveryLineShowsTheSwitchesThatEnterItsFrequency) {
  // At 51.7000 the channel code is 0, leaving only the band switches 14 and 15 up. 512.0000 lies
  // four steps of 0.0125 below the top, so its code is 4 and switch 11 is up beside switch 14.
  const std::map<std::string, std::string> spotChecks = {
      {" 51.7000", "000000000000011"}, {"512.0000", "000000000010010"}};
  int checked = 0;
  for (const auto& line : GuideLines()) {
    if (!IsFrequencyLine(line)) continue;
    const std::string picture = line.substr(10, 8);
    const std::string shown = ShownSequence(line);
    ASSERT_EQ(FormatFrequency(DecodeSequence(testing::SettingOf(shown)).Mhz()), picture) << line;
    if (const auto spot = spotChecks.find(picture); spot != spotChecks.end()) {
      EXPECT_EQ(shown, spot->second) << picture;
      ++checked;
    }
  }
  // Without this count, a spot-check frequency absent from the guide would go unnoticed.
  EXPECT_EQ(checked, 2);
}

// The lines as the sweep of the description makes them: one double per band
// advanced by its step, each value written as text and encoded.
TEST(GuideText, EveryLineIsTheSweptValueWithTheSwitchesItEncodesTo) {
  struct Sweep {
    double first, limit, step;
  };
  std::vector<std::string> pictures;
  std::vector<Encoding> encodings;
  // Each limit lies 0.0001 above the band's top, far less than a step: the sum of thousands of
  // rounded steps may end slightly above the top, and that last channel must still be taken.
  for (const Sweep& sweep : {Sweep{10.745, 51.7001, 0.005}, Sweep{143.745, 184.7001, 0.005},
                             Sweep{409.6625, 512.0501, 0.0125}}) {
    for (double f = sweep.first; f <= sweep.limit; f += sweep.step) {
      pictures.push_back(FormatFrequency(f));
      encodings.push_back(EncodeFrequency(FrequencyText(f)));
    }
  }
  std::size_t swept = 0;
  for (const auto& line : GuideLines()) {
    if (!IsFrequencyLine(line)) continue;
    ASSERT_LT(swept, pictures.size());
    ASSERT_EQ(line.substr(10, 8), pictures[swept]) << "line " << swept;
    ASSERT_EQ(Encoding::Encoded(testing::SettingOf(ShownSequence(line))), encodings[swept])
        << pictures[swept];
    ++swept;
  }
  EXPECT_EQ(swept, pictures.size());
}

// The box counts up while the guide is built: the reports name lines of the
// guide in their order, come at least every 256 lines and end with the top
// of each band.
TEST(GuideText, ReportsItsProgressInOrderAndAtEachBandsTop) {
  std::map<std::string, std::size_t> lineOf;
  for (const auto& line : GuideLines()) {
    if (IsFrequencyLine(line)) lineOf.emplace(line.substr(10, 8), lineOf.size());
  }
  std::vector<std::string> reported;
  // The view points into a line buffer that GuideText overwrites, so each report is copied into a
  // string.
  GuideText([&](std::string_view picture) { reported.emplace_back(picture); });
  ASSERT_FALSE(reported.empty());
  // One past the last reported line, 0 before the first report. The first one comes at code 7936,
  // line index 255, and 255 + 1 - 0 = 256 just meets the limit.
  std::size_t previous = 0;
  for (const std::string& picture : reported) {
    const auto found = lineOf.find(picture);
    ASSERT_NE(found, lineOf.end()) << picture;
    EXPECT_GT(found->second + 1, previous) << picture;
    EXPECT_LE(found->second + 1 - previous, 256u) << picture;
    previous = found->second + 1;
  }
  EXPECT_EQ(reported.back(), "512.0500");
  for (const char* top : {" 51.7000", "184.7000"}) {
    EXPECT_NE(std::find(reported.begin(), reported.end(), top), reported.end()) << top;
  }
}

}  // namespace
}  // namespace korvan
