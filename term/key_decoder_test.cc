/*
 * Feeds raw terminal bytes to a KeyDecoder with made-up read times and compares the keys, clicks
 * and reports that come out. No clock is read, so a pause is only a difference between two numbers
 * passed in. The first table runs each row through a fresh decoder that still reads keys the
 * legacy way; the second first requests another way of reporting and feeds the device attributes
 * answer that puts it into force. The single tests after them cover what a table of bytes can't
 * show: gaps between bytes, the order of answers, and decoders built with other settings.
 */
#include "term/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/keys.h"
#include "screen/letter_keys.h"

namespace korvan {
namespace {

using Kind = DecodedKey::Kind;

// Equality of DecodedKey compares the kind, the key and the click together, so each helper leaves
// the members its kind doesn't use at their defaults; a stray click on a key would make the
// comparison fail.
DecodedKey Pc(korvan::Key key) { return {Kind::kKey, key, {}}; }
// The cast makes '\x81' byte 129 whether or not char is signed, so code page 437 characters can be
// written as char literals.
DecodedKey Pc(char c) { return Pc(korvan::Key::Char(static_cast<std::uint8_t>(c))); }
DecodedKey Ext(int scan) { return Pc(korvan::Key::Extended(static_cast<std::uint8_t>(scan))); }
// Takes the row first, while the mouse sequences carry the column first: "\x1b[<0;39;8M" is
// expected as Clicked(8, 39).
DecodedKey Clicked(int row, int col) { return {Kind::kClick, {}, Click{row, col}}; }
const DecodedKey kInterrupt{Kind::kInterrupt, {}, {}};
const DecodedKey kSuspend{Kind::kSuspend, {}, {}};
// The Alt keys KORVAN acts on, as main hands them to the terminal backend.
const std::vector<Key> kProgramAltKeys = {keys::kAltL, keys::kAltR, keys::kAltX};

// Feeds `bytes` at `atMs` and collects what is ready `laterMs` afterwards.
std::vector<DecodedKey> Decode(KeyDecoder& decoder, std::string_view bytes, std::int64_t atMs,
                               std::int64_t laterMs) {
  // Every byte gets the same time, so no pause can fall inside `bytes`; a test that needs a gap
  // has to split its input over several calls.
  for (char c : bytes) decoder.Feed(static_cast<std::uint8_t>(c), atMs);
  // Drains the decoder as seen at atMs + laterMs. With laterMs at 0 only what needs no pause comes
  // out, and an unfinished sequence stays in the decoder for the next call.
  std::vector<DecodedKey> keys;
  while (std::optional<DecodedKey> key = decoder.Next(atMs + laterMs)) keys.push_back(*key);
  return keys;
}

// Looks 1000 ms after the last byte, far beyond kSettleMs (40), so an unfinished sequence at the
// end of `bytes` has settled into keys or been dropped.
std::vector<DecodedKey> DecodeSettled(std::string_view bytes, bool utf8 = true) {
  KeyDecoder decoder(utf8, kProgramAltKeys);
  return Decode(decoder, bytes, 0, 1000);
}

// One row of the legacy table: what the terminal sends and the exact list of keys expected, where
// an empty list means the bytes give nothing.
struct Case {
  const char* name;
  // A std::string can hold a zero byte, but a literal converted to one stops at the first zero;
  // the Ctrl+Space row therefore builds its string with a count.
  std::string bytes;
  std::vector<DecodedKey> keys;
};

class KeyDecoderTable : public testing::TestWithParam<Case> {};

TEST_P(KeyDecoderTable, GivesThePcKey) {
  // Comparing whole vectors also catches surplus keys and a wrong order, not just missing ones.
  EXPECT_EQ(DecodeSettled(GetParam().bytes), GetParam().keys);
}

// Split literals such as "\x1b" "5" keep the hex escape from taking the next digit. Rows for
// dropped input mostly end in a plain letter, which shows that reading resumes. Reported modifiers
// are one plus a bit sum: in "\x1b[97;69u", 69 - 1 = 68 = 64 (a lock, ignored) + 4 (Ctrl), so 'a'
// becomes 0x61 & 0x1F = 1. X10 mouse bytes carry an offset of 32: \x47 is column 71 - 32 = 39 and
// \x28 is row 40 - 32 = 8.
const Case kCases[] = {
    {"Printable", "aZ5 ?", {Pc('a'), Pc('Z'), Pc('5'), Pc(' '), Pc('?')}},
    {"BackspaceBothBytes", "\x08\x7f", {Pc(keys::kBackspace), Pc(keys::kBackspace)}},
    {"EnterBothBytes", "\r\n", {Pc(keys::kEnter), Pc(keys::kEnter)}},
    {"CtrlPAndCtrlS", "\x10\x13", {Pc(keys::kCtrlP), Pc(keys::kCtrlS)}},
    {"TabPassesThrough", "\t", {Pc('\t')}},
    {"CtrlSpaceDropped", std::string(1, '\0'), {}},
    {"CtrlC", "\x03", {kInterrupt}},
    {"CtrlZ", "\x1a", {kSuspend}},
    {"LoneEsc", "\x1b", {Pc(keys::kEsc)}},
    {"EscEsc", "\x1b\x1b", {Pc(keys::kEsc), Pc(keys::kEsc)}},
    {"EscBeforeSequence", "\x1b\x1b[A", {Pc(keys::kEsc), Pc(keys::kUp)}},
    // Arrows, Home and End in the normal and the application cursor mode.
    {"CsiArrows", "\x1b[A\x1b[B\x1b[C\x1b[D",
     {Pc(keys::kUp), Pc(keys::kDown), Pc(keys::kRight), Pc(keys::kLeft)}},
    {"Ss3Arrows", "\x1bOA\x1bOB\x1bOC\x1bOD",
     {Pc(keys::kUp), Pc(keys::kDown), Pc(keys::kRight), Pc(keys::kLeft)}},
    {"XtermHomeEnd", "\x1b[H\x1b[F\x1bOH\x1bOF",
     {Pc(keys::kHome), Pc(keys::kEnd), Pc(keys::kHome), Pc(keys::kEnd)}},
    {"ModifiersIgnored", "\x1b[1;5C\x1b[1;2H\x1b[3;5~\x1b[1;3P",
     {Pc(keys::kRight), Pc(keys::kHome), Pc(keys::kDel), Pc(keys::kF1)}},
    {"Vt220EditingKeys", "\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~",
     {Pc(keys::kHome), Pc(keys::kIns), Pc(keys::kDel), Pc(keys::kEnd), Pc(keys::kPgUp),
      Pc(keys::kPgDn)}},
    {"RxvtHomeEnd", "\x1b[7~\x1b[8~", {Pc(keys::kHome), Pc(keys::kEnd)}},
    {"RxvtModifiedForms", "\x1b[2$\x1b[3^\x1b[7@\x1b[a\x1bOd",
     {Pc(keys::kIns), Pc(keys::kDel), Pc(keys::kHome), Pc(keys::kUp), Pc(keys::kLeft)}},
    {"Ss3FunctionKeys", "\x1bOP\x1bOQ\x1bOR\x1bOS",
     {Pc(keys::kF1), Pc(korvan::Key::Extended(60)), Pc(korvan::Key::Extended(61)), Pc(korvan::Key::Extended(62))}},
    {"Vt220FunctionKeys", "\x1b[11~\x1b[15~\x1b[17~\x1b[21~\x1b[23~\x1b[24~",
     {Pc(keys::kF1), Pc(korvan::Key::Extended(63)), Pc(korvan::Key::Extended(64)), Pc(korvan::Key::Extended(68)),
      Pc(korvan::Key::Extended(133)), Pc(korvan::Key::Extended(134))}},
    {"LinuxConsoleFunctionKeys", "\x1b[[A\x1b[[E", {Pc(keys::kF1), Pc(korvan::Key::Extended(63))}},
    {"AltLetters", "\x1br\x1bL\x1bx\x1bq\x1bm",
     {Pc(keys::kAltR), Pc(keys::kAltL), Pc(keys::kAltX), Pc(korvan::Key::Extended(16)),
      Pc(korvan::Key::Extended(50))}},
    {"AltOAlone", "\x1bO", {Pc(korvan::Key::Extended(24))}},
    // Unknown sequences vanish whole; what follows them still counts.
    {"UnknownSequencesDropped", "\x1b[99~\x1b[?1;2c\x1b[24;80R\x1b[200~x\x1bOx\x1b[[Zy",
     {Pc('x'), Pc('y')}},
    {"EscBeforeANonLetterIsNotSwallowed", "\x1b" "5\x1b\x7f" "a\x1b.",
     {Pc(keys::kEsc), Pc('5'), Pc(keys::kEsc), Pc(keys::kBackspace), Pc('a'),
      Pc(keys::kEsc), Pc('.')}},
    {"OverlongParametersDropped", "\x1b[11111111111111111111111111111111~z", {Pc('z')}},
    {"UnfinishedCsiDropped", "\x1b[1;", {}},
    {"CtrlCBreaksASequence", "\x1b[1\x03", {kInterrupt}},
    {"CtrlCAfterEsc", "\x1b\x03", {Pc(keys::kEsc), kInterrupt}},
    // Typed Unicode comes back as code page 437.
    {"Utf8ToCodePage437", "\xc3\xbc\xc3\xa9\xe2\x95\x94\xc2\xa0",
     {Pc('\x81'), Pc('\x82'), Pc('\xc9'), Pc('\xff')}},
    {"Utf8WithoutCodePage437Dropped", "\xe2\x82\xac\xf0\x9f\x98\x80" "a", {Pc('a')}},
    {"Utf8ControlGlyphsDropped", "\xe2\x99\xaa\xe2\x80\xbc\xe2\x86\x90" "b", {Pc('b')}},
    {"Utf8MalformedDropped", "\xc3" "a\xbc\xe0\x80\xaf\xed\xa0\x80" "b", {Pc('a'), Pc('b')}},
    // Stock xterm in UTF-8 sends ALT+R, ALT+L, ALT+X (and with Shift) as the
    // letter with its eighth bit, as a character; the other such letters stay
    // characters to type.
    {"XtermEighthBitAltInUtf8", "\xc3\xb2\xc3\xac\xc3\xb8\xc3\x92\xc3\x8c\xc3\x98",
     {Pc(keys::kAltR), Pc(keys::kAltL), Pc(keys::kAltX), Pc(keys::kAltR), Pc(keys::kAltL),
      Pc(keys::kAltX)}},
    {"EighthBitLettersWithoutAMeaningAreTyped", "\xc3\xa9\xc3\xa1\xc3\xb1",
     {Pc('\x82'), Pc('\xa0'), Pc('\xa4')}},
    {"ShiftTab", "\x1b[Z", {Ext(15)}},
    // Reports of a key by its code (the keyboard protocol, tmux's extended
    // keys, xterm's formatOtherKeys): decoded as the PC's key in any mode.
    {"ReportedCtrlAndAltLetters", "\x1b[114;3u\x1b[114;4u\x1b[115;5u\x1b[112;6u\x1b[108;3u",
     {Pc(keys::kAltR), Pc(keys::kAltR), Pc(keys::kCtrlS), Pc(keys::kCtrlP), Pc(keys::kAltL)}},
    {"ReportedCtrlCAndCtrlZAreTheRequests", "\x1b[99;5u\x1b[122;5u", {kInterrupt, kSuspend}},
    {"ReportedEnterTabBackspaceEsc", "\x1b[13;5u\x1b[13;3u\x1b[9;2u\x1b[9;5u\x1b[127;5u\x1b[27u",
     {Pc('\n'), Ext(28), Ext(15), Ext(148), Pc('\x7f'), Pc(keys::kEsc)}},
    {"ReportedDigitsAndPunctuation", "\x1b[49;3u\x1b[48;3u\x1b[61;3u\x1b[50;5u\x1b[91;5u\x1b[32;5u",
     {Ext(120), Ext(129), Ext(131), Ext(3), Pc('\x1b'), Pc(' ')}},
    {"ReportedKeysThePcHasNoCodeForDropped",
     "\x1b[97;7u\x1b[97;9u\x1b[49;5u\x1b[233;3u\x1b[57441u\x1b[57376u\x1b[97;5:3u" "z",
     {Pc('z')}},
    {"ReportedWithLockKeys", "\x1b[97;69u\x1b[114;131u", {Pc('\x01'), Pc(keys::kAltR)}},
    {"ReportedKeypad", "\x1b[57400u\x1b[57409u\x1b[57414u\x1b[57417;5u\x1b[57423u\x1b[57400;3u",
     {Pc('1'), Pc('.'), Pc(keys::kEnter), Ext(115), Pc(keys::kHome)}},
    // xterm's modifyOtherKeys form, CSI 27 ; modifiers ; code ~.
    {"XtermModifyOtherKeys",
     "\x1b[27;3;114~\x1b[27;4;82~\x1b[27;3;120~\x1b[27;5;115~\x1b[27;5;13~\x1b[27;3;27~"
     "\x1b[27;2;32~\x1b[27;5;99~",
     {Pc(keys::kAltR), Pc(keys::kAltR), Pc(keys::kAltX), Pc(keys::kCtrlS), Pc('\n'), Ext(1),
      Pc(' '), kInterrupt}},
    // Clicks of the main button in the SGR form and the old X10 form; other
    // buttons, releases, motion and the wheel are no clicks.
    {"SgrMouseClicks", "\x1b[<0;39;8M\x1b[<0;39;8m\x1b[<16;7;9M\x1b[<0;223;60M",
     {Clicked(8, 39), Clicked(9, 7), Clicked(60, 223)}},
    {"SgrMouseOtherButtonsDropped",
     "\x1b[<1;5;5M\x1b[<2;5;5M\x1b[<32;5;5M\x1b[<64;5;5M\x1b[<65;5;5M\x1b[<0;0;5M" "q",
     {Pc('q')}},
    {"X10MouseClicks", std::string("\x1b[M\x20\x47\x28\x1b[M\x23\x47\x28\x1b[M\x20\xff\x2a") + "q",
     {Clicked(8, 39), Clicked(10, 223), Pc('q')}},
    // The terminal's answers to the queries are no keys.
    {"AnswersAreNoKeys",
     "\x1b[?1u\x1b[>4;0m\x1b[?1036;2$y\x1b[?1034;1$y\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c"
     "\x1b[>84;0;0c" "k",
     {Pc('k')}},
};

// The row's name becomes part of the test's name, so GoogleTest needs it to be unique and made of
// letters and digits, without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Bytes, KeyDecoderTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Once the terminal reports keys unambiguously: Esc before a letter is Esc,
// the letter with its eighth bit is a letter, and the modifiers on the
// cursor and function keys count as the PC counts them.
struct AnsweredCase {
  const char* name;
  // The way of reporting that is in force before `bytes` are fed.
  KeyReports reports;
  std::string bytes;  // fed within one millisecond of each other
  std::vector<DecodedKey> keys;
};

// The answer to the device attributes query that followed the request for
// the unambiguous reports.
const std::string kAttributes = "\x1b[?62;22c";

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AnsweredCase. Failures then show the row's name instead of a dump of the struct's bytes.
void PrintTo(const AnsweredCase& c, std::ostream* out) { *out << c.name; }

class AnsweredTerminal : public testing::TestWithParam<AnsweredCase> {};

TEST_P(AnsweredTerminal, GivesThePcKey) {
  KeyDecoder decoder(true, kProgramAltKeys);
  // This only records the request; the decoder goes on reading the legacy way until the attributes
  // answer has been fed.
  decoder.SwitchAtNextAttributes(GetParam().reports);
  // The answer is complete at its final 'c', so no waiting is needed for it to take effect, and it
  // must not leave a key behind that would spoil the row's own result.
  EXPECT_TRUE(Decode(decoder, kAttributes, 0, 0).empty());
  EXPECT_EQ(decoder.Reports(), GetParam().reports);
  // The long wait matters for rows that end in an unfinished sequence, such as Esc and 'O' under
  // the keyboard protocol, which come out only once they settle.
  EXPECT_EQ(Decode(decoder, GetParam().bytes, 1, 1000), GetParam().keys);
}

const KeyReports kProtocol = KeyReports::kKeyboardProtocol;
const KeyReports kOtherKeys = KeyReports::kModifyOtherKeys;

// The second number holds the modifiers plus one. "\x1b[1;5Q" is F2 with 5 - 1 = 4, Ctrl, hence
// Ext(95); "\x1b[1;2C" is Shift with Right, which has the same code as Right alone. 9 and 17 leave
// bits 8 and 16, which Modifiers::FromReport refuses, and 7 is Alt with Ctrl, for which PcKeyFor
// has no code, so those keys are dropped.
const AnsweredCase kAnsweredCases[] = {
    {"ProtocolEscThenLetter", kProtocol, "\x1b[27u" "a", {Pc(keys::kEsc), Pc('a')}},
    {"ProtocolBareEscThenLetter", kProtocol, "\x1b" "x", {Pc(keys::kEsc), Pc('x')}},
    {"ModifyOtherKeysEscThenLetter", kOtherKeys, "\x1b" "r", {Pc(keys::kEsc), Pc('r')}},
    {"EscOAloneIsEscAndO", kProtocol, "\x1bO", {Pc(keys::kEsc), Pc('O')}},
    {"EighthBitLettersAreTyped", kOtherKeys, "\xc3\xb2\xc3\xac", {Pc('\x95'), Pc('\x8d')}},
    {"ReportsStillDecode", kOtherKeys, "\x1b[27;3;114~\x1b[27;5;99~",
     {Pc(keys::kAltR), kInterrupt}},
    {"CursorKeysWithModifiers", kProtocol,
     "\x1b[1;5C\x1b[1;5D\x1b[1;2C\x1b[1;3A\x1b[1;5H\x1b[1;3F\x1b[C",
     {Ext(116), Ext(115), Pc(keys::kRight), Ext(152), Ext(119), Ext(159), Pc(keys::kRight)}},
    {"EditingKeysWithModifiers", kOtherKeys, "\x1b[3;5~\x1b[2;3~\x1b[5;5~\x1b[6;2~",
     {Ext(147), Ext(162), Ext(132), Pc(keys::kPgDn)}},
    {"FunctionKeysWithModifiers", kProtocol, "\x1b[1;2P\x1b[1;5Q\x1b[13;3~\x1b[15;2~\x1b[24;5~",
     {Ext(84), Ext(95), Ext(106), Ext(88), Ext(138)}},
    {"ModifiersThePcHasNotDropped", kProtocol, "\x1b[1;9C\x1b[1;7D\x1b[3;17~" "z", {Pc('z')}},
};

INSTANTIATE_TEST_SUITE_P(Bytes, AnsweredTerminal, testing::ValuesIn(kAnsweredCases),
                         [](const testing::TestParamInfo<AnsweredCase>& info) {
                           return info.param.name;
                         });

// Keys typed before the terminal took the request are read as before.
TEST(KeyDecoder, TheReportsChangeWhereTheAttributesAnswerStands) {
  KeyDecoder decoder(true, kProgramAltKeys);
  decoder.SwitchAtNextAttributes(KeyReports::kModifyOtherKeys);
  // The same four bytes stand on both sides of the answer. Before it, U+00EC is 'l' with the
  // eighth bit (0x6C + 0x80) and gives Alt+L, and Esc with 'x' gives Alt+X; behind it they are the
  // character ì, byte 0x8D, and two separate keys.
  EXPECT_EQ(Decode(decoder, "\xc3\xac\x1bx" + kAttributes + "\xc3\xac\x1bx", 0, 1000),
            (std::vector<DecodedKey>{Pc(keys::kAltL), Pc(keys::kAltX), Pc('\x8d'), Pc(keys::kEsc),
                                     Pc('x')}));
  EXPECT_EQ(decoder.Reports(), KeyReports::kModifyOtherKeys);
}

TEST(KeyDecoder, WithModifyOtherKeysALoneEscIsTheKeyAtOnce) {
  // The control case: at the very moment the byte arrives, a legacy decoder can't yet tell Esc
  // from the start of Alt or of a sequence.
  KeyDecoder legacy(true);
  legacy.Feed(0x1b, 1000);
  EXPECT_EQ(legacy.Next(1000), std::nullopt);

  KeyDecoder answered(true);
  answered.SwitchAtNextAttributes(KeyReports::kModifyOtherKeys);
  // Called only for its effect on the decoder; the empty key list is of no interest here.
  Decode(answered, kAttributes, 0, 0);
  answered.Feed(0x1b, 1000);
  // 0 and not -1: an Esc is waiting, but a caller that sleeps for this long must not sleep at all.
  EXPECT_EQ(answered.MsUntilSettled(1000), 0);
  EXPECT_EQ(answered.Next(1000), Pc(keys::kEsc));
  // A sequence after it is still one.
  EXPECT_EQ(Decode(answered, "\x1b[A", 1000, 0), std::vector<DecodedKey>{Pc(keys::kUp)});
}

TEST(KeyDecoder, WithTheProtocolEscComesAsAReportAndABareEscStillWaits) {
  KeyDecoder decoder(true);
  decoder.SwitchAtNextAttributes(KeyReports::kKeyboardProtocol);
  Decode(decoder, kAttributes, 0, 0);
  // The report ends with its own final byte, so the key is there with no time passed.
  EXPECT_EQ(Decode(decoder, "\x1b[27u", 1000, 0), std::vector<DecodedKey>{Pc(keys::kEsc)});
  decoder.Feed(0x1b, 1000);
  // No time has passed since the byte, so the whole pause is still to come, unlike with
  // modifyOtherKeys.
  EXPECT_EQ(decoder.MsUntilSettled(1000), KeyDecoder::kSettleMs);
}

TEST(KeyDecoder, AnswersComeAsReportsInTheirOrder) {
  KeyDecoder decoder(true);
  Decode(decoder, "\x1b[?1u\x1b[>4;0m\x1b[?1036;2$y\x1b[?1034;1$y\x1b[>4m\x1b[?62;22c", 0, 0);
  std::vector<TerminalReport> reports;
  while (std::optional<TerminalReport> report = decoder.NextReport()) reports.push_back(*report);
  using Report = TerminalReport::Kind;
  // Six answers go in and five come out: the one for mode 1034 gives no report. "\x1b[>4m" without
  // a level counts as level 0, and of the attributes "62;22" only the first number is kept.
  EXPECT_EQ(reports, (std::vector<TerminalReport>{{Report::kKeyboardProtocol, 1},
                                                  {Report::kModifyOtherKeys, 0},
                                                  {Report::kMetaSendsEscape, 2},
                                                  {Report::kModifyOtherKeys, 0},
                                                  {Report::kDeviceAttributes, 62}}));
}

// The answers that come as strings, ended by BEL or by ST, between keys.
TEST(KeyDecoder, VersionAndCursorColorAnswers) {
  // Both strings end at their terminator, so everything is ready with no wait. The BEL and the ST
  // are consumed with them: the 'b' right behind the ST is still a plain key.
  KeyDecoder decoder(true);
  const std::vector<DecodedKey> keys =
      Decode(decoder, "a\x1b]12;rgb:0000/0000/0000\x07\x1bP>|XTerm(379)\x1b\\b\x1b[?6c", 0, 0);
  EXPECT_EQ(keys, (std::vector<DecodedKey>{Pc('a'), Pc('b')}));
  std::vector<TerminalReport> reports;
  while (std::optional<TerminalReport> report = decoder.NextReport()) reports.push_back(*report);
  using Report = TerminalReport::Kind;
  EXPECT_EQ(reports, (std::vector<TerminalReport>{{Report::kCursorColor, 0, "rgb:0000/0000/0000"},
                                                  {Report::kVersion, 0, "XTerm(379)"},
                                                  {Report::kDeviceAttributes, 6}}));
}

// Typed, the same beginnings are keys once the pause has passed.
TEST(KeyDecoder, EscAndABracketOrPTypedAreKeys) {
  // Nothing ends the string within the pause, so the introducer and the text read after it, here
  // the '1', are handed back as typed keys instead of being lost.
  EXPECT_EQ(DecodeSettled("\x1b]"), (std::vector<DecodedKey>{Pc(keys::kEsc), Pc(']')}));
  EXPECT_EQ(DecodeSettled("\x1b]1"),
            (std::vector<DecodedKey>{Pc(keys::kEsc), Pc(']'), Pc('1')}));
  // 'P' is a letter, so Esc before it becomes Alt+P, while ']' has to come out as Esc and a key of
  // its own.
  EXPECT_EQ(DecodeSettled("\x1bP"), (std::vector<DecodedKey>{Pc(keys::AltLetter('P'))}));
}

TEST(KeyDecoder, EighthBitLettersAreCharactersWithoutTheProgramsAltKeys) {
  // With no list of Alt keys given, ò is the typed character, byte 0x95 in code page 437, though
  // 'r' with its eighth bit has the same code.
  KeyDecoder decoder(true);
  EXPECT_EQ(Decode(decoder, "\xc3\xb2", 0, 0), std::vector<DecodedKey>{Pc('\x95')});
}

TEST(KeyDecoder, EighthBitMetaWithoutUtf8) {
  // Clearing the eighth bit gives the letter: 0xF2 becomes 0x72, 'r', and 0xD2 becomes 'R', the
  // same Alt key. 0x81 would be 0x01, which is no letter, so five bytes give four keys.
  EXPECT_EQ(DecodeSettled("\xf2\xec\xf8\xd2\x81", false),
            (std::vector<DecodedKey>{Pc(keys::kAltR), Pc(keys::kAltL), Pc(keys::kAltX),
                                     Pc(keys::kAltR)}));
}

TEST(KeyDecoder, LoneEscSettlesAfterThePause) {
  KeyDecoder decoder(true);
  decoder.Feed(0x1b, 1000);
  // The limit is inclusive: at 1039 the Esc still waits, at 1040 it is a key. Asking too early
  // must leave it in place.
  EXPECT_EQ(decoder.Next(1000 + KeyDecoder::kSettleMs - 1), std::nullopt);
  EXPECT_EQ(decoder.MsUntilSettled(1010), KeyDecoder::kSettleMs - 10);
  EXPECT_EQ(decoder.Next(1000 + KeyDecoder::kSettleMs), Pc(keys::kEsc));
  // Once the Esc has been taken nothing waits, so the caller may block without a timeout.
  EXPECT_EQ(decoder.MsUntilSettled(1100), -1);
  // Recognised within 50 ms.
  EXPECT_LE(KeyDecoder::kSettleMs, 50);
}

TEST(KeyDecoder, KeyAfterThePauseIsNotSwallowed) {
  KeyDecoder decoder(true);
  decoder.Feed(0x1b, 0);
  // Next isn't called between the two bytes, which lie 45 ms apart. The Esc must still settle by
  // the arrival time of 'x', or a slow reader would turn two keys into Alt+X.
  EXPECT_EQ(Decode(decoder, "x", KeyDecoder::kSettleMs + 5, 0),
            (std::vector<DecodedKey>{Pc(keys::kEsc), Pc('x')}));
}

TEST(KeyDecoder, LetterWithinThePauseIsAlt) {
  KeyDecoder decoder(true);
  decoder.Feed(0x1b, 0);
  // The counterpart at 35 ms, inside the pause. The decoder has no list of Alt keys, which shows
  // that the list doesn't limit Alt sent as Esc and a letter.
  EXPECT_EQ(Decode(decoder, "x", KeyDecoder::kSettleMs - 5, 0),
            (std::vector<DecodedKey>{Pc(keys::kAltX)}));
}

TEST(KeyDecoder, SequenceSplitAcrossReadsStillDecodes) {
  KeyDecoder decoder(true);
  // Polling in the middle of a sequence must neither yield a key nor discard the parameter digit
  // read so far.
  EXPECT_TRUE(Decode(decoder, "\x1b[1", 0, 10).empty());
  // The gap is counted from the last byte: 20 ms is below 40, so "1" and "5" join to 15, which is
  // F5.
  EXPECT_EQ(Decode(decoder, "5~", 20, 0), (std::vector<DecodedKey>{Pc(korvan::Key::Extended(63))}));
}

}  // namespace
}  // namespace korvan
