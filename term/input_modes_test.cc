#include "term/input_modes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace korvan {
namespace {

using Kind = TerminalReport::Kind;

const std::string kMouseOn = "\x1b[?1000h\x1b[?1006h";
const std::string kMouseOff = "\x1b[?1006l\x1b[?1000l";
// What goes out before any answer: nothing that a terminal could misread.
const std::string kFirst = "\x1b[>0q\x1b[c";
// Once the terminal has given a name known to answer them: xterm's,
// kitty's, tmux's.
const std::string kMetaQuery = "\x1b[?1036$p";
const std::string kXtermQueries = kMetaQuery + "\x1b[?4m\x1b[c";
const std::string kKittyQueries = "\x1b[?u\x1b[c";
const std::string kQueries = "\x1b[?u\x1b[?4m\x1b[c";

const TerminalReport kXterm{TerminalReport::Kind::kVersion, 0, "XTerm(379)"};
const TerminalReport kKitty{TerminalReport::Kind::kVersion, 0, "kitty(0.26.5)"};

TEST(InputModesTest, TakingTurnsTheMouseOnAndAsksOnlyWhatNoTerminalMisreads) {
  EXPECT_EQ(InputModes({.mouse = true, .askMetaSendsEscape = true}).Take(), kMouseOn + kFirst);
  EXPECT_EQ(InputModes({.mouse = false}).Take(), kFirst);
  EXPECT_EQ(InputModes({.mouse = false, .askCursorColor = true}).Take(),
            "\x1b]12;?\x07" + kFirst);
}

struct Terminal {
  const char* name;
  std::vector<TerminalReport> answers;
  // The replies to all answers joined in order, without the bytes of Take, which the test
  // discards.
  std::string sent;                      // in answer to them
  std::optional<KeyReports> keyReports;  // from the answer to the last query sent
  // Without kMouseOff, which the test appends itself, since it runs every row with the mouse on.
  std::string restored;                  // on the way out
};

void PrintTo(const Terminal& t, std::ostream* out) { *out << t.name; }

class InputModesAnswers : public testing::TestWithParam<Terminal> {};

TEST_P(InputModesAnswers, SetWhatTheTerminalOffersAndPutItBack) {
  InputModes modes({.mouse = true, .askMetaSendsEscape = true});
  modes.Take();
  std::string sent;
  std::optional<KeyReports> keyReports;
  int firstAnswersIn = 0;
  for (const TerminalReport& answer : GetParam().answers) {
    const InputModes::Reply reply = modes.Answer(answer);
    sent += reply.bytes;
    if (reply.keyReports) keyReports = reply.keyReports;
    firstAnswersIn += reply.firstAnswersIn;
  }
  EXPECT_EQ(sent, GetParam().sent);
  EXPECT_EQ(keyReports, GetParam().keyReports);
  // The first attributes answer moves the phase on from kIdentifying, so later ones cannot raise
  // the flag again. Only a row without answers expects 0.
  EXPECT_EQ(firstAnswersIn, GetParam().answers.empty() ? 0 : 1);
  EXPECT_EQ(modes.RestoreBytes(), GetParam().restored + kMouseOff);
  // RestoreBytes changes no state, so GiveBack returns the same bytes once more; after that the
  // terminal is no longer taken and there is nothing to restore.
  EXPECT_EQ(modes.GiveBack(), GetParam().restored + kMouseOff);
  EXPECT_EQ(modes.RestoreBytes(), "");
}

// 64 is at least the 62 that identifies a terminal without a name. 6 is below it, so a terminal
// answering 6 is asked further only if it also names itself.
const TerminalReport kXtermAttributes{Kind::kDeviceAttributes, 64};
const TerminalReport kVt102Attributes{Kind::kDeviceAttributes, 6};

INSTANTIATE_TEST_SUITE_P(
    Terminals, InputModesAnswers,
    testing::Values(
        Terminal{"StockXterm",
                 {{Kind::kCursorColor, 0, "rgb:0000/0000/0000"},
                  kXterm,
                  kXtermAttributes,
                  {Kind::kMetaSendsEscape, 2},
                  {Kind::kModifyOtherKeys, 0},
                  kXtermAttributes},
                 kXtermQueries + "\x1b[?1036h\x1b[>4;2m\x1b[c",
                 KeyReports::kModifyOtherKeys, "\x1b[>4;0m\x1b[?1036l"},
        Terminal{"XtermWithEscapeAltAndLevelOne",
                 {kXterm,
                  kXtermAttributes,
                  {Kind::kMetaSendsEscape, 1},
                  {Kind::kModifyOtherKeys, 1},
                  kXtermAttributes},
                 kXtermQueries + "\x1b[>4;2m\x1b[c", KeyReports::kModifyOtherKeys,
                 "\x1b[>4;1m"},
        // st, rxvt-unicode and the Linux console claim a VT100 or VT102 and
        // are asked nothing more.
        Terminal{"St", {{Kind::kCursorColor, 0, "rgb:cccc/cccc/cccc"}, kVt102Attributes}, "",
                 std::nullopt, ""},
        Terminal{"RxvtUnicode", {{Kind::kDeviceAttributes, 1}}, "", std::nullopt, ""},
        // A name alone is not enough: terminology misreads the queries.
        Terminal{"Terminology",
                 {{Kind::kVersion, 0, "terminology 1.13.0"}, {Kind::kDeviceAttributes, 62}},
                 "", std::nullopt, ""},
        // Nor is a later VT in the attributes, without a name (VTE, Konsole).
        Terminal{"Vte", {{Kind::kDeviceAttributes, 65}}, "", std::nullopt, ""},
        // The protocol outranks modifyOtherKeys, which is then left alone.
        Terminal{"Kitty",
                 {kKitty,
                  {Kind::kDeviceAttributes, 62},
                  {Kind::kKeyboardProtocol, 0},
                  {Kind::kDeviceAttributes, 62}},
                 kKittyQueries + "\x1b[>1u\x1b[c", KeyReports::kKeyboardProtocol, "\x1b[<u"},
        Terminal{"Foot",
                 {{Kind::kVersion, 0, "foot(1.13.1)"},
                  {Kind::kDeviceAttributes, 62},
                  {Kind::kKeyboardProtocol, 0},
                  {Kind::kModifyOtherKeys, 0},
                  {Kind::kDeviceAttributes, 62}},
                 kQueries + "\x1b[>1u\x1b[c", KeyReports::kKeyboardProtocol, "\x1b[<u"},
        // tmux says it is a VT100 but names itself; it answers nothing of
        // the modes, and still takes modifyOtherKeys.
        Terminal{"Tmux",
                 {{Kind::kVersion, 0, "tmux 3.3a"},
                  {Kind::kDeviceAttributes, 1},
                  {Kind::kDeviceAttributes, 1}},
                 kQueries + "\x1b[>4;2m", std::nullopt, "\x1b[>4m"},
        Terminal{"NoAnswer", {}, "", std::nullopt, ""},
        // A second round of answers changes nothing.
        Terminal{"AnswersTwice",
                 {kXterm, kXtermAttributes, {Kind::kModifyOtherKeys, 0},
                  {Kind::kModifyOtherKeys, 1}, {Kind::kMetaSendsEscape, 2},
                  {Kind::kMetaSendsEscape, 2}, kXtermAttributes, kXtermAttributes},
                 kXtermQueries + "\x1b[?1036h\x1b[>4;2m\x1b[c", KeyReports::kModifyOtherKeys,
                 "\x1b[>4;0m\x1b[?1036l"},
        // Answers that come late are taken all the same.
        Terminal{"LateProtocol",
                 {kKitty, kXtermAttributes, kXtermAttributes, {Kind::kKeyboardProtocol, 0}},
                 kKittyQueries + "\x1b[>4;2m\x1b[>1u\x1b[c", KeyReports::kKeyboardProtocol,
                 "\x1b[>4m\x1b[<u"},
        Terminal{"LateModifyOtherKeys",
                 {kXterm, kXtermAttributes, kXtermAttributes, {Kind::kModifyOtherKeys, 2}},
                 kXtermQueries + "\x1b[>4;2m\x1b[c", KeyReports::kModifyOtherKeys,
                 "\x1b[>4m"}),
    [](const testing::TestParamInfo<Terminal>& info) { return info.param.name; });

TEST(InputModesTest, TakenOnceUntilGivenBackThenAskedAnew) {
  InputModes modes({.mouse = true, .askMetaSendsEscape = false});
  EXPECT_EQ(modes.Take(), kMouseOn + kFirst);
  EXPECT_EQ(modes.Take(), "");
  modes.Answer(kKitty);
  modes.Answer(kXtermAttributes);
  modes.Answer({Kind::kKeyboardProtocol, 0});
  modes.Answer(kXtermAttributes);
  EXPECT_EQ(modes.GiveBack(), "\x1b[<u" + kMouseOff);
  // Answers late for a terminal given back are not acted on.
  EXPECT_EQ(modes.Answer(kXtermAttributes), InputModes::Reply{});
  EXPECT_EQ(modes.Take(), kMouseOn + kFirst);
  modes.Answer(kKitty);
  EXPECT_EQ(modes.Answer(kXtermAttributes).bytes, kKittyQueries);
  EXPECT_EQ(modes.Answer(kXtermAttributes).bytes, "\x1b[>4;2m");
}

TEST(InputModesTest, WithoutTheMouseNothingOfItIsSentOrPutBack) {
  InputModes modes({.mouse = false, .askMetaSendsEscape = false});
  modes.Take();
  modes.Answer(kXterm);
  modes.Answer(kXtermAttributes);
  EXPECT_EQ(modes.Answer(kXtermAttributes).bytes, "\x1b[>4;2m");
  EXPECT_EQ(modes.GiveBack(), "\x1b[>4m");
}

}  // namespace
}  // namespace korvan
