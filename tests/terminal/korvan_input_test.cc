// KORVAN's input through a real terminal: Alt as a stock xterm sends it,
// Esc and a letter once the terminal speaks an unambiguous key report, and
// clicks on the switches written into the pane as the terminal reports them.
#include <gtest/gtest.h>

#include <string>

#include "tests/terminal/korvan_terminal_rig.h"

namespace korvan::testing {
namespace {

// A press and a release of the main button on the cell at row, col, in the
// SGR form.
std::string ClickBytes(int row, int col) {
  const std::string at = std::to_string(col) + ";" + std::to_string(row);
  return "\x1b[<0;" + at + "M\x1b[<0;" + at + "m";
}

bool InReverseLookup(TmuxSession& korvan) {
  return korvan.Row(18).find("■ Reverse Lookup ■") != std::string::npos;
}

TEST_F(KorvanSession, AClickOnSwitch7InTheReverseLookupFlipsItAndTheLedShowsIt) {
  TmuxSession& korvan = Start();
  EXPECT_EQ(korvan.Format("#{mouse_standard_flag} #{mouse_sgr_flag}"), "1 1");
  korvan.SendKeys({"M-r"});
  ASSERT_TRUE(korvan.WaitUntil([&] { return InReverseLookup(korvan); })) << korvan.Screen();
  korvan.SendKeys({"End", "Space", "Left", "Space"});
  ASSERT_TRUE(WaitForLed(" 51.7000")) << korvan.Screen();

  korvan.SendBytes(ClickBytes(10, 36));  // inside switch 7's slot
  EXPECT_TRUE(WaitForLed(" 51.3800")) << korvan.Screen();
  EXPECT_EQ(Cells(8, 35, 38), "[ 7]");
  EXPECT_EQ(Cells(6, 36, 37), "▄▄");  // its lamp is lit

  korvan.SendKeys({"Escape", "M-x"});
  ExpectCreditsAndStatusZero();
  ExpectTerminalGivenBack();
  EXPECT_EQ(korvan.Format("#{mouse_standard_flag} #{mouse_sgr_flag}"), "0 0");
}

TEST_F(KorvanSession, AClickOnASwitchInTheFieldOpensTheLookupWithItFlipped) {
  TmuxSession& korvan = Start();
  korvan.SendBytes(ClickBytes(8, 67));  // switch 15's label
  EXPECT_TRUE(korvan.WaitUntil([&] { return InReverseLookup(korvan); })) << korvan.Screen();
  EXPECT_TRUE(WaitForLed("184.7000")) << korvan.Screen();
  EXPECT_EQ(Cells(8, 67, 70), "[15]");
}

TEST_F(KorvanSession, WithNoMouseTheTerminalSendsNoClicks) {
  TmuxSession& korvan = Start("--no-mouse");
  EXPECT_EQ(korvan.Format("#{mouse_standard_flag} #{mouse_sgr_flag}"), "0 0");
}

// A stock xterm in UTF-8 sends ALT+letter as the letter with its eighth bit,
// as a character, until KORVAN has asked it for Esc and the letter.
TEST_F(KorvanSession, AltKeysAsAStockXtermSendsThem) {
  TmuxSession& korvan = Start();
  korvan.SendBytes("\xc3\xac");  // ALT+L
  EXPECT_TRUE(korvan.WaitUntil([&] { return Cells(18, 24, 26) == "ON "; })) << korvan.Screen();
  korvan.SendBytes("\xc3\xb2");  // ALT+R
  EXPECT_TRUE(korvan.WaitUntil([&] { return InReverseLookup(korvan); })) << korvan.Screen();
  korvan.SendKeys({"Escape"});
  ASSERT_TRUE(WaitForRowWith(18, "LogFile: ON")) << korvan.Screen();
  korvan.SendBytes("\xc3\xb8");  // ALT+X
  ExpectCreditsAndStatusZero();
}

struct EscCase {
  const char* name;
  std::string answer;  // the terminal's answer to KORVAN's queries; "" for none
  std::string esc;     // the Esc key as this terminal sends it
  std::string field;   // the tag field afterwards
};

void PrintTo(const EscCase& c, std::ostream* out) { *out << c.name; }

class KorvanEscInTheTagField : public KorvanSession,
                               public ::testing::WithParamInterface<EscCase> {};

// Esc and a letter within a millisecond, in one write: where the terminal
// reports keys unambiguously that is Esc, which clears the field, and the
// letter typed; otherwise it is ALT+X, which the tag field drops.
TEST_P(KorvanEscInTheTagField, ClearsTheFieldAndTypesTheLetterWhenUnambiguous) {
  TmuxSession& korvan = Start();
  if (!GetParam().answer.empty()) korvan.SendBytes(GetParam().answer);
  Type("146.52");
  ASSERT_TRUE(WaitForLed("146.5200")) << korvan.Screen();
  ASSERT_NO_FATAL_FAILURE(OpenTagFieldOf("3"));
  korvan.SendText("Fire");
  ASSERT_TRUE(WaitForRowWith(18, "Alpha: Fire")) << korvan.Screen();

  korvan.SendBytes(GetParam().esc + "x");
  korvan.SendText("!");
  EXPECT_TRUE(WaitForRowWith(18, "Alpha: " + GetParam().field + " ")) << korvan.Screen();
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, KorvanEscInTheTagField,
    ::testing::Values(EscCase{"KeyboardProtocol", "\x1b[?0u", "\x1b[27u", "x!"},
                      EscCase{"KeyboardProtocolBareEsc", "\x1b[?0u", "\x1b", "x!"},
                      EscCase{"ModifyOtherKeys", "\x1b[>4;0m", "\x1b", "x!"},
                      EscCase{"NoAnswer", "", "\x1b", "Fire!"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvan::testing
