/*
 * Feeds ParseCsi short parameter strings and checks the marker, numbers, intermediates and
 * validity that come back.
 */
#include "term/control_sequence.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

TEST(ControlSequenceTest, MarkerFieldsSubFieldsAndIntermediates) {
  const CsiParams answer = ParseCsi("?1036;2$");
  EXPECT_TRUE(answer.valid);
  EXPECT_EQ(answer.marker, '?');
  EXPECT_EQ(answer.intermediates, "$");
  EXPECT_EQ(answer.At(0), 1036);
  EXPECT_EQ(answer.At(1), 2);
  EXPECT_EQ(answer.At(2), CsiParams::kAbsent);

  const CsiParams key = ParseCsi("97;5:3");
  EXPECT_EQ(key.marker, 0);
  EXPECT_EQ(key.At(1, 0), 5);
  EXPECT_EQ(key.At(1, 1), 3);
  // Field 1 has only sub-fields 0 and 1, so the fallback passed in, 1, is returned.
  EXPECT_EQ(key.At(1, 2, 1), 1);
}

TEST(ControlSequenceTest, EmptyFieldsAreAbsentAndHugeNumbersStayBounded) {
  // Two separators make three fields, the first two empty. The 42 can only come from the fallback.
  const CsiParams params = ParseCsi(";;7");
  EXPECT_EQ(params.At(0, 0, 42), 42);
  EXPECT_EQ(params.At(1, 0, 42), 42);
  EXPECT_EQ(params.At(2), 7);
  // The number stops at the parser's cap instead of overflowing.
  EXPECT_EQ(ParseCsi("99999999999999999999").At(0), 100000);
}

TEST(ControlSequenceTest, BytesOutOfOrderAreNoParameters) {
  EXPECT_FALSE(ParseCsi("1$2").valid);   // a number after an intermediate
  EXPECT_FALSE(ParseCsi("1;?2").valid);  // a marker in the middle
}

}  // namespace
}  // namespace korvan
