#include "term/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/keys.h"

namespace korvan {
namespace {

using Kind = DecodedKey::Kind;

DecodedKey Pc(korvan::Key key) { return {Kind::kKey, key}; }
DecodedKey Pc(char c) { return Pc(korvan::Key::Char(static_cast<std::uint8_t>(c))); }

// Feeds `bytes` at `atMs` and collects what is ready `laterMs` afterwards.
std::vector<DecodedKey> Decode(KeyDecoder& decoder, std::string_view bytes, std::int64_t atMs,
                               std::int64_t laterMs) {
  for (char c : bytes) decoder.Feed(static_cast<std::uint8_t>(c), atMs);
  std::vector<DecodedKey> keys;
  while (std::optional<DecodedKey> key = decoder.Next(atMs + laterMs)) keys.push_back(*key);
  return keys;
}

std::vector<DecodedKey> DecodeSettled(std::string_view bytes, bool utf8 = true) {
  KeyDecoder decoder(utf8);
  return Decode(decoder, bytes, 0, 1000);
}

struct Case {
  const char* name;
  std::string bytes;
  std::vector<DecodedKey> keys;
};

class KeyDecoderTable : public testing::TestWithParam<Case> {};

TEST_P(KeyDecoderTable, GivesThePcKey) {
  EXPECT_EQ(DecodeSettled(GetParam().bytes), GetParam().keys);
}

const Case kCases[] = {
    {"Printable", "aZ5 ?", {Pc('a'), Pc('Z'), Pc('5'), Pc(' '), Pc('?')}},
    {"BackspaceBothBytes", "\x08\x7f", {Pc(keys::kBackspace), Pc(keys::kBackspace)}},
    {"EnterBothBytes", "\r\n", {Pc(keys::kEnter), Pc(keys::kEnter)}},
    {"CtrlPAndCtrlS", "\x10\x13", {Pc(keys::kCtrlP), Pc(keys::kCtrlS)}},
    {"TabPassesThrough", "\t", {Pc('\t')}},
    {"CtrlSpaceDropped", std::string(1, '\0'), {}},
    {"CtrlC", "\x03", {{Kind::kInterrupt, {}}}},
    {"CtrlZ", "\x1a", {{Kind::kSuspend, {}}}},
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
    {"CtrlCBreaksASequence", "\x1b[1\x03", {{Kind::kInterrupt, {}}}},
    {"CtrlCAfterEsc", "\x1b\x03", {Pc(keys::kEsc), {Kind::kInterrupt, {}}}},
    // Typed Unicode comes back as code page 437.
    {"Utf8ToCodePage437", "\xc3\xbc\xc3\xa9\xe2\x95\x94\xc2\xa0",
     {Pc('\x81'), Pc('\x82'), Pc('\xc9'), Pc('\xff')}},
    {"Utf8WithoutCodePage437Dropped", "\xe2\x82\xac\xf0\x9f\x98\x80" "a", {Pc('a')}},
    {"Utf8ControlGlyphsDropped", "\xe2\x99\xaa\xe2\x80\xbc\xe2\x86\x90" "b", {Pc('b')}},
    {"Utf8MalformedDropped", "\xc3" "a\xbc\xe0\x80\xaf\xed\xa0\x80" "b", {Pc('a'), Pc('b')}},
};

INSTANTIATE_TEST_SUITE_P(Bytes, KeyDecoderTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(KeyDecoder, EighthBitMetaWithoutUtf8) {
  EXPECT_EQ(DecodeSettled("\xf2\xec\xf8\xd2\x81", false),
            (std::vector<DecodedKey>{Pc(keys::kAltR), Pc(keys::kAltL), Pc(keys::kAltX),
                                     Pc(keys::kAltR)}));
}

TEST(KeyDecoder, LoneEscSettlesAfterThePause) {
  KeyDecoder decoder(true);
  decoder.Feed(0x1b, 1000);
  EXPECT_EQ(decoder.Next(1000 + KeyDecoder::kSettleMs - 1), std::nullopt);
  EXPECT_EQ(decoder.MsUntilSettled(1010), KeyDecoder::kSettleMs - 10);
  EXPECT_EQ(decoder.Next(1000 + KeyDecoder::kSettleMs), Pc(keys::kEsc));
  EXPECT_EQ(decoder.MsUntilSettled(1100), -1);
  // Recognised within 50 ms.
  EXPECT_LE(KeyDecoder::kSettleMs, 50);
}

TEST(KeyDecoder, KeyAfterThePauseIsNotSwallowed) {
  KeyDecoder decoder(true);
  decoder.Feed(0x1b, 0);
  EXPECT_EQ(Decode(decoder, "x", KeyDecoder::kSettleMs + 5, 0),
            (std::vector<DecodedKey>{Pc(keys::kEsc), Pc('x')}));
}

TEST(KeyDecoder, LetterWithinThePauseIsAlt) {
  KeyDecoder decoder(true);
  decoder.Feed(0x1b, 0);
  EXPECT_EQ(Decode(decoder, "x", KeyDecoder::kSettleMs - 5, 0),
            (std::vector<DecodedKey>{Pc(keys::kAltX)}));
}

TEST(KeyDecoder, SequenceSplitAcrossReadsStillDecodes) {
  KeyDecoder decoder(true);
  EXPECT_TRUE(Decode(decoder, "\x1b[1", 0, 10).empty());
  EXPECT_EQ(Decode(decoder, "5~", 20, 0), (std::vector<DecodedKey>{Pc(korvan::Key::Extended(63))}));
}

}  // namespace
}  // namespace korvan
