/*
 * Checks the browser backend from both ends, with a scripted page standing in for the browser.
 * Output tests drive a Console (or the backend directly), then read from the page which cells,
 * cursor, field kinds, words or samples arrived; input tests queue keys and clicks on the page and
 * poll them from the Console. Cells, cursor and field kind travel only when Present is called,
 * while narration and sound go through at once. The key translation is tested on its own, without
 * the fixture.
 */
#include "web/web_backend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "pc/code_page_437.h"
#include "screen/console.h"
#include "screen/keys.h"
#include "sound/square_wave.h"
#include "testing/scripted_page.h"

namespace korvan {
namespace {

constexpr int kRate = 48000;
constexpr double kTickMs = 1000.0 / 18.2;

class WebBackendTest : public ::testing::Test {
 protected:
  // The cell at row, col as the page last saw it: character and attribute.
  std::pair<int, int> PageCell(int row, int col) const {
    // Rows and columns count from 1 and a cell takes two bytes: at 80 columns, (25, 80) gives 2 *
    // (24 * 80 + 79) = 3998, with its attribute at 3999.
    const std::size_t i = 2 * ((row - 1) * Console::kColumns + (col - 1));
    return {page_.Cells().at(i), page_.Cells().at(i + 1)};
  }

  // The order matters: each member is built on the one before it, and they are destroyed in
  // reverse.
  testing::ScriptedPage page_;
  WebBackend backend_{page_};
  Console console_{backend_};
};

TEST_F(WebBackendTest, ThePageLearnsEveryGlyphOfThePcCharacterSet) {
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(page_.Glyphs()[byte], Cp437ToUnicode(static_cast<std::uint8_t>(byte))) << byte;
  }
}

TEST_F(WebBackendTest, ThePageGetsTheWholeScreenOncePerChange) {
  console_.SetColor({PcColor::kYellow, PcColor::kBlue, true});  // blinking yellow on blue
  console_.SetCursor(ShownAt(25, 79, 0, 7));
  console_.PrintText("\xC9\xCD");
  console_.SetCursor(ShownAt(3, 4, 6, 7));
  console_.Present();
  ASSERT_EQ(page_.Cells().size(), 2u * Console::kRows * Console::kColumns);
  // 0x9E is the blink bit 0x80, blue 1 in bits 4 to 6 and yellow 14 in the low four bits.
  EXPECT_EQ(PageCell(25, 79), std::make_pair(0xC9, 0x9E));
  EXPECT_EQ(PageCell(25, 80), std::make_pair(0xCD, 0x9E));
  EXPECT_EQ(PageCell(1, 1), std::make_pair(int{' '}, 0x07));
  EXPECT_EQ(page_.Cursor(), (TextCursor{3, 4, true, 6, 7}));
  const int presents = page_.Presents();

  console_.Present();  // nothing changed
  EXPECT_EQ(page_.Presents(), presents);
  console_.SetCursor(ShownAt(3, 4, 0, 7));  // the insert shape alone
  console_.Present();
  EXPECT_EQ(page_.Presents(), presents + 1);
  EXPECT_EQ(page_.Cursor(), (TextCursor{3, 4, true, 0, 7}));
}

TEST_F(WebBackendTest, ThePageIsToldTheFieldKindOnceEachTimeItChanges) {
  console_.Present();
  console_.SetFieldKind(FieldKind::kNumber);
  console_.Present();
  console_.Present();
  console_.SetFieldKind(FieldKind::kText);
  console_.Present();
  // The starting kNone is reported by the first Present; the repeated Present with kNumber adds
  // nothing.
  EXPECT_EQ(page_.FieldKinds(),
            (std::vector<FieldKind>{FieldKind::kNone, FieldKind::kNumber, FieldKind::kText}));
}

// Words go to the page as they are said, not held back for the next frame.
TEST_F(WebBackendTest, ThePageGetsEveryNarrationAtOnceInOrder) {
  const Narration said = Sentences{{"146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14"}};
  const Narration table = TextTable{"Saved", {"Ch"}, {{"1"}, {"2"}}};
  const int presents = page_.Presents();
  console_.Narrate(said);
  console_.Narrate(table);
  console_.Narrate(TableClosed{});
  EXPECT_EQ(page_.Narrated(), (std::vector<Narration>{said, table, TableClosed{}}));
  EXPECT_EQ(page_.Presents(), presents);
}

TEST(PcKeyFromPageTest, PageKeysBecomePcKeys) {
  const struct {
    PageKey key;
    std::optional<Key> expected;
  } cases[] = {
      {{0, 59}, keys::kF1},
      {{0, 45}, keys::kAltX},
      {{0, 82}, keys::kIns},
      {{13, 0}, keys::kEnter},
      {{27, 0}, keys::kEsc},
      {{8, 0}, keys::kBackspace},
      {{19, 0}, keys::kCtrlS},
      {{16, 0}, keys::kCtrlP},
      {{U'7', 0}, Key::Char('7')},
      {{U'é', 0}, Key::Char(0x82)},
      {{U'£', 0}, Key::Char(0x9C)},
      {{U'€', 0}, std::nullopt},  // not in code page 437
      {{U'😀', 0}, std::nullopt},
  };
  for (const auto& c : cases) {
    // The casts make a failure print numbers; an eight-bit scan code would otherwise come out as a
    // character.
    EXPECT_EQ(PcKeyFromPage(c.key), c.expected)
        << static_cast<std::uint32_t>(c.key.codePoint) << "/" << int{c.key.scan};
  }
}

TEST_F(WebBackendTest, KeysAndTheRequestToStopReachTheConsole) {
  page_.AddKey({U'1', 0});
  page_.AddKey({0, 82});
  EXPECT_EQ(console_.PollKey(), Key::Char('1'));
  EXPECT_FALSE(console_.InsertLockOn());
  EXPECT_EQ(console_.PollKey(), keys::kIns);
  // The lock turns when Ins is read, not while it waits in the queue.
  EXPECT_TRUE(console_.InsertLockOn());
  EXPECT_EQ(console_.PollKey(), std::nullopt);
  // Only the third poll found the queue empty, and it had asked to wait without a deadline.
  EXPECT_THAT(page_.EmptyWaits(), ::testing::ElementsAre(Backend::kUntilKey));

  console_.IdleFor(5);
  EXPECT_GT(page_.WaitedMs(), 0);
  page_.RequestStop();
  EXPECT_EQ(console_.PollKey(), std::nullopt);
  EXPECT_TRUE(console_.EndRequested());
}

TEST_F(WebBackendTest, ClicksReachTheConsoleBetweenKeysAsTheyCame) {
  page_.AddKey({U'7', 0});
  page_.AddClick({25, 80});
  page_.AddClick({1, 1});
  page_.AddKey({0, 82});
  EXPECT_EQ(console_.PollInput(), InputEvent(Key::Char('7')));
  EXPECT_EQ(console_.PollInput(), InputEvent(Click{25, 80}));
  EXPECT_EQ(console_.PollInput(), InputEvent(Click{1, 1}));
  EXPECT_EQ(console_.PollInput(), InputEvent(keys::kIns));
  EXPECT_EQ(console_.PollInput(), std::nullopt);
}

TEST_F(WebBackendTest, TheSpeakerSoundsOnceThePageCan) {
  console_.Beep();
  EXPECT_TRUE(page_.Played().empty());

  page_.SetSampleRate(kRate);
  console_.Beep();
  // One block, not two: the beep from before the page had a sample rate is dropped, not saved up.
  ASSERT_EQ(page_.Played().size(), 1u);
  EXPECT_EQ(page_.Played()[0], SynthesizeTone(100, kTickMs, kRate));

  const std::vector<ToneSpan> tune = {{440, 100, 10}, {0, 50, 0}, {880, 25.5, 3}};
  backend_.PlayTones(tune);
  ASSERT_EQ(page_.Played().size(), 2u);
  EXPECT_EQ(page_.Played()[1], SynthesizeSquareWave(tune, kRate));
  // Both times in each span count: 100 + 10 + 50 + 0 + 25.5 + 3 = 188.5 ms, or 9048 samples at
  // 48000 a second.
  EXPECT_EQ(page_.Played()[1].size(), static_cast<std::size_t>(188.5 * kRate / 1000));
}

}  // namespace
}  // namespace korvan
