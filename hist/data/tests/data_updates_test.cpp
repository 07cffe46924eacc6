// Live time and sales from the test quote feed, through the quote server,
// on the data objects: the newest minute bar updated and the next one
// started, filtered trades, day bars, the end of updates, and the events
// a flood leaves queued for the requesting thread, and each record reaching
// a client that reads per event.
#include <algorithm>
#include <thread>

#include "HistLiveUpdate.h"
#include "HistMessages.h"
#include "data_fixture.h"

namespace histtest {
namespace {

constexpr int32_t k10_00 = 1199268000;  // 2 January 2008 10:00:00 UTC

Kq_MINBAR Bar(int32_t time, double price) {
  Kq_MINBAR b;
  b.time = time;
  b.open = b.high = b.low = b.close = price;
  b.totalVolume = 100;
  b.totalTicks = 1;
  return b;
}

class HistUpdates : public HistDataTest {
 protected:
  // Sends the request with updates and stands in for its reply once the
  // exchange has ended (there is no history server here).
  template <class Object, class Record>
  void Start(Object& object, std::vector<Record> records, const char* symbol = "IBM") {
    ASSERT_EQ(object.SendRequest(CComBSTR(symbol), 7, 0, 0, 0, 100, VARIANT_TRUE), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return sink.deliveries.count([](const Delivery& d) { return d.error; }) == 1; }));
    ASSERT_TRUE(feed->waitForSubscription(symbol, testservers::kTimeAndSales));
    object.Put(std::move(records));
    live.push_back(CComPtr<IZorHistBase>(static_cast<IZorHistBase*>(&object)));
  }
  // A client stops the updates before it lets an object go.
  void TearDown() override {
    for (auto& object : live) object->StopUpdates();
    live.clear();
    HistDataTest::TearDown();
  }
  std::vector<CComPtr<IZorHistBase>> live;

  // The n-th delivery of the event, pumping until it has come.
  std::optional<Delivery> WaitFor(LONG evt, size_t n = 1) {
    std::optional<Delivery> found;
    PumpUntil([&] {
      found = sink.deliveries.waitFor([evt](const Delivery& d) { return !d.error && d.code == evt; }, n,
                                      milliseconds(0));
      return found.has_value();
    });
    return found;
  }
};

TEST_F(HistUpdates, MinuteBarsUpdateTheNewestAndStartTheNext) {
  auto bars = Make<CZorHistMinBar>();
  Start(*bars, std::vector<Kq_MINBAR>{Bar(k10_00 - 60, 9.0), Bar(k10_00, 10.0)});
  Print("IBM", 10.5, 200, k10_00 + 30);
  auto update = WaitFor(hetUpdate);
  ASSERT_TRUE(update);
  EXPECT_EQ(update->requestId, 7);
  EXPECT_EQ(update->count, 2);
  EXPECT_EQ(update->close, 10.5);
  EXPECT_EQ(update->thread, GetCurrentThreadId());

  // A trade under condition 53 moves nothing; the next minute's trade starts a bar.
  Print("IBM", 99.0, 100, k10_00 + 40, 53);
  Print("IBM", 11.0, 300, k10_00 + 60);
  auto added = WaitFor(hetNew);
  ASSERT_TRUE(added);
  EXPECT_EQ(added->count, 3);
  EXPECT_EQ(added->close, 11.0);
  bars->LockObject();
  ASSERT_EQ(bars->put_Index(1), S_OK);
  double high = 0;
  LONG volume = 0, ticks = 0;
  bars->get_High(&high);
  bars->get_TotalVolume(&volume);
  bars->get_TotalTicks(&ticks);
  bars->UnlockObject();
  EXPECT_EQ(high, 10.5);
  EXPECT_EQ(volume, 300);
  EXPECT_EQ(ticks, 2);

  EXPECT_EQ(bars->StopUpdates(), S_OK);
  EXPECT_TRUE(feed->waitForRequest("UNSUB"));
}

TEST_F(HistUpdates, DayBarsTakeTicksOfTheNewestDayOnly) {
  auto days = Make<CZorHistDayBar>();
  Kq_DAYBAR day;
  day.year = 2008;
  day.month = 1;
  day.day = 2;
  day.open = day.high = day.low = day.close = 20.0;
  Start(*days, std::vector<Kq_DAYBAR>{day});
  // 3 January 06:00 UTC is a day later five hours behind: ignored.
  Print("IBM", 30.0, 100, k10_00 + 20 * 3600);
  Print("IBM", 21.0, 100, k10_00);
  auto update = WaitFor(hetUpdate);
  ASSERT_TRUE(update);
  EXPECT_EQ(update->close, 21.0);
  EXPECT_EQ(update->count, 1);
  double high = 0;
  days->First();
  days->get_High(&high);
  EXPECT_EQ(high, 21.0);
}

// A flood of prints while the requesting thread does not pump: every tick
// is stored, one message waits in the thread's queue, and a client that
// reads the newest record at each event then reads every tick in turn.
TEST_F(HistUpdates, AFloodLeavesOneMessageQueuedAndEveryTickReachesAReaderPerEvent) {
  auto ticks = Make<CZorHistTick>();
  Start(*ticks, std::vector<Kq_TICK>{});
  constexpr int kPrints = 500;
  auto price = [](int i) { return 10.0 + i / 100.0; };
  for (int i = 0; i < kPrints; ++i) Print("IBM", price(i), 100, k10_00 + i);
  // Without pumping: the ticks arrive on the quote server's thread.
  const auto deadline = std::chrono::steady_clock::now() + kWait;
  while (ticks->Stored() < kPrints && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  ASSERT_EQ(ticks->Stored(), kPrints);
  LONG count = -1;
  ticks->get_Count(&count);
  EXPECT_EQ(count, 0) << "no tick is counted before its event";

  std::vector<MSG> queued;
  for (MSG msg; PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);) queued.push_back(msg);
  EXPECT_EQ(std::count_if(queued.begin(), queued.end(), [](const MSG& m) { return m.message == RWM_ZOR_DATAEVENT; }), 1);
  for (const MSG& msg : queued) DispatchMessage(&msg);
  ASSERT_TRUE(WaitFor(hetNew, kPrints));
  const std::vector<Delivery> got = sink.deliveries.all();
  ASSERT_EQ(got.size(), 1u + kPrints);  // after the failed exchange's error
  for (int i = 0; i < kPrints; ++i) {
    const Delivery& d = got[1 + static_cast<size_t>(i)];
    ASSERT_EQ(d.code, hetNew) << i;
    ASSERT_EQ(d.count, i + 1) << i;
    ASSERT_DOUBLE_EQ(d.close, price(i)) << i;
  }
  // Nothing more waits; the next tick is told again.
  for (MSG msg; PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);) DispatchMessage(&msg);
  EXPECT_EQ(sink.Count(hetNew), static_cast<size_t>(kPrints));
  Print("IBM", 50.0, 100, k10_00 + kPrints);
  auto next = WaitFor(hetNew, kPrints + 1);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->count, kPrints + 1);
  EXPECT_EQ(next->close, 50.0);
}

// Records cleared while their live message waits: it hands nothing on.
TEST_F(HistUpdates, ALiveMessageOfClearedRecordsHandsNothingOn) {
  auto ticks = Make<CZorHistTick>();
  Start(*ticks, std::vector<Kq_TICK>{});
  for (int i = 0; i < 10; ++i) Print("IBM", 10.0, 100, k10_00 + i);
  const auto deadline = std::chrono::steady_clock::now() + kWait;
  while (ticks->Stored() < 10 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  ASSERT_EQ(ticks->Stored(), 10);
  ASSERT_EQ(ticks->Clear(), S_OK);
  live.clear();
  for (MSG msg; PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);) DispatchMessage(&msg);
  EXPECT_EQ(sink.Count(hetNew), 0u);
  LONG count = -1;
  ticks->get_Count(&count);
  EXPECT_EQ(count, 0);
}

// Minute bars under a flood while the thread pumps: a reader of the newest
// bar at each event sees each bar as it stands when the next one starts,
// and the newest as it ends.
TEST_F(HistUpdates, UnderAFloodAReaderPerEventSeesEveryBarWhole) {
  auto bars = Make<CZorHistMinBar>();
  std::vector<Kq_MINBAR> expected{Bar(k10_00, 10.0)};
  Start(*bars, expected);
  constexpr int kPrints = 1200;  // four a second for five minutes
  for (int i = 0; i < kPrints; ++i) {
    const double p = 10.0 + (i % 37) / 10.0;
    Print("IBM", p, 100, k10_00 + i / 4);
    Kq_TICK t;
    t.time = k10_00 + i / 4;
    t.price = p;
    t.volume = 100;
    HistAddTickToMinuteBars(expected, t, 0);
  }
  ASSERT_EQ(expected.size(), 5u);
  ASSERT_TRUE(PumpUntil([&] {
    const std::vector<Delivery> got = sink.deliveries.all();
    return !got.empty() && got.back().count == 5 && got.back().close == expected.back().close;
  }));
  // The last event at which each bar was the newest shows it whole.
  const std::vector<Delivery> got = sink.deliveries.all();
  std::vector<double> lastClose(expected.size(), -1);
  LONG shown = 1;
  for (const Delivery& d : got) {
    if (d.error) continue;
    EXPECT_EQ(d.count, d.code == hetNew ? shown + 1 : shown) << "one bar a hetNew";
    shown = d.count;
    lastClose[static_cast<size_t>(d.count - 1)] = d.close;
  }
  for (size_t j = 0; j < expected.size(); ++j) EXPECT_EQ(lastClose[j], expected[j].close) << "bar " << j;
}

// A reader holding the object's lock across several reads sees whole bars
// while the quote server's thread adds ticks.
TEST_F(HistUpdates, AReaderUnderTheObjectLockSeesWholeBars) {
  auto bars = Make<CZorHistMinBar>();
  Start(*bars, std::vector<Kq_MINBAR>{Bar(k10_00, 10.0)});
  constexpr int kPrints = 2000;
  std::atomic<bool> done{false};
  std::atomic<int> badReads{0};
  std::thread reader([&] {
    LONG last = 0;
    while (!done) {
      bars->LockObject();
      LONG count = 0;
      double open = 0, high = 0, low = 0, close = 0;
      bars->get_Count(&count);
      if (SUCCEEDED(bars->First())) {
        bars->get_Open(&open);
        bars->get_High(&high);
        bars->get_Low(&low);
        bars->get_Close(&close);
      }
      bars->UnlockObject();
      if (count < last || low > close || close > high || low > open || open > high) ++badReads;
      last = count;
    }
  });
  for (int i = 0; i < kPrints; ++i) Print("IBM", 10.0 + (i % 37) / 10.0, 100, k10_00 + i / 4);
  const LONG bars2000 = 1 + (kPrints / 4 - 1) / 60;  // a bar per minute of the prints
  ASSERT_TRUE(PumpUntil([&] {
    LONG count = 0;
    LONG volume = 0;
    bars->LockObject();
    bars->get_Count(&count);
    if (SUCCEEDED(bars->First())) bars->get_TotalVolume(&volume);
    bars->UnlockObject();
    return count == bars2000 && volume == 100 * ((kPrints / 4) % 60) * 4;
  }, kWait, milliseconds(5)));
  done = true;
  reader.join();
  EXPECT_EQ(badReads.load(), 0);
}

// A client that lets a live object go without stopping its updates: the
// object lives on in the quote server's subscription until the session
// lets the manager and the quote server go; then nothing is left (the
// leak checker of the test build sees to that).
TEST_F(HistUpdates, ALiveObjectLetGoEndsWithTheSession) {
  auto bars = Make<CZorHistMinBar>();
  ASSERT_EQ(bars->SendRequest(CComBSTR("IBM"), 7, 0, 0, 0, 100, VARIANT_TRUE), S_OK);
  ASSERT_TRUE(feed->waitForSubscription("IBM", testservers::kTimeAndSales));
  ASSERT_TRUE(PumpUntil([&] { return sink.deliveries.all().size() == 1; }));
  bars.Release();
}

}  // namespace
}  // namespace histtest
