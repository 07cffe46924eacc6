#include "crypt_smpa.h"

#include <cstring>

#include "crypt_reciprocal.h"

namespace zddll {
namespace {

constexpr double kBase = 65536.0;
constexpr double kInverseBase = 1.0 / 65536.0;

// Balanced carries over `count` digits; the top digit takes the last carry.
void Carry(double* d, size_t count) {
  double carry = 0.0;
  for (size_t i = 0; i + 1 < count; ++i) {
    const double v = d[i] + carry;
    const double high = RoundToMultipleOf65536(v);
    d[i] = v - high;
    carry = high * kInverseBase;
  }
  d[count - 1] += carry;
}

// Sign of a carried number: the sign of its most significant non-zero digit.
int Sign(const double* d, size_t count) {
  for (size_t i = count; i-- > 0;)
    if (d[i] != 0.0) return d[i] < 0.0 ? -1 : 1;
  return 0;
}

// Splits little-endian 32-bit words into N digits: all but the top balanced,
// the top digit takes every higher digit.
SmpaNumber FromWords(const uint32_t* words, size_t count) {
  SmpaNumber a{};
  double scale = 1.0;
  for (size_t i = 0; i < 2 * count; ++i) {
    const double raw = static_cast<double>((words[i / 2] >> (16 * (i % 2))) & 0xFFFFu);
    if (i < kDigits - 1) {
      a.digit[i] = raw;
    } else {
      a.digit[kDigits - 1] += raw * scale;
      scale *= kBase;
    }
  }
  Carry(a.digit, kDigits);
  return a;
}

// The 2N digits of a * b, carried.
void Product(const SmpaContext& ctx, const SmpaTransformed& a, const SmpaTransformed& b, double (&out)[2 * kDigits]) {
  SmpaTransformed t = a;
  fft_mulpw(ctx.tables, t.point, b.point);
  fft_ifft(ctx.tables, t.point);
  fft_iracw(ctx.tables, t.point);
  fft_normalize(ctx.tables, t.point);
  for (size_t j = 0; j < kDigits; ++j) {
    out[j] = t.point[j].re;
    out[kDigits + j] = t.point[j].im;
  }
  Carry(out, 2 * kDigits);
}

SmpaNumber HighHalf(const double (&d)[2 * kDigits]) {
  SmpaNumber h;
  std::memcpy(h.digit, d + kDigits, sizeof h.digit);
  return h;
}

// r := r + sign * n, carried.
void AddModulus(SmpaNumber& r, const SmpaNumber& n, double sign) {
  for (size_t i = 0; i < kDigits; ++i) r.digit[i] += sign * n.digit[i];
  Carry(r.digit, kDigits);
}

}  // namespace

void smpa_init(SmpaContext& ctx, size_t points) {
  fft_makelut(ctx.tables, points);
  fft_makeraclut(ctx.tables);
}

SmpaNumber smpa_in(const uint8_t* bytes) {
  uint32_t words[kNumberBytes / 4];
  for (size_t i = 0; i < kNumberBytes / 4; ++i)
    words[i] = static_cast<uint32_t>(bytes[4 * i]) | static_cast<uint32_t>(bytes[4 * i + 1]) << 8 |
               static_cast<uint32_t>(bytes[4 * i + 2]) << 16 | static_cast<uint32_t>(bytes[4 * i + 3]) << 24;
  return FromWords(words, kNumberBytes / 4);
}

SmpaTransformed smpa_premul(const SmpaContext& ctx, const SmpaNumber& a) {
  SmpaTransformed t;
  for (size_t j = 0; j < kDigits; ++j) t.point[j] = {a.digit[j], 0.0};
  fft_racw(ctx.tables, t.point);
  fft_fft(ctx.tables, t.point);
  return t;
}

void smpa_prediv(SmpaContext& ctx, const uint8_t* modulus) {
  ctx.modulus = smpa_in(modulus);
  ctx.modulusT = smpa_premul(ctx, ctx.modulus);
  uint32_t mu[kReciprocalWords];
  BarrettReciprocal(modulus, mu);
  ctx.reciprocalT = smpa_premul(ctx, FromWords(mu, kReciprocalWords));
}

SmpaNumber smpa_mulmod(const SmpaContext& ctx, const SmpaTransformed& a, const SmpaTransformed& b) {
  double product[2 * kDigits];
  Product(ctx, a, b, product);
  // q := high half of (high half of the product) * mu: at most a few n short
  // of the true quotient, or (balanced digits) a little over it.
  double estimate[2 * kDigits];
  Product(ctx, smpa_premul(ctx, HighHalf(product)), ctx.reciprocalT, estimate);
  double qn[2 * kDigits];
  Product(ctx, smpa_premul(ctx, HighHalf(estimate)), ctx.modulusT, qn);
  for (size_t i = 0; i < 2 * kDigits; ++i) product[i] -= qn[i];
  Carry(product, 2 * kDigits);
  // The remainder is within a few n of zero, so every digit above N is zero
  // and digit N folds into the top digit.
  SmpaNumber r;
  std::memcpy(r.digit, product, sizeof r.digit);
  r.digit[kDigits - 1] += product[kDigits] * kBase;
  // Correction rounds until 0 <= r < n. With the top bit of n set four rounds
  // always suffice; a smaller n may take more.
  while (Sign(r.digit, kDigits) < 0) AddModulus(r, ctx.modulus, 1.0);
  for (;;) {
    SmpaNumber t = r;
    AddModulus(t, ctx.modulus, -1.0);
    if (Sign(t.digit, kDigits) < 0) break;
    r = t;
  }
  return r;
}

void smpa_out(const SmpaNumber& a, uint8_t* bytes) {
  // Carry into digits 0 ... 65535: the bias puts every remainder in range.
  uint32_t digits[kDigits];
  double carry = 0.0;
  for (size_t i = 0; i < kDigits; ++i) {
    const double v = a.digit[i] + carry;
    const double high = RoundToMultipleOf65536(v - 32767.5);
    digits[i] = static_cast<uint32_t>(v - high);
    carry = high * kInverseBase;
  }
  for (size_t i = 0; i < kDigits; ++i) {
    bytes[2 * i] = static_cast<uint8_t>(digits[i]);
    bytes[2 * i + 1] = static_cast<uint8_t>(digits[i] >> 8);
  }
}

void numt_powmod(const uint8_t* x, const uint8_t* e, int topBit, const uint8_t* n, uint8_t* result) {
  SmpaContext ctx;
  smpa_init(ctx, kDigits);
  uint8_t oneBytes[kNumberBytes] = {1};
  const SmpaNumber base = smpa_in(x);
  const SmpaNumber one = smpa_in(oneBytes);
  const SmpaTransformed baseT = smpa_premul(ctx, base);
  const SmpaTransformed oneT = smpa_premul(ctx, one);
  smpa_prediv(ctx, n);

  auto bit = [e](int b) { return (e[b / 8] >> (b % 8)) & 1; };
  SmpaNumber r = bit(topBit) ? base : one;
  for (int b = topBit - 1; b >= 0; --b) {
    const SmpaTransformed rt = smpa_premul(ctx, r);
    r = smpa_mulmod(ctx, rt, rt);
    r = smpa_mulmod(ctx, smpa_premul(ctx, r), bit(b) ? baseT : oneT);
  }
  smpa_out(r, result);
}

}  // namespace zddll
