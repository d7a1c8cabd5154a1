/*
 * Runs command lines through the answers without a screen and compares the exit status and the
 * exact text on both streams. Ask does one run into memory, and ExpectAnswered builds on it for
 * questions that must succeed with a single line and no refusal. Refusals are checked the other
 * way round: status 1, nothing among the answers, and the reason on the error stream.
 */
#include "modes/one_shot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvan {
namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// The arguments go through ReadCommandLine as at a real start, without the program's name, so the
// tests also cover how options are told from frequencies.
Outcome Ask(const std::vector<std::string>& arguments) {
  KeptText out, err;
  const int status = RunOneShot(ReadCommandLine(arguments), out, err);
  return {status, out.Text(), err.Text()};
}

// Each question answered with its one line, and nothing else said.
struct LineCase {
  std::vector<std::string> arguments;
  const char* line;
};

void ExpectAnswered(const std::vector<LineCase>& cases) {
  for (const LineCase& c : cases) {
    // The last argument names the failing case, which is why it need not be the frequency itself.
    SCOPED_TRACE(c.arguments.back());
    const Outcome outcome = Ask(c.arguments);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, std::string(c.line) + "\n");
    EXPECT_EQ(outcome.err, "");
  }
}

TEST(OneShot, AnAnswerLinePerFrequency) {
  ExpectAnswered({
      {{"146.52"}, "146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14"},
      {{"155.1234"},
       "155.1234 MHz (actual 155.1250 MHz): up 1 3 4 5 9 10 12 13 15; down 2 6 7 8 11 14"},
      // Normalised as the field does: no point, a point last, leading zeros,
      // decimals cut to four.
      {{"146"}, "146.0000 MHz: up 1 2 3 4 8 9 10 11 15; down 5 6 7 12 13 14"},
      {{"146."}, "146.0000 MHz: up 1 2 3 4 8 9 10 11 15; down 5 6 7 12 13 14"},
      // Code 4915 (27.125) is 1001100110011 on switches 1 to 13.
      {{"27.12345"}, "27.1234 MHz (actual 27.1250 MHz): up 1 4 5 8 9 12 13 14 15; down 2 3 6 7 10 11"},
      // Band edges: all switches up, and the tops with no code switch up.
      {{"010.745"}, "10.7450 MHz: up 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; down none"},
      {{"51.7"}, "51.7000 MHz: up 14 15; down 1 2 3 4 5 6 7 8 9 10 11 12 13"},
      {{"143.745"}, "143.7450 MHz: up 1 2 3 4 5 6 7 8 9 10 11 12 13 15; down 14"},
      {{"184.7"}, "184.7000 MHz: up 15; down 1 2 3 4 5 6 7 8 9 10 11 12 13 14"},
      {{"409.6625"}, "409.6625 MHz: up 1 2 3 4 5 6 7 8 9 10 11 12 13 14; down 15"},
      {{"512.05"}, "512.0500 MHz: up 14; down 1 2 3 4 5 6 7 8 9 10 11 12 13 15"},
  });
}

// "--brief" anywhere on the line gives the short form, for a braille line.
TEST(OneShot, BriefAnswersNameTheFrequencyAndTheSwitchesUp) {
  // The brief line drops trailing zeros and gives the actual frequency in place of the typed one,
  // so 155.1234 comes back as 155.125. All fifteen switches are written as 1-15, while 1 2 3 stays
  // written out.
  ExpectAnswered({
      {{"--brief", "146.52"}, "146.52: up 1 2 3 5 6 7 9 11 15"},
      {{"155.1234", "--brief"}, "155.125: up 1 3 4 5 9 10 12 13 15"},
      {{"--brief", "--up", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"}, "10.745: up 1-15"},
  });
  const Outcome noBand = Ask({"--brief", "--up", "1,2,3"});
  EXPECT_EQ(noBand.status, 1);
  EXPECT_EQ(noBand.out, "");
  EXPECT_EQ(noBand.err, "No band: switches 14 and 15 are down\n");
}

TEST(OneShot, EveryRefusedFormSaysTheEntryErrorBoxsWords) {
  // Some are malformed and some lie outside the bands, such as 51.7001 and 512.0501, 0.0001 above
  // a band's top. 146.00269 is one character too long for the field, and 101.101 opens no guide
  // here.
  for (const char* typed : {"9.5", ".5", "1234.5", "1.2.3", "101.1", "51.7001", "101.101",
                            "146.00269", ".", "52", "409.66", "512.0501"}) {
    SCOPED_TRACE(typed);
    const Outcome outcome = Ask({typed});
    EXPECT_EQ(outcome.status, 1);
    // Searching backwards from position 0 can match only at the start, so this checks how the text
    // begins and leaves the rest of the box free.
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err.rfind(std::string(typed) + ":\n"
                                "Error: Incorrect entry format, or frequency out of range\n"
                                "Ranges are: PUBLISHED THEORETICAL\n",
                                0),
              0u)
        << outcome.err;
    EXPECT_NE(outcome.err.find("409.6625 to 512.0500"), std::string::npos);
    // How a box closes is the screen's business.
    EXPECT_EQ(outcome.err.find("ESC"), std::string::npos);
  }
}

// An argument longer than any frequency is named by its start and length.
TEST(OneShot, ALongRefusedArgumentIsNamedByItsStart) {
  // 100,000 ones and ".5" make the 100,002 bytes that the refusal reports.
  const std::string typed = std::string(100'000, '1') + ".5";
  const Outcome outcome = Ask({typed});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err.rfind(std::string(64, '1') + "... (100002 bytes, cut at 64):\nError: ", 0),
            0u)
      << outcome.err.substr(0, 200);
  // The bound covers the cut name and the box's words together, so the argument cannot have been
  // repeated in full further on.
  EXPECT_LT(outcome.err.size(), 2'000u);
}

// The frequencies in their order, then the switches; the refusals after.
TEST(OneShot, AnswersComeOutInOrderAndRefusalsAfterThem) {
  // "--up" takes only the "14" after it, so "30" is a frequency again and is answered before the
  // switches. The refused 9.5 does not stop the questions that follow it.
  const Outcome outcome = Ask({"146.52", "9.5", "--up", "14", "30"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out,
            "146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14\n"
            "30.0000 MHz: up 1 6 7 8 9 11 14 15; down 2 3 4 5 10 12 13\n"
            "512.0500 MHz: up 14; down 1 2 3 4 5 6 7 8 9 10 11 12 13 15\n");
  EXPECT_EQ(outcome.err.rfind("9.5:\n", 0), 0u);
}

// These lines are the same as those for typed frequencies, so looking up switches undoes the
// encoding, at the band edges too.
TEST(OneShot, SwitchesUpGiveTheirFrequencysLine) {
  ExpectAnswered({
      {{"--up", "1,2,3,5,6,7,9,11,15"}, "146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14"},
      {{"--up", "14,15"}, "51.7000 MHz: up 14 15; down 1 2 3 4 5 6 7 8 9 10 11 12 13"},
      {{"--up", "15"}, "184.7000 MHz: up 15; down 1 2 3 4 5 6 7 8 9 10 11 12 13 14"},
      {{"--up", "14"}, "512.0500 MHz: up 14; down 1 2 3 4 5 6 7 8 9 10 11 12 13 15"},
      {{"--up", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"},
       "10.7450 MHz: up 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; down none"},
      // Blanks and commas alike, in any order, a switch named twice still up.
      {{"--up", " 15 ,11, 9 9 7,6,5,3,2,1 "}, "146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14"},
  });
}

TEST(OneShot, SwitchesInNoBandSayTheReverseLookupsWords) {
  // None of these lists names switch 14 or 15. The empty one counts as all switches down and not
  // as a bad number, so it gets the same note.
  for (const char* list : {"", "1,2,3,5", "13"}) {
    SCOPED_TRACE(list);
    const Outcome outcome = Ask({"--up", list});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err,
              "Note that the only valid settings for switches 14\n"
              "and 15 are UP/UP [low band], DOWN/UP [middle\n"
              "band], and UP/DOWN [high band]. If these two\n"
              "switches are both DOWN, the frequency display will\n"
              "show 0.0000.\n");
  }
}

TEST(OneShot, BadSwitchNumbersAreRefusedByName) {
  struct Case {
    const char* list;
    const char* word;
  };
  // The refusal quotes only the word that failed, so "1,2,x" names x, while "1;2" is one word
  // because a semicolon separates nothing. Some literals are split after a hex escape because the
  // escape would otherwise take in the digits that follow. The bytes C2 9B are UTF-8 for the
  // control character U+009B, shown as \x9B.
  const Case cases[] = {{"0", "0"},      {"16", "16"},    {"1,2,x", "x"},  {"-1", "-1"},
                        {"1;2", "1;2"},  {"007", "007"},  {"1.5", "1.5"}, {"99999999999", "99999999999"},
                        // What a terminal would obey is shown written out.
                        {"1,\x1B[2J", "\\x1B[2J"}, {"\xC2\x9B" "2J", "\\x9B2J"},
                        {"\xE2\x80\xAE" "51", "\\u202E51"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    const Outcome outcome = Ask({"--up", c.list});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, std::string("Not a switch number from 1 to 15: ") + c.word + "\n");
  }
}

}  // namespace
}  // namespace korvan
