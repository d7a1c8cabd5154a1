// Whole numbers of any size, with just the arithmetic that exact conversions
// between decimal texts and doubles need.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace korvan {

class BigNatural {
 public:
  explicit BigNatural(std::uint64_t value = 0);
  // The number the decimal digits spell ("" is 0); every character must be 0-9.
  static BigNatural FromDigits(std::string_view digits);

  void MultiplyBy(std::uint32_t factor);
  void MultiplyByPowerOfTen(int exponent);
  void ShiftLeft(int bits);

  int BitLength() const;
  bool IsZero() const { return limbs_.empty(); }

  // Divides by `divisor` when the quotient is known to be below 2^64: this
  // keeps the remainder, the quotient is answered.
  std::uint64_t DivideKeepRemainder(const BigNatural& divisor);

  // Negative, zero or positive as a is below, equal to or above b.
  friend int Compare(const BigNatural& a, const BigNatural& b);

 private:
  void Add(std::uint32_t addend);
  void Subtract(const BigNatural& smaller);
  void HalveDown();
  void Trim();

  std::vector<std::uint32_t> limbs_;  // least significant first, no leading zeros
};

}  // namespace korvan
