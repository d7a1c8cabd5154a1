/*
 * Does arithmetic on numbers of any size held as 32-bit limbs, lowest first, with zero as an empty
 * vector. Operations that can leave zero limbs at the top end with Trim, because Compare trusts
 * the limb count and BitLength the top limb. Digits come in through repeated multiply and add;
 * division works by comparing, subtracting and halving a shifted divisor.
 */
#include "engine/big_natural.h"

#include <algorithm>
#include <bit>

namespace korvan {
namespace {

constexpr int kLimbBits = 32;
// Nine decimal digits fit a limb's factor, so digits are taken nine at a time.
constexpr int kDigitsPerStep = 9;
constexpr std::uint32_t kPowersOfTen[kDigitsPerStep + 1] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

}  // namespace

BigNatural::BigNatural(std::uint64_t value) {
  for (; value != 0; value >>= kLimbBits) limbs_.push_back(static_cast<std::uint32_t>(value));
}

// The multiplication makes room for the next chunk, so it must precede the addition. Ten digits
// "1234567890" are taken as 123456789, then times 10 plus 0.
BigNatural BigNatural::FromDigits(std::string_view digits) {
  BigNatural number;
  while (!digits.empty()) {
    const std::size_t take = std::min<std::size_t>(digits.size(), kDigitsPerStep);
    std::uint32_t chunk = 0;
    for (char c : digits.substr(0, take)) chunk = chunk * 10 + static_cast<std::uint32_t>(c - '0');
    number.MultiplyBy(kPowersOfTen[take]);
    number.Add(chunk);
    digits.remove_prefix(take);
  }
  return number;
}

void BigNatural::MultiplyBy(std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : limbs_) {
    // Cannot overflow: the largest limb times the largest factor plus a 32-bit carry is still
    // below 2^64.
    const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> kLimbBits;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  Trim();
}

void BigNatural::MultiplyByPowerOfTen(int exponent) {
  for (; exponent > 0; exponent -= kDigitsPerStep) {
    MultiplyBy(kPowersOfTen[std::min(exponent, kDigitsPerStep)]);
  }
}

void BigNatural::ShiftLeft(int bits) {
  // Zero must leave here, since inserting limbs below would give it leading zeros.
  if (IsZero() || bits <= 0) return;
  const int whole = bits / kLimbBits;
  const int part = bits % kLimbBits;
  // With part 0 the right shift below would be by 32, which is undefined for a 32-bit limb.
  if (part != 0) {
    std::uint32_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint32_t out = limb >> (kLimbBits - part);
      limb = (limb << part) | carry;
      carry = out;
    }
    if (carry != 0) limbs_.push_back(carry);
  }
  limbs_.insert(limbs_.begin(), whole, 0);
}

int BigNatural::BitLength() const {
  if (IsZero()) return 0;
  return static_cast<int>(limbs_.size() - 1) * kLimbBits + std::bit_width(limbs_.back());
}

// For 81 by 9 the bit lengths 7 and 4 give top 3, so 72 is tried first and leaves 9. Then 36 and
// 18 do not fit, 9 does, and the quotient is 8 + 1 = 9.
std::uint64_t BigNatural::DivideKeepRemainder(const BigNatural& divisor) {
  // Schoolbook division one quotient bit at a time: the quotients asked for
  // are a few dozen bits, so this stays short and needs no estimates.
  const int top = BitLength() - divisor.BitLength();
  if (top < 0) return 0;
  BigNatural shifted = divisor;
  shifted.ShiftLeft(top);
  std::uint64_t quotient = 0;
  for (int bit = top; bit >= 0; --bit) {
    if (Compare(*this, shifted) >= 0) {
      Subtract(shifted);
      quotient |= std::uint64_t{1} << bit;
    }
    // Loses nothing while bits remain to be tried, because `shifted` is the divisor times 2^bit.
    shifted.HalveDown();
  }
  return quotient;
}

int Compare(const BigNatural& a, const BigNatural& b) {
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
  }
  return 0;
}

void BigNatural::Add(std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::size_t i = 0; carry != 0; ++i) {
    if (i == limbs_.size()) limbs_.push_back(0);
    const std::uint64_t sum = static_cast<std::uint64_t>(limbs_[i]) + carry;
    limbs_[i] = static_cast<std::uint32_t>(sum);
    carry = sum >> kLimbBits;
  }
}

// `smaller` must not exceed this number, as a borrow out of the top limb would be dropped. 2^32 -
// 1 borrows in the low limb, giving 4294967295, and Trim removes the emptied upper limb.
void BigNatural::Subtract(const BigNatural& smaller) {
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::int64_t difference = static_cast<std::int64_t>(limbs_[i]) - borrow -
                              (i < smaller.limbs_.size() ? smaller.limbs_[i] : 0);
    borrow = difference < 0 ? 1 : 0;
    if (difference < 0) difference += std::int64_t{1} << kLimbBits;
    limbs_[i] = static_cast<std::uint32_t>(difference);
  }
  Trim();
}

void BigNatural::HalveDown() {
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const std::uint32_t next = i + 1 < limbs_.size() ? limbs_[i + 1] : 0;
    limbs_[i] = (limbs_[i] >> 1) | (next << (kLimbBits - 1));
  }
  Trim();
}

void BigNatural::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

}  // namespace korvan
