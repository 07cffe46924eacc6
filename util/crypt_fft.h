// Complex FFT of a small power-of-two length for the multi-precision
// multiplication of the string cipher. Tables are built once per
// exponentiation by their caller and only read afterwards.
#pragma once
#include <cstddef>

namespace zddll {

struct Complex {
  double re;
  double im;
};

constexpr size_t kFftMaxPoints = 16;

struct FftTables {
  size_t points = 0;                 // N, a power of two, at most kFftMaxPoints
  Complex twiddle[kFftMaxPoints / 2];  // e^(-2 pi i j / N)
  size_t bitReverse[kFftMaxPoints];
  Complex weight[kFftMaxPoints];     // right-angle weights e^(i pi j / (2N))
};

// Twiddle factors and the bit-reversal order for `points` points.
void fft_makelut(FftTables& t, size_t points);
// The right-angle convolution weights.
void fft_makeraclut(FftTables& t);

void fft_racw(const FftTables& t, Complex* a);   // a[j] *= weight[j]
void fft_iracw(const FftTables& t, Complex* a);  // a[j] *= conj(weight[j])
void fft_fft(const FftTables& t, Complex* a);    // forward transform, in place
void fft_ifft(const FftTables& t, Complex* a);   // inverse transform without the 1/N
void fft_mulpw(const FftTables& t, Complex* a, const Complex* b);  // a[j] *= b[j]
// Divides by N and rounds both parts of every point to an integer.
void fft_normalize(const FftTables& t, Complex* a);

// Round-to-nearest helpers (53-bit doubles, round to nearest).
double RoundToInteger(double v);
double RoundToMultipleOf65536(double v);

}  // namespace zddll
