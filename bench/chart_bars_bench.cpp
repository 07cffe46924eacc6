// The chart's bar building, per one-minute record: a day of records (1440)
// built into 5-minute bars and a month of them (30 days) into hourly bars
// by the chart's data object walking the history module's own minute-bar
// object (each record selected and read through its cursor, dated in local
// time), beside its floor, the same records of a plain vector folded into
// the same bars by a loop that cuts their times into whole periods.
// Counters: "ns" and "floor_ns" per record, "x_floor" their ratio, and
// "allocs/msg".
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "CChartDataHour.h"
#include "CChartDataIterator.h"
#include "CChartDataMinute.h"
#include "CLock.h"
#include "CZorHistMinBar.h"
#include "ChartIntervalTypes.h"
#include "beside.h"

namespace {

constexpr int32_t kStart = 1212393600;  // 2 June 2008 08:00:00 UTC, a whole hour in every zone of whole hours

// The history module's minute-bar object, its reply already in.
class Answered : public CZorHistMinBar {
 public:
  void Put(const std::vector<Kq_MINBAR>& records) {
    CLock lock(HistLock(), TRUE);
    m_records = records;
    SetHasData();
    ShowAllRecords();
  }
};

std::vector<Kq_MINBAR> Minutes(int count) {
  std::vector<Kq_MINBAR> records(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    Kq_MINBAR& r = records[static_cast<size_t>(i)];
    r.time = kStart + 60 * i;
    r.open = 120.0 + (i % 37) / 100.0;
    r.high = r.open + 0.05;
    r.low = r.open - 0.04;
    r.close = r.open + 0.01;
    r.totalVolume = 100 + i % 50;
  }
  return records;
}

struct Plain {
  double open = 0, high = 0, low = 0, close = 0;
  int64_t volume = 0;
};

// The floor: bars of `seconds` from the records' own times, oldest first.
double FoldPlain(const std::vector<Kq_MINBAR>& records, int32_t seconds) {
  Plain bar;
  int64_t current = -1;
  double sum = 0;
  for (const Kq_MINBAR& r : records) {
    const int64_t key = (r.time - kStart) / seconds;
    if (key != current) {
      sum += bar.close;
      bar = Plain{r.open, r.high, r.low, r.close, r.totalVolume};
      current = key;
      continue;
    }
    if (r.high > bar.high) bar.high = r.high;
    if (r.low < bar.low) bar.low = r.low;
    bar.close = r.close;
    bar.volume += r.totalVolume;
  }
  return sum + bar.close;
}

double WalkChart(CChartData& data) {
  CChartDataIterator* it = data.GetIterator();
  double sum = 0;
  while (it->HasNext()) {
    double open, high, close, low;
    LONG volume;
    CChartJulianDate date;
    it->Next(&open, &high, &close, &low, &volume, &date);
    sum += close;
  }
  return sum;
}

template <class Data>
void BuildBars(benchmark::State& state, int type, int period, int records, int32_t seconds) {
  // Whole hours from UTC: bars of the records' own times are the local ones.
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  const std::vector<Kq_MINBAR> minutes = Minutes(records);
  CComObject<Answered>* hist = nullptr;
  CComObject<Answered>::CreateInstance(&hist);
  hist->AddRef();
  hist->Put(minutes);
  // No manager: the data object listens to no events here.
  Data data("IBM", 1, hist, nullptr);
  data.SetDataSpan(CChartDataSpan(120, type, period, type));
  if (FoldPlain(minutes, seconds) != WalkChart(data)) state.SkipWithError("the chart's bars differ from the floor's");
  double sink = 0;
  Beside(
      state, 1, records, [&] { sink += FoldPlain(minutes, seconds); }, [&] { sink += WalkChart(data); });
  benchmark::DoNotOptimize(sink);
  hist->Release();
}

void BM_FiveMinuteBarsOfADay(benchmark::State& state) {
  BuildBars<CChartDataMinute>(state, kChartIntervalMinute, 5, 1440, 300);
}
void BM_HourBarsOfAMonth(benchmark::State& state) {
  BuildBars<CChartDataHour>(state, kChartIntervalHour, 1, 30 * 1440, 3600);
}

BENCHMARK(BM_FiveMinuteBarsOfADay)->UseManualTime();
BENCHMARK(BM_HourBarsOfAMonth)->UseManualTime();

}  // namespace
