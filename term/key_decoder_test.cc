#include "term/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/keys.h"

namespace korvan {
namespace {

using Kind = DecodedKey::Kind;

DecodedKey Key(std::string text) { return {Kind::kKey, std::move(text)}; }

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
    {"Printable", "aZ5 ?", {Key("a"), Key("Z"), Key("5"), Key(" "), Key("?")}},
    {"BackspaceBothBytes", "\x08\x7f", {Key(keys::kBackspace), Key(keys::kBackspace)}},
    {"EnterBothBytes", "\r\n", {Key(keys::kEnter), Key(keys::kEnter)}},
    {"CtrlPAndCtrlS", "\x10\x13", {Key(keys::kCtrlP), Key(keys::kCtrlS)}},
    {"TabPassesThrough", "\t", {Key("\t")}},
    {"CtrlSpaceDropped", std::string(1, '\0'), {}},
    {"CtrlC", "\x03", {{Kind::kInterrupt, ""}}},
    {"CtrlZ", "\x1a", {{Kind::kSuspend, ""}}},
    {"LoneEsc", "\x1b", {Key(keys::kEsc)}},
    {"EscEsc", "\x1b\x1b", {Key(keys::kEsc), Key(keys::kEsc)}},
    {"EscBeforeSequence", "\x1b\x1b[A", {Key(keys::kEsc), Key(keys::kUp)}},
    // Arrows, Home and End in the normal and the application cursor mode.
    {"CsiArrows", "\x1b[A\x1b[B\x1b[C\x1b[D",
     {Key(keys::kUp), Key(keys::kDown), Key(keys::kRight), Key(keys::kLeft)}},
    {"Ss3Arrows", "\x1bOA\x1bOB\x1bOC\x1bOD",
     {Key(keys::kUp), Key(keys::kDown), Key(keys::kRight), Key(keys::kLeft)}},
    {"XtermHomeEnd", "\x1b[H\x1b[F\x1bOH\x1bOF",
     {Key(keys::kHome), Key(keys::kEnd), Key(keys::kHome), Key(keys::kEnd)}},
    {"ModifiersIgnored", "\x1b[1;5C\x1b[1;2H\x1b[3;5~\x1b[1;3P",
     {Key(keys::kRight), Key(keys::kHome), Key(keys::kDel), Key(keys::kF1)}},
    {"Vt220EditingKeys", "\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~",
     {Key(keys::kHome), Key(keys::kIns), Key(keys::kDel), Key(keys::kEnd), Key(keys::kPgUp),
      Key(keys::kPgDn)}},
    {"RxvtHomeEnd", "\x1b[7~\x1b[8~", {Key(keys::kHome), Key(keys::kEnd)}},
    {"RxvtModifiedForms", "\x1b[2$\x1b[3^\x1b[7@\x1b[a\x1bOd",
     {Key(keys::kIns), Key(keys::kDel), Key(keys::kHome), Key(keys::kUp), Key(keys::kLeft)}},
    {"Ss3FunctionKeys", "\x1bOP\x1bOQ\x1bOR\x1bOS",
     {Key(keys::kF1), Key(keys::Extended(60)), Key(keys::Extended(61)), Key(keys::Extended(62))}},
    {"Vt220FunctionKeys", "\x1b[11~\x1b[15~\x1b[17~\x1b[21~\x1b[23~\x1b[24~",
     {Key(keys::kF1), Key(keys::Extended(63)), Key(keys::Extended(64)), Key(keys::Extended(68)),
      Key(keys::Extended(133)), Key(keys::Extended(134))}},
    {"LinuxConsoleFunctionKeys", "\x1b[[A\x1b[[E", {Key(keys::kF1), Key(keys::Extended(63))}},
    {"AltLetters", "\x1br\x1bL\x1bx\x1bq\x1bm",
     {Key(keys::kAltR), Key(keys::kAltL), Key(keys::kAltX), Key(keys::Extended(16)),
      Key(keys::Extended(50))}},
    {"AltOAlone", "\x1bO", {Key(keys::Extended(24))}},
    // Unknown sequences vanish whole; what follows them still counts.
    {"UnknownSequencesDropped", "\x1b[99~\x1b[?1;2c\x1b[24;80R\x1b[200~x\x1bOx\x1b[[Zy",
     {Key("x"), Key("y")}},
    {"EscBeforeANonLetterIsNotSwallowed", "\x1b" "5\x1b\x7f" "a\x1b.",
     {Key(keys::kEsc), Key("5"), Key(keys::kEsc), Key(keys::kBackspace), Key("a"),
      Key(keys::kEsc), Key(".")}},
    {"OverlongParametersDropped", "\x1b[11111111111111111111111111111111~z", {Key("z")}},
    {"UnfinishedCsiDropped", "\x1b[1;", {}},
    {"CtrlCBreaksASequence", "\x1b[1\x03", {{Kind::kInterrupt, ""}}},
    {"CtrlCAfterEsc", "\x1b\x03", {Key(keys::kEsc), {Kind::kInterrupt, ""}}},
    // Typed Unicode comes back as code page 437.
    {"Utf8ToCodePage437", "\xc3\xbc\xc3\xa9\xe2\x95\x94\xc2\xa0",
     {Key("\x81"), Key("\x82"), Key("\xc9"), Key("\xff")}},
    {"Utf8WithoutCodePage437Dropped", "\xe2\x82\xac\xf0\x9f\x98\x80" "a", {Key("a")}},
    {"Utf8ControlGlyphsDropped", "\xe2\x99\xaa\xe2\x80\xbc\xe2\x86\x90" "b", {Key("b")}},
    {"Utf8MalformedDropped", "\xc3" "a\xbc\xe0\x80\xaf\xed\xa0\x80" "b", {Key("a"), Key("b")}},
};

INSTANTIATE_TEST_SUITE_P(Bytes, KeyDecoderTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(KeyDecoder, EighthBitMetaWithoutUtf8) {
  EXPECT_EQ(DecodeSettled("\xf2\xec\xf8\xd2\x81", false),
            (std::vector<DecodedKey>{Key(keys::kAltR), Key(keys::kAltL), Key(keys::kAltX),
                                     Key(keys::kAltR)}));
}

TEST(KeyDecoder, LoneEscSettlesAfterThePause) {
  KeyDecoder decoder(true);
  decoder.Feed(0x1b, 1000);
  EXPECT_EQ(decoder.Next(1000 + KeyDecoder::kSettleMs - 1), std::nullopt);
  EXPECT_EQ(decoder.MsUntilSettled(1010), KeyDecoder::kSettleMs - 10);
  EXPECT_EQ(decoder.Next(1000 + KeyDecoder::kSettleMs), Key(keys::kEsc));
  EXPECT_EQ(decoder.MsUntilSettled(1100), -1);
  // Recognised within 50 ms.
  EXPECT_LE(KeyDecoder::kSettleMs, 50);
}

TEST(KeyDecoder, KeyAfterThePauseIsNotSwallowed) {
  KeyDecoder decoder(true);
  decoder.Feed(0x1b, 0);
  EXPECT_EQ(Decode(decoder, "x", KeyDecoder::kSettleMs + 5, 0),
            (std::vector<DecodedKey>{Key(keys::kEsc), Key("x")}));
}

TEST(KeyDecoder, LetterWithinThePauseIsAlt) {
  KeyDecoder decoder(true);
  decoder.Feed(0x1b, 0);
  EXPECT_EQ(Decode(decoder, "x", KeyDecoder::kSettleMs - 5, 0),
            (std::vector<DecodedKey>{Key(keys::kAltX)}));
}

TEST(KeyDecoder, SequenceSplitAcrossReadsStillDecodes) {
  KeyDecoder decoder(true);
  EXPECT_TRUE(Decode(decoder, "\x1b[1", 0, 10).empty());
  EXPECT_EQ(Decode(decoder, "5~", 20, 0), (std::vector<DecodedKey>{Key(keys::Extended(63))}));
}

}  // namespace
}  // namespace korvan
