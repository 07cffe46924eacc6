#include "crypt_reciprocal.h"

#include <algorithm>

namespace zddll {
namespace {

// Unsigned integer of up to 32 words, little-endian; enough for n * x * 2^512.
struct Big {
  static constexpr size_t kWords = 32;
  uint32_t w[kWords] = {};
};

int Compare(const Big& a, const Big& b) {
  for (size_t i = Big::kWords; i-- > 0;)
    if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
  return 0;
}

Big Add(const Big& a, const Big& b) {
  Big r;
  uint64_t carry = 0;
  for (size_t i = 0; i < Big::kWords; ++i) {
    carry += static_cast<uint64_t>(a.w[i]) + b.w[i];
    r.w[i] = static_cast<uint32_t>(carry);
    carry >>= 32;
  }
  return r;
}

// a - b for a >= b.
Big Sub(const Big& a, const Big& b) {
  Big r;
  int64_t borrow = 0;
  for (size_t i = 0; i < Big::kWords; ++i) {
    int64_t v = static_cast<int64_t>(a.w[i]) - b.w[i] - borrow;
    borrow = v < 0 ? 1 : 0;
    r.w[i] = static_cast<uint32_t>(v + (borrow << 32));
  }
  return r;
}

// The low kWords words of a * b (callers stay below 2^1024).
Big Mul(const Big& a, const Big& b) {
  Big r;
  for (size_t i = 0; i < Big::kWords; ++i) {
    if (a.w[i] == 0) continue;
    uint64_t carry = 0;
    for (size_t j = 0; i + j < Big::kWords; ++j) {
      carry += static_cast<uint64_t>(a.w[i]) * b.w[j] + r.w[i + j];
      r.w[i + j] = static_cast<uint32_t>(carry);
      carry >>= 32;
    }
  }
  return r;
}

Big ShiftRightWords(const Big& a, size_t words) {
  Big r;
  for (size_t i = words; i < Big::kWords; ++i) r.w[i - words] = a.w[i];
  return r;
}

Big One() {
  Big r;
  r.w[0] = 1;
  return r;
}

}  // namespace

void BarrettReciprocal(const uint8_t* n, uint32_t (&mu)[kReciprocalWords]) {
  Big modulus;
  for (size_t i = 0; i < 32; ++i) modulus.w[i / 4] |= static_cast<uint32_t>(n[i]) << (8 * (i % 4));
  Big r;  // 2^512
  r.w[16] = 1;

  // Start from 2^32 over the top base-2^16 digit, placed 15 digits up; each
  // round then doubles the number of correct digits.
  const uint32_t top = modulus.w[7] >> 16;
  if (top == 0) {  // outside the contract: answer 0 rather than divide by it
    std::fill(mu, mu + kReciprocalWords, 0u);
    return;
  }
  Big x;
  const uint64_t start = (uint64_t{1} << 32) / top;
  x.w[7] = static_cast<uint32_t>(start << 16);
  x.w[8] = static_cast<uint32_t>(start >> 16);
  for (int round = 0; round < 16; ++round) {
    const Big nx = Mul(modulus, x);
    const bool below = Compare(nx, r) <= 0;
    const Big delta = ShiftRightWords(Mul(x, below ? Sub(r, nx) : Sub(nx, r)), 16);
    if (Compare(delta, Big{}) == 0) break;
    x = below ? Add(x, delta) : Sub(x, delta);
  }
  // Newton's integer steps stop within a few units: make it exact.
  while (Compare(Mul(modulus, Add(x, One())), r) <= 0) x = Add(x, One());
  while (Compare(Mul(modulus, x), r) > 0) x = Sub(x, One());
  std::copy(x.w, x.w + kReciprocalWords, mu);
}

}  // namespace zddll
