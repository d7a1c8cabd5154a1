/*
 * Checks that the date and time texts pad short fields with zeros, even a year of three digits.
 */
#include "pc/wall_time.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

TEST(WallTime, TextsHaveLeadingZerosAndAFourDigitYear) {
  const WallTime t{2026, 3, 7, 9, 5, 4, 250};
  EXPECT_EQ(DateText(t), "03-07-2026");
  EXPECT_EQ(TimeText(t), "09:05:04");
  EXPECT_EQ(DateText({987, 12, 31, 23, 59, 59, 999}), "12-31-0987");
}

}  // namespace
}  // namespace korvan
