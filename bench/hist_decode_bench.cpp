// Decoding a history reply's payload of 100,000 minute bars (inflating its
// zlib stream and parsing each line into a record), beside its floor: the
// least work that yields the same records, a bare zlib inflate of the same
// payload into a buffer that holds the whole text, then a copy of the
// decoded records into the caller's array.
// Counters: "ns"/"floor_ns" per bar, "x_floor" their ratio.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "HistPayload.h"
#include "beside.h"

namespace {

constexpr uint32_t kBars = 100000;

struct Reply {
  std::string text;
  std::vector<uint8_t> payload;

  Reply() {
    // Prices and volumes that change from bar to bar, as a day's do.
    uint32_t seed = 1;
    int64_t cents = 12000;
    for (uint32_t i = 0; i < kBars; ++i) {
      seed = seed * 1103515245u + 12345u;
      cents += static_cast<int64_t>(seed >> 16 & 7) - 3;
      const std::string price = std::to_string(cents / 100) + "." + std::to_string(100 + cents % 100).substr(1);
      text += std::to_string(1199284200 + 60 * static_cast<int64_t>(kBars - i)) + "|" + price + "|" + price + "|" +
              price + "|" + price + "|" + std::to_string(seed % 90000) + "|" + std::to_string(seed % 40000) + "|" +
              std::to_string(seed % 50000) + "|" + std::to_string(seed % 60) + "|" + std::to_string(seed % 30) + "|" +
              std::to_string(seed % 20) + "|0\n";
    }
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    payload.resize(12 + size);
    if (compress(payload.data() + 12, &size, reinterpret_cast<const Bytef*>(text.data()),
                 static_cast<uLong>(text.size())) != Z_OK)
      std::abort();
    payload.resize(12 + size);
    for (int i = 0; i < 4; ++i) {
      payload[i] = static_cast<uint8_t>(payload.size() >> (8 * i));
      payload[8 + i] = static_cast<uint8_t>(kBars >> (8 * i));
    }
  }
};

void BM_DecodeMinuteBars(benchmark::State& state) {
  static const Reply reply;
  std::vector<Kq_MINBAR> bars;
  std::vector<char> text(reply.text.size());
  // The records as decoding leaves them, and the floor's array for them.
  std::vector<Kq_MINBAR> decoded, copied;
  if (DecodeHistPayload(reply.payload.data(), reply.payload.size(), decoded) != errNoError) std::abort();
  copied.resize(decoded.size());
  Beside(
      state, 1, kBars,
      [&] {
        z_stream z{};
        inflateInit(&z);
        z.next_in = const_cast<Bytef*>(reply.payload.data() + 12);
        z.avail_in = static_cast<uInt>(reply.payload.size() - 12);
        z.next_out = reinterpret_cast<Bytef*>(text.data());
        z.avail_out = static_cast<uInt>(text.size());
        if (inflate(&z, Z_FINISH) != Z_STREAM_END) std::abort();
        inflateEnd(&z);
        benchmark::DoNotOptimize(text.data());
        std::memcpy(copied.data(), decoded.data(), decoded.size() * sizeof decoded[0]);
        benchmark::DoNotOptimize(copied.data());
      },
      [&] {
        if (DecodeHistPayload(reply.payload.data(), reply.payload.size(), bars) != errNoError ||
            bars.size() != kBars)
          std::abort();
        benchmark::DoNotOptimize(bars.data());
      });
}
BENCHMARK(BM_DecodeMinuteBars)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
