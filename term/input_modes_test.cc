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
const std::string kQueries = "\x1b[?u\x1b[?4m\x1b[c";

TEST(InputModesTest, TakingTurnsTheMouseOnAndAsksTheTerminal) {
  EXPECT_EQ(InputModes({.mouse = true, .askMetaSendsEscape = true}).Take(),
            kMouseOn + "\x1b[?1036$p" + kQueries);
  EXPECT_EQ(InputModes({.mouse = false, .askMetaSendsEscape = false}).Take(), kQueries);
}

struct Terminal {
  const char* name;
  std::vector<TerminalReport> answers;
  std::string sent;                      // in answer to them
  std::optional<KeyReports> keyReports;  // from the answer to the last query sent
  std::string restored;                  // on the way out
};

void PrintTo(const Terminal& t, std::ostream* out) { *out << t.name; }

class InputModesAnswers : public testing::TestWithParam<Terminal> {};

TEST_P(InputModesAnswers, SetWhatTheTerminalOffersAndPutItBack) {
  InputModes modes({.mouse = true, .askMetaSendsEscape = true});
  modes.Take();
  std::string sent;
  std::optional<KeyReports> keyReports;
  for (const TerminalReport& answer : GetParam().answers) {
    const InputModes::Reply reply = modes.Answer(answer);
    sent += reply.bytes;
    if (reply.keyReports) keyReports = reply.keyReports;
  }
  EXPECT_EQ(sent, GetParam().sent);
  EXPECT_EQ(keyReports, GetParam().keyReports);
  EXPECT_EQ(modes.RestoreBytes(), GetParam().restored + kMouseOff);
  EXPECT_EQ(modes.GiveBack(), GetParam().restored + kMouseOff);
  EXPECT_EQ(modes.RestoreBytes(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, InputModesAnswers,
    testing::Values(
        Terminal{"StockXterm",
                 {{Kind::kMetaSendsEscape, 2},
                  {Kind::kModifyOtherKeys, 0},
                  {Kind::kDeviceAttributes, 0}},
                 "\x1b[?1036h\x1b[>4;2m\x1b[c", KeyReports::kModifyOtherKeys,
                 "\x1b[>4;0m\x1b[?1036l"},
        Terminal{"XtermWithEscapeAltAndLevelOne",
                 {{Kind::kMetaSendsEscape, 1},
                  {Kind::kModifyOtherKeys, 1},
                  {Kind::kDeviceAttributes, 0}},
                 "\x1b[>4;2m\x1b[c", KeyReports::kModifyOtherKeys, "\x1b[>4;1m"},
        // The protocol outranks modifyOtherKeys, which is then left alone.
        Terminal{"KeyboardProtocol",
                 {{Kind::kKeyboardProtocol, 0},
                  {Kind::kModifyOtherKeys, 0},
                  {Kind::kDeviceAttributes, 0}},
                 "\x1b[>1u\x1b[c", KeyReports::kKeyboardProtocol, "\x1b[<u"},
        // tmux answers nothing but the attributes, and still takes modifyOtherKeys.
        Terminal{"Tmux", {{Kind::kDeviceAttributes, 0}}, "\x1b[>4;2m", std::nullopt, "\x1b[>4m"},
        Terminal{"NoAnswer", {}, "", std::nullopt, ""},
        // A second round of answers changes nothing.
        Terminal{"AnswersTwice",
                 {{Kind::kKeyboardProtocol, 0}, {Kind::kKeyboardProtocol, 1},
                  {Kind::kMetaSendsEscape, 2}, {Kind::kMetaSendsEscape, 2},
                  {Kind::kDeviceAttributes, 0}, {Kind::kDeviceAttributes, 0}},
                 "\x1b[?1036h\x1b[>1u\x1b[c", KeyReports::kKeyboardProtocol, "\x1b[<u\x1b[?1036l"},
        // Answers that come late are taken all the same.
        Terminal{"LateProtocol", {{Kind::kDeviceAttributes, 0}, {Kind::kKeyboardProtocol, 0}},
                 "\x1b[>4;2m\x1b[>1u\x1b[c", KeyReports::kKeyboardProtocol, "\x1b[>4m\x1b[<u"},
        Terminal{"LateModifyOtherKeys", {{Kind::kDeviceAttributes, 0}, {Kind::kModifyOtherKeys, 2}},
                 "\x1b[>4;2m\x1b[c", KeyReports::kModifyOtherKeys, "\x1b[>4m"}),
    [](const testing::TestParamInfo<Terminal>& info) { return info.param.name; });

TEST(InputModesTest, TakenOnceUntilGivenBackThenAskedAnew) {
  InputModes modes({.mouse = true, .askMetaSendsEscape = false});
  EXPECT_EQ(modes.Take(), kMouseOn + kQueries);
  EXPECT_EQ(modes.Take(), "");
  modes.Answer({Kind::kKeyboardProtocol, 0});
  modes.Answer({Kind::kDeviceAttributes, 0});
  EXPECT_EQ(modes.GiveBack(), "\x1b[<u" + kMouseOff);
  // Answers late for a terminal given back are not acted on.
  EXPECT_EQ(modes.Answer({Kind::kDeviceAttributes, 0}), InputModes::Reply{});
  EXPECT_EQ(modes.Take(), kMouseOn + kQueries);
  EXPECT_EQ(modes.Answer({Kind::kDeviceAttributes, 0}).bytes, "\x1b[>4;2m");
}

TEST(InputModesTest, WithoutTheMouseNothingOfItIsSentOrPutBack) {
  InputModes modes({.mouse = false, .askMetaSendsEscape = false});
  modes.Take();
  EXPECT_EQ(modes.Answer({Kind::kDeviceAttributes, 0}).bytes, "\x1b[>4;2m");
  EXPECT_EQ(modes.GiveBack(), "\x1b[>4m");
}

}  // namespace
}  // namespace korvan
