// Cost of the formatting and hashing exports of zddll.
#include <benchmark/benchmark.h>

#include <string>

#include "zddll.h"

namespace {

void BM_FormatPrice(benchmark::State& state) {
  char out[64];
  double v = 1234.5678;
  for (auto _ : state) {
    ZOR_FormatPrice(v, out, sizeof out);
    benchmark::DoNotOptimize(out);
    v += 0.01;
  }
}
BENCHMARK(BM_FormatPrice);

void BM_FormatMoney(benchmark::State& state) {
  char out[64];
  double v = -1234567.891;
  for (auto _ : state) {
    ZOR_FormatMoney(v, out, sizeof out);
    benchmark::DoNotOptimize(out);
    v += 1.01;
  }
}
BENCHMARK(BM_FormatMoney);

// Digest of a password-sized text and of a longer one.
void BM_HashString(benchmark::State& state) {
  const std::string text(static_cast<size_t>(state.range(0)), 'p');
  char out[65];
  for (auto _ : state) {
    zor_hashString(text.c_str(), out);
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_HashString)->Arg(12)->Arg(1024);

}  // namespace
