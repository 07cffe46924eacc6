// A live time-and-sales print on a minute-bar object that takes live
// updates, per print: the print made a tick, filtered and applied under the
// object's lock to the newest bar (a new bar each minute of prints), the
// event announced (no window here: nothing is posted), beside its floor, the
// same prices and volumes folded into one plain bar.
// Counters: "ns" and "floor_ns" per print, "x_floor" their ratio, and
// "allocs/msg".
#include <benchmark/benchmark.h>

#include <vector>

#include "CLock.h"
#include "CZorHistMinBar.h"
#include "beside.h"
#include "com/bstr.h"
#include "com/oledate.h"

namespace {

constexpr int32_t kStart = 1199268000;  // 2 January 2008 10:00:00 UTC

// A minute-bar object whose reply has come: ready for live updates.
class ReadyBars : public CZorHistMinBar {
 public:
  void MakeReady() {
    {
      CLock lock(HistLock(), TRUE);
      m_records.reserve(1 << 20);
      SetHasData();
    }
    SetReadyForUpdates();
  }
};

struct Plain {
  double open = 0, high = 0, low = 0, close = 0;
  int64_t volume = 0;
};

void BM_LiveTickOnMinuteBars(benchmark::State& state) {
  CComObject<ReadyBars>* bars = nullptr;
  CComObject<ReadyBars>::CreateInstance(&bars);
  bars->AddRef();
  bars->MakeReady();
  TSRECORD print{};
  print.bstrSymbol = ZorBstrFromUtf8("IBM");
  print.bstrMarket = ZorBstrFromUtf8("NASD");
  print.lSize = 100;
  int64_t n = 0;
  Plain plain;
  double price = 120.0;
  auto next = [&] {
    ++n;
    price = 120.0 + static_cast<double>(n % 37) / 100.0;
    return price;
  };
  Beside(
      state,
      [&] {
        const double p = next();
        if (plain.open == 0) plain.open = p;
        plain.close = p;
        if (p > plain.high || plain.high == 0) plain.high = p;
        if (p < plain.low || plain.low == 0) plain.low = p;
        plain.volume += 100;
        benchmark::DoNotOptimize(plain);
      },
      [&] {
        print.dPrice = next();
        // Two prints a second: a new bar every 120 prints.
        print.dtTime = kUnixEpochAsDate + (kStart + n / 2) / 86400.0;
        bars->OnTSData(&print);
      });
  SysFreeString(print.bstrSymbol);
  SysFreeString(print.bstrMarket);
  bars->Release();
}
BENCHMARK(BM_LiveTickOnMinuteBars)->UseManualTime();

}  // namespace
