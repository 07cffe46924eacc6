// The chart's data layer against the real history module: the registered
// ZorHist asks the test history server on loopback for minute and day
// history, which becomes 5-minute, hourly and weekly bars equal to bars
// worked out here from the same records; then trades of the test quote
// feed move the newest bar. The history's present, the zone (New York) and
// the prints' times are fixed by the test.
#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CChartDataMgr.h"
#include "ChartIntervalTypes.h"
#include "com/atlbase.h"
#include <zortest/chart_bars.h>
#include <zortest/chart_document_recorder.h>
#include <zortest/pump_until.h>
#include <zortest/hist_on_server.h>
#include <zortest/registration.h>
#include <zortest/temp_dir.h>
#include <zortest/time_zone.h>

namespace {

using std::chrono::milliseconds;
constexpr milliseconds kWait{10000};

// Wednesday 17 June 2026, 10:29:30 in New York (EDT, UTC-4): the newest
// minute bar is 10:29, the oldest of a day of them 10:30 the day before.
constexpr int64_t kNow = 1781706570;
constexpr int64_t kEdt = 4 * 3600;

using Bar = zortest::ChartBar;

// One record of the server's text: its time (seconds since 1970 of a
// minute bar; days since 1970 of a day bar) and its prices.
struct Record {
  int64_t time;
  double open, high, low, close;
  int64_t volume;
};

double Number(std::string_view text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The records of the server's text, oldest first.
std::vector<Record> Records(const std::string& lines, bool days) {
  std::vector<Record> out;
  size_t at = 0;
  while (at < lines.size()) {
    const size_t end = lines.find('\n', at);
    std::vector<std::string_view> f;
    std::string_view line(lines.data() + at, end - at);
    for (size_t p = 0; p <= line.size();) {
      const size_t bar = std::min(line.find('|', p), line.size());
      f.push_back(line.substr(p, bar - p));
      p = bar + 1;
    }
    Record r{};
    if (days) {
      const int ymd = static_cast<int>(Number(f[0]));
      using namespace std::chrono;
      const year_month_day date{year(ymd / 10000), month(static_cast<unsigned>(ymd / 100 % 100)),
                                day(static_cast<unsigned>(ymd % 100))};
      r.time = sys_days(date).time_since_epoch().count();
    } else {
      r.time = static_cast<int64_t>(Number(f[0]));
    }
    r.open = Number(f[1]);
    r.high = Number(f[2]);
    r.low = Number(f[3]);
    r.close = Number(f[4]);
    r.volume = static_cast<int64_t>(Number(f[5]));
    out.insert(out.begin(), r);
    at = end + 1;
  }
  return out;
}

// Bars of records grouped by a key, dated by the key's Julian date.
template <class Key, class Date>
std::vector<Bar> Grouped(const std::vector<Record>& records, Key key, Date date) {
  std::vector<Bar> bars;
  int64_t current = 0;
  for (const Record& r : records) {
    const int64_t k = key(r);
    if (bars.empty() || k != current) {
      bars.push_back({date(k), r.open, r.high, r.low, r.close, r.volume});
      current = k;
      continue;
    }
    Bar& b = bars.back();
    b.high = std::max(b.high, r.high);
    b.low = std::min(b.low, r.low);
    b.close = r.close;
    b.volume += r.volume;
  }
  return bars;
}

double JulianOfLocalSeconds(int64_t local) { return 2440587.5 + static_cast<double>(local) / 86400.0; }

class ChartAgainstHistory : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.UseForRegistry();
    ASSERT_TRUE(zortest::Register("libZorHist.so"));
    ASSERT_TRUE(zortest::Register("libZorQuote.so"));
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    ASSERT_TRUE(history.Start(kNow, kWait));
    document = std::make_unique<zortest::ChartDocumentRecorder>();
    dataMgr = std::make_unique<CChartDataMgr>(document.get(), history.hist);
  }
  void TearDown() override {
    chunks.clear();
    dataMgr.reset();
    document.reset();
    history.Stop();
    CoUninitialize();
  }

  // A chart of the interval asks for `count` records, as the document's first request does.
  CChartData* Request(int type, int period, ULONG count) {
    CMatPtr<CChartData> chunk(nullptr);
    EXPECT_TRUE(dataMgr->AddData("IBM", type, &chunk));
    if (!chunk.GetPtr()) return nullptr;
    chunk->SetDataSpan(CChartDataSpan(120, type, period, type));
    chunk->RequestData(count, document.get());
    chunks.push_back(chunk);
    return chunk.GetPtr();
  }
  size_t Count(const std::string& what, const CChartData* from) const {
    size_t n = 0;
    for (const zortest::ChartDelivery& d : document->deliveries) n += d.what == what && d.data == from;
    return n;
  }
  bool WaitFor(const std::string& what, const CChartData* from, size_t n = 1) {
    return zortest::PumpUntil([&] { return Count(what, from) >= n; }, kWait);
  }
  // The records the server made for the query the client sent it.
  std::vector<Record> ServerRecords(size_t request, bool days) {
    std::optional<testservers::ReceivedHistRequest> r = history.server->waitForRequest(request);
    EXPECT_TRUE(r);
    if (!r) return {};
    return Records(testservers::historyText(r->query, history.data).lines, days);
  }
  // What each chunk told the document, in order.
  std::string Told() const {
    std::string text;
    for (const zortest::ChartDelivery& d : document->deliveries)
      for (size_t i = 0; i < chunks.size(); ++i)
        if (d.data == chunks[i].GetPtr()) text += std::to_string(i) + ":" + d.what + " ";
    return text;
  }
  struct Newest {
    double open = 0, high = 0, low = 0, close = 0;
    LONG volume = 0;
    COleDateTime date;
  };
  static Newest NewestOf(const CChartData* chunk) {
    Newest n;
    chunk->GetDataUpdate(&n.open, &n.high, &n.low, &n.close, &n.volume, &n.date);
    return n;
  }

  zortest::TempDir dir;
  zortest::TimeZone zone{"America/New_York"};
  zortest::HistOnServer history;
  std::unique_ptr<zortest::ChartDocumentRecorder> document;
  std::unique_ptr<CChartDataMgr> dataMgr;
  std::vector<CMatPtr<CChartData>> chunks;  // what the document holds
};

TEST_F(ChartAgainstHistory, MinuteAndDayHistoryBecomeTheChartsBarsThenTradesMoveTheNewest) {
  CChartData* fiveMinutes = Request(kChartIntervalMinute, 5, 1440);
  CChartData* hours = Request(kChartIntervalHour, 1, 1440);
  CChartData* weeks = Request(kChartIntervalWeek, 1, 60);
  ASSERT_TRUE(fiveMinutes && hours && weeks);
  ASSERT_TRUE(WaitFor("SetDataInitial", fiveMinutes) && WaitFor("SetDataInitial", hours) &&
              WaitFor("SetDataInitial", weeks));
  EXPECT_FALSE(CChartMgr::IsAnyPendingRequest(document.get()));

  // What the server sent, asked as the chart asks: one-minute bars (0) and day bars, the newest records.
  std::vector<testservers::ReceivedHistRequest> asked = history.server->received();
  ASSERT_EQ(asked.size(), 3u);
  const std::vector<Record> minutes = ServerRecords(1, false), minutes2 = ServerRecords(2, false),
                            days = ServerRecords(3, true);
  ASSERT_EQ(minutes.size(), 1440u);
  ASSERT_EQ(minutes2.size(), 1440u);
  EXPECT_EQ(minutes.front().time, kNow / 60 * 60 - 1439 * 60);
  ASSERT_EQ(days.size(), 60u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(asked[i].query.period, 0);
    EXPECT_EQ(asked[i].query.start, 0);
    EXPECT_EQ(asked[i].query.stop, 0);
  }

  // Five minutes: local time cut into fives.
  const std::vector<Bar> fives = Grouped(
      minutes, [](const Record& r) { return (r.time - kEdt) / 300 * 300; }, JulianOfLocalSeconds);
  EXPECT_EQ(fives.size(), 288u);
  EXPECT_EQ(zortest::WalkBars(*fiveMinutes), fives);
  // Hours from the first record's own time (10:30), each dated at its whole hour.
  const int64_t first = minutes2.front().time;
  const std::vector<Bar> hourly = Grouped(
      minutes2, [first](const Record& r) { return (r.time - first) / 3600; },
      [first](int64_t k) { return JulianOfLocalSeconds((first + k * 3600 - kEdt) / 3600 * 3600); });
  EXPECT_EQ(hourly.size(), 24u);
  EXPECT_EQ(zortest::WalkBars(*hours), hourly);
  // Weeks from Sunday, dated noon of their Sunday (1970-01-01 was a Thursday).
  const std::vector<Bar> weekly = Grouped(
      days, [](const Record& r) { return r.time - (r.time + 4) % 7; },
      [](int64_t sunday) { return 2440587.5 + static_cast<double>(sunday) + 0.5; });
  EXPECT_EQ(weekly.size(), 13u);
  EXPECT_EQ(zortest::WalkBars(*weeks), weekly);
  // The chunks' dates: the oldest and newest records, in local time.
  EXPECT_EQ(fiveMinutes->GetDateEnd(), COleDateTime(2026, 6, 17, 10, 29, 0));
  EXPECT_EQ(fiveMinutes->GetDateStart(), COleDateTime(2026, 6, 16, 10, 30, 0));
  EXPECT_EQ(weeks->GetDateEnd(), COleDateTime(2026, 6, 17, 0, 0, 0));

  // A trade inside the newest minute updates the newest bar of every chart.
  ASSERT_TRUE(history.feed->waitForSubscription("IBM", testservers::kTimeAndSales));
  history.Trade("IBM", 77.5, 300, kNow + 10);
  ASSERT_TRUE(WaitFor("SetDataMinuteUpdate", fiveMinutes) && WaitFor("SetDataMinuteUpdate", hours) &&
              WaitFor("SetDataUpdate", weeks));
  Newest updated = NewestOf(fiveMinutes);
  EXPECT_EQ(updated.close, 77.5);
  EXPECT_EQ(updated.low, 77.5);
  EXPECT_EQ(updated.volume, minutes.back().volume + 300);
  EXPECT_EQ(updated.date, COleDateTime(2026, 6, 17, 10, 29, 0));
  EXPECT_EQ(NewestOf(weeks).close, 77.5);
  EXPECT_EQ(NewestOf(weeks).volume, days.back().volume + 300);

  // The next minute opens a 5-minute bar at 10:30 but stays in the 10:00
  // hour; the day bar, still Wednesday's, updates the week's bar again.
  history.Trade("IBM", 78.25, 100, kNow + 40);
  ASSERT_TRUE(WaitFor("SetDataMinuteNew", fiveMinutes) && WaitFor("SetDataMinuteUpdate", hours, 2) &&
              WaitFor("SetDataUpdate", weeks, 2))
      << Told();
  Newest opened = NewestOf(fiveMinutes);
  EXPECT_EQ(opened.open, 78.25);
  EXPECT_EQ(opened.close, 78.25);
  EXPECT_EQ(opened.volume, 100);
  EXPECT_EQ(opened.date, COleDateTime(2026, 6, 17, 10, 30, 0));
  EXPECT_EQ(Count("SetDataMinuteNew", hours), 0u);
  EXPECT_EQ(Count("SetDataNew", weeks), 0u);
  EXPECT_EQ(NewestOf(weeks).close, 78.25);
  // The live record is one more record of the chunk, a bar of its own on a redraw.
  EXPECT_EQ(fiveMinutes->GetCount(), 1441);
  const std::vector<Bar> redrawn = zortest::WalkBars(*fiveMinutes);
  ASSERT_EQ(redrawn.size(), 289u);
  EXPECT_EQ(redrawn.back(), (Bar{JulianOfLocalSeconds(kNow / 60 * 60 + 60 - kEdt), 78.25, 78.25, 78.25, 78.25, 100}));
}

TEST_F(ChartAgainstHistory, AnUnknownSymbolsFailureReachesTheDocumentAsTheCurrentRequests) {
  CMatPtr<CChartData> chunk(nullptr);
  ASSERT_TRUE(dataMgr->AddData("NONE", kChartIntervalDay, &chunk));
  chunk->RequestData(10, document.get());
  ASSERT_TRUE(WaitFor("ProcessErrorHist", chunk.GetPtr()));
  const zortest::ChartDelivery& d = document->deliveries.back();
  EXPECT_EQ(d.error, errServerSideNoRequestData);
  EXPECT_EQ(d.current, TRUE);
  EXPECT_TRUE(chunk->IsErrorNoData());
  EXPECT_FALSE(CChartMgr::IsAnyPendingRequest(document.get()));
}

}  // namespace
