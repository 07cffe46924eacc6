// Multi-precision modular arithmetic of the string cipher: k-byte numbers as
// k/2 balanced base-2^16 digits in doubles, multiplied by right-angle FFT
// convolution and reduced by Barrett's method. Needs the calling thread in
// round-to-nearest with 53-bit doubles. One SmpaContext per exponentiation,
// owned by its caller; nothing is shared between threads.
#pragma once
#include <cstddef>
#include <cstdint>

#include "crypt_fft.h"

namespace zddll {

constexpr size_t kNumberBytes = 32;            // k
constexpr size_t kDigits = kNumberBytes / 2;   // N

// N digits, least significant first; every digit but the top one is balanced
// (magnitude at most 32768), the top digit takes what is left.
struct SmpaNumber {
  double digit[kDigits];
};

// A number transformed once for repeated multiplication.
struct SmpaTransformed {
  Complex point[kDigits];
};

struct SmpaContext {
  FftTables tables;
  SmpaNumber modulus;
  SmpaTransformed modulusT;
  SmpaTransformed reciprocalT;  // mu = floor(B^(2N) / n), B = 2^16
};

// Transform tables for `points` points (k/2).
void smpa_init(SmpaContext& ctx, size_t points);
// k little-endian bytes into digits.
SmpaNumber smpa_in(const uint8_t* bytes);
SmpaTransformed smpa_premul(const SmpaContext& ctx, const SmpaNumber& a);
// The modulus (most significant byte non-zero) and its reciprocal.
void smpa_prediv(SmpaContext& ctx, const uint8_t* modulus);
// a * b mod n, for a, b below n; the result's digits are ready for smpa_out.
SmpaNumber smpa_mulmod(const SmpaContext& ctx, const SmpaTransformed& a, const SmpaTransformed& b);
// Digits back into k little-endian bytes; the number must be in [0, B^N).
void smpa_out(const SmpaNumber& a, uint8_t* bytes);

// x^e mod n over k-byte numbers, x below n; topBit is the highest exponent bit
// looked at. Every bit costs one squaring and one multiplication.
void numt_powmod(const uint8_t* x, const uint8_t* e, int topBit, const uint8_t* n, uint8_t* result);

}  // namespace zddll
