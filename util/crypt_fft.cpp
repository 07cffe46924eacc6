/*
 * Holds the transform steps for multiplying digit sequences by weighted cyclic convolution.
 * fft_makelut must run before fft_makeraclut, which reads the point count it stores. Each operand
 * passes through fft_racw and fft_fft, fft_mulpw combines two of them, then fft_ifft, fft_iracw
 * and fft_normalize bring the result back, in that order. For real operands the real parts then
 * hold the low half of the product's digits and the imaginary parts the high half.
 */
#include "crypt_fft.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace zddll {
namespace {

// Adding and subtracting 1.5 * 2^52 leaves a double rounded to an integer;
// 1.5 * 2^68 rounds it to a multiple of 2^16. Both need round to nearest.
constexpr double kRoundInteger = 6755399441055744.0;          // 3 * 2^51
constexpr double kRound65536 = 442721857769029238784.0;       // 3 * 2^67

Complex Mul(Complex a, Complex b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }

void Transform(const FftTables& t, Complex* a, bool inverse) {
  const size_t n = t.points;
  // Swapping only when i is the smaller index moves a pair once; a second swap would put it back.
  for (size_t i = 0; i < n; ++i)
    if (i < t.bitReverse[i]) std::swap(a[i], a[t.bitReverse[i]]);
  for (size_t len = 2; len <= n; len <<= 1) {
    // A stage of len points needs e^(-2 pi i j / len), read at a stride: with n = 16 and len = 8,
    // j = 3 reads twiddle[6].
    const size_t step = n / len;
    for (size_t start = 0; start < n; start += len) {
      for (size_t j = 0; j < len / 2; ++j) {
        Complex w = t.twiddle[j * step];
        if (inverse) w.im = -w.im;
        const Complex u = a[start + j];
        const Complex v = Mul(a[start + j + len / 2], w);
        a[start + j] = {u.re + v.re, u.im + v.im};
        a[start + j + len / 2] = {u.re - v.re, u.im - v.im};
      }
    }
  }
}

}  // namespace

double RoundToInteger(double v) {
  // Ties go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. This holds for magnitudes up
  // to 2^51.
  volatile double s = v + kRoundInteger;  // keeps the two steps apart
  return s - kRoundInteger;
}

double RoundToMultipleOf65536(double v) {
  volatile double s = v + kRound65536;
  return s - kRound65536;
}

void fft_makelut(FftTables& t, size_t points) {
  t.points = points;
  for (size_t j = 0; j < points / 2; ++j) {
    const double angle = -2.0 * std::numbers::pi * static_cast<double>(j) / static_cast<double>(points);
    t.twiddle[j] = {std::cos(angle), std::sin(angle)};
  }
  size_t bits = 0;
  while ((size_t{1} << bits) < points) ++bits;
  for (size_t i = 0; i < points; ++i) {
    // With 16 points, index 3 (binary 0011) maps to 12 (binary 1100).
    size_t r = 0;
    for (size_t b = 0; b < bits; ++b)
      if (i & (size_t{1} << b)) r |= size_t{1} << (bits - 1 - b);
    t.bitReverse[i] = r;
  }
}

void fft_makeraclut(FftTables& t) {
  for (size_t j = 0; j < t.points; ++j) {
    const double angle = std::numbers::pi * static_cast<double>(j) / (2.0 * static_cast<double>(t.points));
    t.weight[j] = {std::cos(angle), std::sin(angle)};
  }
}

void fft_racw(const FftTables& t, Complex* a) {
  for (size_t j = 0; j < t.points; ++j) a[j] = Mul(a[j], t.weight[j]);
}

void fft_iracw(const FftTables& t, Complex* a) {
  for (size_t j = 0; j < t.points; ++j) a[j] = Mul(a[j], {t.weight[j].re, -t.weight[j].im});
}

void fft_fft(const FftTables& t, Complex* a) { Transform(t, a, false); }

void fft_ifft(const FftTables& t, Complex* a) { Transform(t, a, true); }

void fft_mulpw(const FftTables& t, Complex* a, const Complex* b) {
  for (size_t j = 0; j < t.points; ++j) a[j] = Mul(a[j], b[j]);
}

void fft_normalize(const FftTables& t, Complex* a) {
  const double scale = 1.0 / static_cast<double>(t.points);
  for (size_t j = 0; j < t.points; ++j) {
    a[j].re = RoundToInteger(a[j].re * scale);
    a[j].im = RoundToInteger(a[j].im * scale);
  }
}

}  // namespace zddll
