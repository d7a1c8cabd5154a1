/*
 * Checks the big-number arithmetic by reaching the same value along different paths and comparing
 * the results. The cases gather around limb boundaries, zero and the largest quotient that 64 bits
 * can hold.
 */
#include "engine/big_natural.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace korvan {
namespace {

// Empty text and runs of zeros must all measure 0 bits, which shows that no zero limb is kept.
TEST(BigNaturalTest, ReadsDigitsAndMeasuresBits) {
  const struct {
    const char* digits;
    int bits;
  } cases[] = {
      {"", 0},
      {"0", 0},
      {"000", 0},
      {"1", 1},
      {"4294967295", 32},             // one full limb
      {"4294967296", 33},             // the carry into a second limb
      {"18446744073709551616", 65},   // 2^64
      {"1000000000000000000000000000000", 100},  // 10^30 < 2^100
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BigNatural::FromDigits(c.digits).BitLength(), c.bits) << c.digits;
  }
}

TEST(BigNaturalTest, ProductsAndShiftsMeetTheSameNumber) {
  BigNatural powered(3);
  powered.MultiplyByPowerOfTen(40);
  // The power is multiplied in steps of 9, 9, 9, 9 and 4, while the 41-digit text is read in
  // chunks ending with 5, so the two paths differ.
  EXPECT_EQ(Compare(powered, BigNatural::FromDigits("3" + std::string(40, '0'))), 0);

  BigNatural shifted(5);
  shifted.ShiftLeft(100);  // 5 x 2^100, across limb boundaries
  BigNatural doubled(5);
  for (int i = 0; i < 100; ++i) doubled.MultiplyBy(2);
  EXPECT_EQ(Compare(shifted, doubled), 0);
  shifted.ShiftLeft(7);
  EXPECT_GT(Compare(shifted, doubled), 0);
  EXPECT_LT(Compare(doubled, shifted), 0);

  BigNatural zero(7);
  // Leaves a zero limb that must be trimmed for the number to equal a fresh zero.
  zero.MultiplyBy(0);
  EXPECT_TRUE(zero.IsZero());
  EXPECT_EQ(Compare(zero, BigNatural()), 0);
}

// The last case uses the full quotient range: 128 bits against 65 start the division at bit 63,
// and every quotient bit is set.
TEST(BigNaturalTest, DivisionAnswersTheQuotientAndKeepsTheRemainder) {
  const struct {
    const char* dividend;
    const char* divisor;
    std::uint64_t quotient;
    const char* remainder;
  } cases[] = {
      {"7", "9", 0, "7"},
      {"81", "9", 9, "0"},
      {"100000000000000000000", "100000", 1000000000000000, "0"},
      {"123456789012345678901234567890", "1000000000000000", 123456789012345, "678901234567890"},
      {"340282366920938463463374607431768211455", "18446744073709551616",  // 2^128 - 1 by 2^64
       18446744073709551615u, "18446744073709551615"},
  };
  for (const auto& c : cases) {
    BigNatural number = BigNatural::FromDigits(c.dividend);
    // Turns `number` into the remainder, which the next check then reads.
    EXPECT_EQ(number.DivideKeepRemainder(BigNatural::FromDigits(c.divisor)), c.quotient)
        << c.dividend;
    EXPECT_EQ(Compare(number, BigNatural::FromDigits(c.remainder)), 0) << c.dividend;
  }
}

}  // namespace
}  // namespace korvan
