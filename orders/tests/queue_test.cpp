// The order module's queue thread: the batch budget shared by both queues,
// the pause after each batch, the daily end of journaling and roll-over at
// their Eastern-time instants across changes to and from daylight time, and
// stopping the thread, also from the thread itself. Time moves only when the
// test moves it.
#include <gtest/gtest.h>

#include <algorithm>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "CZorOrdersApp.h"
#include "EasternSchedule.h"
#include "win/clock.h"
#include "win/thread.h"
#include "win/timer_clock.h"
#include <zortest/event.h>
#include <zortest/following_wall.h>

namespace {
using zortest::FollowingWall;
using zortest::KeptWall;

constexpr std::chrono::seconds kBound{10};

// What the queue thread asked, in order: 'S' server message, 'A' API
// message, 'J' end of journaling, 'R' roll-over, 'Q' quit; with the wall
// time of each.
class RecordingClient : public IOrderQueueClient {
 public:
  struct Call {
    char kind;
    int64_t atUnixMs;
  };
  IUnknown* QueueUnknown() override { return unknown; }
  void ProcessMessage(ZORMessage& msg) override {
    if (onServer) onServer(msg);
    Record('S');
  }
  void ProcessAPIMessage(ZORMessage&) override { Record('A'); }
  void SendHeartbeat() override { Record('H'); }
  void OnReconnectTimer() override { Record('C'); }
  void OnQueueQuit() override { Record('Q'); }
  void EndAllJournaling() override { Record('J'); }
  void DoRollover() override { Record('R'); }
  bool IsSilentMode() const override { return false; }

  // Waits until n calls are recorded.
  bool WaitFor(size_t n) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, kBound, [&] { return m_calls.size() >= n; });
  }
  // Waits until n server and API messages are handled (heartbeats and
  // timers of the scaled clock may come between them).
  bool WaitForMessages(size_t n) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, kBound, [&] {
      return static_cast<size_t>(std::count_if(m_calls.begin(), m_calls.end(),
                                               [](const Call& c) { return c.kind == 'S' || c.kind == 'A'; })) >= n;
    });
  }
  std::vector<Call> Calls() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
  }
  size_t Count(char kind) {
    size_t n = 0;
    for (const Call& c : Calls()) n += c.kind == kind;
    return n;
  }
  std::function<void(ZORMessage&)> onServer;
  IUnknown* unknown = nullptr;

  void Record(char kind) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back({kind, ZorNowUnixMs()});
    m_changed.notify_all();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<Call> m_calls;
};

// The order client's identity as the batch holds it: its last release, as
// the client's final release does, stops the queue thread from within.
class FinalReleaseStops : public IUnknown {
 public:
  explicit FinalReleaseStops(RecordingClient& client) : m_client(client) {}
  HRESULT QueryInterface(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) {
      m_client.Record('F');
      theApp.EndProcessMessages();
    }
    return left;
  }

 private:
  RecordingClient& m_client;
  std::atomic<ULONG> m_refs{1};
};

// 2026: daylight time from Sunday 8 March, standard time again from Sunday
// 1 November.
constexpr int64_t Utc(int y, unsigned m, unsigned d, int h, int mi) {
  using namespace std::chrono;
  return duration_cast<milliseconds>(sys_days{year{y} / month{m} / day{d}}.time_since_epoch() + hours{h} +
                                     minutes{mi})
      .count();
}

class QueueThread : public ::testing::Test {
 protected:
  // A queue thread whose wall clock reads wallStart now.
  void Start(int64_t wallStart) {
    clock = std::make_shared<ManualTimerClock>();
    wall = &KeptWall(clock, wallStart);
    SetTimerClock(clock);
    ZorSetClock(wall);
    g_pQueueClient = &client;
    theApp.BeginProcessMessages();
  }
  void Stop() {
    theApp.EndProcessMessages();
    g_pQueueClient = nullptr;
    ZorSetClock(nullptr);
    SetTimerClock(nullptr);
  }
  void TearDown() override { Stop(); }
  // True once a timer is armed for exactly that timer-clock reading.
  bool ArmedAt(uint64_t at) {
    return clock->WaitForArmed([at](uint64_t due) { return due == at; }, kBound) == at;
  }
  void MoveTo(uint64_t at) {
    ASSERT_GE(at, clock->NowMs());
    clock->Advance(at - clock->NowMs());
  }
  static ZORMessage Numbered(int n) {
    ZORMessage msg;
    msg.SetMessageType('Z');
    msg.SetMessageField(1010, n);
    return msg;
  }

  std::shared_ptr<ManualTimerClock> clock;
  FollowingWall* wall = nullptr;
  RecordingClient client;
};

struct BatchCase {
  int server, api;
  std::vector<std::pair<size_t, size_t>> batches;  // server and API messages of each
};

TEST_F(QueueThread, OneBudgetOf201ServesBothQueuesAndEachBatchIsFollowedBy30Ms) {
  const BatchCase cases[] = {
      {450, 0, {{201, 0}, {201, 0}, {48, 0}}},
      {250, 10, {{201, 1}, {49, 9}}},
  };
  // Each case's messages are queued at once: before the thread starts, or
  // while it pauses after the previous case's last batch.
  bool started = false;
  for (const BatchCase& c : cases) {
    SCOPED_TRACE(c.server);
    size_t server = client.Count('S'), api = client.Count('A');
    for (int i = 0; i < c.server; ++i) theApp.AddToQueue(Numbered(i));
    for (int i = 0; i < c.api; ++i) theApp.AddToAPIQueue(Numbered(i));
    if (!started) Start(Utc(2026, 6, 15, 16, 0));
    else MoveTo(clock->NowMs() + 30);
    started = true;
    for (size_t b = 0; b < c.batches.size(); ++b) {
      // The pause is armed once the batch is done.
      ASSERT_TRUE(ArmedAt(clock->NowMs() + 30));
      server += c.batches[b].first;
      api += c.batches[b].second;
      EXPECT_EQ(client.Count('S'), server);
      EXPECT_EQ(client.Count('A'), api);
      if (b + 1 < c.batches.size()) MoveTo(clock->NowMs() + 30);
    }
  }
}

struct DayCase {
  const char* name;
  int64_t start;
  std::vector<RecordingClient::Call> expected;
};

TEST_F(QueueThread, JournalingEndsAt2350AndTheDayRollsAtMidnightEasternOnBothSidesOfADaylightChange) {
  const DayCase cases[] = {
      {"spring", Utc(2026, 3, 7, 17, 0),
       {{'J', Utc(2026, 3, 8, 4, 50)}, {'R', Utc(2026, 3, 8, 5, 0)}, {'J', Utc(2026, 3, 9, 3, 50)},
        {'R', Utc(2026, 3, 9, 4, 0)}}},
      {"autumn", Utc(2026, 10, 31, 16, 0),
       {{'J', Utc(2026, 11, 1, 3, 50)}, {'R', Utc(2026, 11, 1, 4, 0)}, {'J', Utc(2026, 11, 2, 4, 50)},
        {'R', Utc(2026, 11, 2, 5, 0)}}},
      // A start inside the window ends the day's journaling at once.
      {"after 23:50", Utc(2026, 6, 16, 3, 55),
       {{'J', Utc(2026, 6, 16, 3, 55)}, {'R', Utc(2026, 6, 16, 4, 0)}, {'J', Utc(2026, 6, 17, 3, 50)},
        {'R', Utc(2026, 6, 17, 4, 0)}}},
  };
  for (const DayCase& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = client.Calls().size();
    Start(c.start);
    for (size_t i = 0; i < c.expected.size(); ++i) {
      const RecordingClient::Call& e = c.expected[i];
      SCOPED_TRACE(i);
      // Time moves on only once both timers are armed for their next
      // instants: the one that fired last is armed again for the next day.
      if (i + 1 < c.expected.size()) {
        ASSERT_TRUE(ArmedAt(wall->TimerAt(c.expected[i + 1].atUnixMs)));
      }
      if (e.atUnixMs > wall->NowUnixMs()) {
        ASSERT_TRUE(ArmedAt(wall->TimerAt(e.atUnixMs)));
        MoveTo(wall->TimerAt(e.atUnixMs));
      }
      ASSERT_TRUE(client.WaitFor(before + i + 1));
      const RecordingClient::Call got = client.Calls()[before + i];
      EXPECT_EQ(got.kind, e.kind);
      EXPECT_EQ(got.atUnixMs, e.atUnixMs);
    }
    Stop();
    EXPECT_EQ(client.Calls().back().kind, 'Q');
  }
}

TEST(EasternSchedule, TheWindowAndTheRolloverMinuteAreReadInEasternTime) {
  struct {
    int64_t at;
    bool journaling, rollover;
  } const cases[] = {
      {Utc(2026, 1, 15, 4, 49), false, false},  // 23:49 EST
      {Utc(2026, 1, 15, 4, 50), true, false},   // 23:50 EST
      {Utc(2026, 1, 15, 4, 59), true, false},   // 23:59 EST
      {Utc(2026, 1, 15, 5, 0), false, true},    // 00:00 EST
      {Utc(2026, 1, 15, 5, 1), false, false},   // 00:01 EST
      {Utc(2026, 7, 15, 3, 50), true, false},   // 23:50 EDT
      {Utc(2026, 7, 15, 4, 50), false, false},  // 00:50 EDT: the standard-time instant of 23:50
      {Utc(2026, 7, 15, 4, 0), false, true},    // 00:00 EDT
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    EXPECT_EQ(zororders::InJournalingWindow(c.at), c.journaling);
    EXPECT_EQ(zororders::InRolloverMinute(c.at), c.rollover);
  }
}

TEST_F(QueueThread, EndProcessMessagesOnTheQueueThreadReturnsAtOnceAndTheThreadEnds) {
  zortest::Event returned;
  client.onServer = [&](ZORMessage&) {
    theApp.EndProcessMessages();
    returned.Set();
  };
  Start(Utc(2026, 6, 15, 16, 0));
  theApp.AddToQueue(Numbered(1));
  theApp.AddToQueue(Numbered(2));
  ASSERT_TRUE(returned.Wait());
  // The stop empties the queues; the quit is taken in the pause after the
  // batch.
  ASSERT_TRUE(client.WaitFor(2));
  const std::vector<RecordingClient::Call> calls = client.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, 'S');
  EXPECT_EQ(calls[1].kind, 'Q');
}

TEST_F(QueueThread, BeginProcessMessagesTwiceStartsOneThread) {
  Start(Utc(2026, 6, 15, 16, 0));
  const DWORD first = theApp.GetQueueThreadId();
  ASSERT_NE(first, 0u);
  theApp.BeginProcessMessages();
  EXPECT_EQ(theApp.GetQueueThreadId(), first);
  theApp.EndProcessMessages();
  EXPECT_EQ(client.Count('Q'), 1u);
}

TEST_F(QueueThread, ProducersOnSeveralThreadsLoseNothingAndKeepTheirOrder) {
  constexpr int kProducers = 4, kEach = 1500, kApiProducers = 2, kApiEach = 300;
  std::vector<std::vector<int>> seen(kProducers);
  client.onServer = [&](ZORMessage& msg) {
    int32_t n = 0;
    msg.GetMessageField(1010, n);
    seen[n / 100000].push_back(n % 100000);
  };
  // The pauses pass a hundred times faster than real time.
  SetTimerClock(std::make_shared<ScaledTimerClock>(100));
  g_pQueueClient = &client;
  theApp.BeginProcessMessages();
  std::vector<std::thread> threads;
  for (int p = 0; p < kProducers; ++p)
    threads.emplace_back([p] {
      for (int i = 0; i < kEach; ++i) AddMsgToQueue(Numbered(p * 100000 + i));
    });
  for (int p = 0; p < kApiProducers; ++p)
    threads.emplace_back([] {
      for (int i = 0; i < kApiEach; ++i) AddMsgToAPIQueue(Numbered(i));
    });
  for (std::thread& t : threads) t.join();
  ASSERT_TRUE(client.WaitForMessages(kProducers * kEach + kApiProducers * kApiEach));
  EXPECT_EQ(client.Count('A'), static_cast<size_t>(kApiProducers * kApiEach));
  for (int p = 0; p < kProducers; ++p) {
    ASSERT_EQ(seen[p].size(), static_cast<size_t>(kEach));
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[p][i], i);
  }
}

TEST_F(QueueThread, AFinalReleaseInTheBatchStopsTheThreadAndTheNextStartWaitsForItsEnd) {
  FinalReleaseStops identity(client);
  client.unknown = &identity;
  // The holder lets go while the batch holds the last reference.
  client.onServer = [&](ZORMessage&) { identity.Release(); };
  theApp.AddToQueue(Numbered(1));
  Start(Utc(2026, 6, 15, 16, 0));
  ASSERT_TRUE(client.WaitFor(3));
  std::vector<RecordingClient::Call> calls = client.Calls();
  EXPECT_EQ(calls[0].kind, 'S');
  EXPECT_EQ(calls[1].kind, 'F');
  EXPECT_EQ(calls[2].kind, 'Q');
  // A stop from outside meanwhile, and a fresh start: the new thread serves.
  theApp.EndProcessMessages();
  client.onServer = nullptr;
  client.unknown = nullptr;
  theApp.BeginProcessMessages();
  theApp.AddToQueue(Numbered(2));
  ASSERT_TRUE(client.WaitFor(4));
  EXPECT_EQ(client.Calls()[3].kind, 'S');
}

}  // namespace
