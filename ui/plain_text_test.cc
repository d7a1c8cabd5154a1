#include "ui/plain_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "pc/code_page_437.h"
#include "ui/markup.h"

namespace korvan {
namespace {

using ::testing::ElementsAre;

// A framed, shadowed box as the program's boxes are written: codes, frame
// characters, a skipped corner, an untouched cell and a shadow row.
TEST(PlainLines, KeepTheWordsOfABoxAndDropItsPicture) {
  const std::string box = MarkupHeader(12, 4) +
                          Utf8ToCp437("|ob╔════════╗|xa  "
                                      "|ob║ |lbAlpha  |ob║|xc  "
                                      "|ob║ Be   ta ║|xc  "
                                      "|xa  |xc          ");
  EXPECT_THAT(PlainLines(box), ElementsAre("Alpha", "Be ta"));
}

TEST(PlainLines, LettersBeyondAsciiComeBackAsUtf8) {
  const std::string box = MarkupHeader(6, 1) + Utf8ToCp437("|pb é ü ") + std::string(1, kUntouchedCell);
  EXPECT_THAT(PlainLines(box), ElementsAre("é ü"));
}

TEST(PlainLines, ABoxWithoutWordsHasNoLines) {
  EXPECT_THAT(PlainLines(MarkupHeader(3, 2) + Utf8ToCp437("╔═╗╚═╝")), ElementsAre());
  EXPECT_THAT(PlainLines(""), ElementsAre());
}

}  // namespace
}  // namespace korvan
