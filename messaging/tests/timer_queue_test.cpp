#include "CTimerQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <mutex>
#include <thread>

#include <zortest/fixed_wall.h>

#include "com/oledate.h"
#include "win/clock.h"
#include "win/sync.h"
#include "win/threadpool_timer.h"
#include "win/timer_clock.h"

namespace {

using namespace std::chrono;
constexpr DWORD kBound = 10000;

// Counts firings and references; `onFire` runs inside the callback. A
// firing still drops its references after the callback has signalled, so
// the listener lives on until every event and firing has let it go.
class Listener : public ITimedEventListener {
 public:
  ~Listener() {
    std::unique_lock<std::mutex> guard(lock);
    EXPECT_TRUE(returned.wait_for(guard, milliseconds(kBound), [this] { return refs.load() == 0; }))
        << refs.load() << " references still held";
    guard.unlock();
    CloseHandle(fired);
    CloseHandle(unreferenced);
  }
  void OnTimedEvent(CTimerQueueEvent* event) override {
    lastUserInfo2 = event->GetUserInfo2();
    if (onFire) onFire(event);
    ++count;
    SetEvent(fired);
  }
  int32_t AddRef() override { return ++refs; }
  int32_t Release() override {
    std::lock_guard<std::mutex> guard(lock);
    const int32_t left = --refs;
    if (left == 0) {
      SetEvent(unreferenced);
      returned.notify_all();
    }
    return left;
  }

  std::atomic<int> count{0};
  std::atomic<int> refs{0};
  std::atomic<DWORD> lastUserInfo2{0};
  std::function<void(CTimerQueueEvent*)> onFire;
  HANDLE fired = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  HANDLE unreferenced = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  std::mutex lock;  // with `returned`, for the last release
  std::condition_variable returned;
};

class CTimerQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { SetTimerClock(clock); }
  void TearDown() override { SetTimerClock(nullptr); }
  bool Fired(Listener& l) { return WaitForSingleObject(l.fired, kBound) == WAIT_OBJECT_0; }

  std::shared_ptr<ManualTimerClock> clock = std::make_shared<ManualTimerClock>();
  zortest::InstalledWall wall{1700000000500};  // half a second into a second
};

TEST_F(CTimerQueueTest, SecondTimerWithTheSameIdIsRefusedAndTheFirstRuns) {
  Listener listener;
  CTimerQueue queue;
  TZorPtr<CTimerQueueEvent> first = queue.CreateTimer(&listener, 7, 70, 100, 0, 0);
  ASSERT_TRUE(first);
  EXPECT_FALSE(queue.CreateTimer(&listener, 7, 71, 10, 0, 0));
  clock->Advance(100);
  ASSERT_TRUE(Fired(listener));
  EXPECT_EQ(listener.lastUserInfo2.load(), 70u);
  EXPECT_EQ(queue.GetTimerQueueEventByUserInfo1(7), first);
  EXPECT_FALSE(queue.GetTimerQueueEventByUserInfo1(8));
}

TEST_F(CTimerQueueTest, OneShotFiresOnceAndStaysRegisteredPeriodicRepeats) {
  Listener once, periodic;
  CTimerQueue queue;
  ASSERT_TRUE(queue.CreateTimer(&once, 1, 0, 500, 0, 0));
  ASSERT_TRUE(queue.CreateTimer(&periodic, 2, 0, 500, 1000, 0));
  clock->Advance(500);
  ASSERT_TRUE(Fired(once));
  ASSERT_TRUE(Fired(periodic));
  clock->Advance(1000);
  ASSERT_TRUE(Fired(periodic));
  ASSERT_TRUE(clock->Settle(kBound));
  EXPECT_EQ(once.count.load(), 1);
  EXPECT_TRUE(queue.DoesTimerExist(1));
  EXPECT_TRUE(queue.DeleteTimerByUserInfo1(2, TRUE));
  EXPECT_FALSE(queue.DoesTimerExist(2));
  EXPECT_FALSE(queue.DeleteTimerByUserInfo1(2, TRUE));
}

// The due-time forms, local (CTime, whole seconds) and UTC (CZorDateTime),
// against the wall clock, which stands half a second into a second.
TEST_F(CTimerQueueTest, DueTimesAtADateAndTime) {
  // A local zone away from UTC, so a form that took local fields for UTC
  // (or the reverse) would be hours out.
  setenv("TZ", "America/New_York", 1);
  tzset();
  auto local = [&](int64_t secondsFromNow) {
    const time_t t = static_cast<time_t>(wall.NowUnixMs() / 1000 + secondsFromNow);
    std::tm f{};
    localtime_r(&t, &f);
    return CTime(f.tm_year + 1900, f.tm_mon + 1, f.tm_mday, f.tm_hour, f.tm_min, f.tm_sec);
  };
  auto utc = [&](int64_t msFromNow) {
    return CZorDateTime(kUnixEpochAsDate + static_cast<double>(wall.NowUnixMs() + msFromNow) / 86400000.0);
  };
  struct Case {
    const char* name;
    std::function<TZorPtr<CTimerQueueEvent>(CTimerQueue&, Listener&, DWORD)> create;
    DWORD due;  // milliseconds from now
  };
  const Case cases[] = {
      {"local, seconds ago", [&](auto& q, auto& l, DWORD id) { return q.CreateTimer(&l, id, 0, local(-5), 0, 0); }, 0},
      {"local, the current second", [&](auto& q, auto& l, DWORD id) { return q.CreateTimer(&l, id, 0, local(0), 0, 0); },
       0},
      {"local, in 90 seconds", [&](auto& q, auto& l, DWORD id) { return q.CreateTimer(&l, id, 0, local(90), 0, 0); },
       89500},
      {"UTC, seconds ago", [&](auto& q, auto& l, DWORD id) { return q.CreateTimer(&l, id, 0, utc(-5000), 0, 0); }, 0},
      {"UTC, earlier in the current second",
       [&](auto& q, auto& l, DWORD id) { return q.CreateTimer(&l, id, 0, utc(-300), 0, 0); }, 0},
      {"UTC, now", [&](auto& q, auto& l, DWORD id) { return q.CreateTimer(&l, id, 0, utc(0), 0, 0); }, 0},
      {"UTC, later in the next second",
       [&](auto& q, auto& l, DWORD id) { return q.CreateTimer(&l, id, 0, utc(1500), 0, 0); }, 1500},
  };
  DWORD id = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Listener listener;
    CTimerQueue queue;
    TZorPtr<CTimerQueueEvent> event = c.create(queue, listener, id++);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->GetDue(), c.due);
    if (c.due) {
      clock->Advance(c.due - 1);
      ASSERT_TRUE(clock->Settle(kBound));
      EXPECT_EQ(listener.count.load(), 0);
      clock->Advance(1);
    }
    ASSERT_TRUE(Fired(listener));
  }
  // Beyond the 32-bit millisecond range: refused in both forms.
  Listener never;
  CTimerQueue queue;
  EXPECT_FALSE(queue.CreateTimer(&never, 98, 0, local(int64_t{50} * 24 * 3600), 0, 0));
  EXPECT_FALSE(queue.CreateTimer(&never, 99, 0, utc(int64_t{50} * 24 * 3600 * 1000), 0, 0));
  EXPECT_FALSE(queue.CreateTimer(&never, 97, 0, CZorDateTime(1e300), 0, 0));
  EXPECT_FALSE(queue.DoesTimerExist(98) || queue.DoesTimerExist(99) || queue.DoesTimerExist(97));
}

TEST_F(CTimerQueueTest, NoWaitDeleteDuringTheCallbackFinishesSafely) {
  Listener listener;
  HANDLE inside = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  listener.onFire = [&](CTimerQueueEvent* event) {
    SetEvent(inside);
    WaitForSingleObject(release, kBound);
    // The event is still whole while its callback runs.
    EXPECT_EQ(event->GetUserInfo1(), 5u);
  };
  auto queue = std::make_unique<CTimerQueue>();
  TZorPtr<CTimerQueueEvent> event = queue->CreateTimer(&listener, 5, 0, 0, 1000, 0);
  ASSERT_TRUE(event);
  ASSERT_EQ(WaitForSingleObject(inside, kBound), WAIT_OBJECT_0);
  EXPECT_FALSE(queue->DeleteTimer(event, FALSE));
  EXPECT_EQ(GetLastError(), ERROR_IO_PENDING);
  EXPECT_FALSE(queue->DoesTimerExist(5));
  EXPECT_FALSE(queue->DeleteTimer(event, FALSE));  // already gone
  event = nullptr;  // the running firing keeps the last reference
  SetEvent(release);
  ASSERT_TRUE(Fired(listener));
  queue.reset();
  // The event, and its listener reference, went once the firing let it go.
  EXPECT_EQ(WaitForSingleObject(listener.unreferenced, kBound), WAIT_OBJECT_0);
  CloseHandle(inside);
  CloseHandle(release);
}

TEST_F(CTimerQueueTest, WaitingDeleteHoldsNoLockAWaitingFiringNeeds) {
  Listener listener;
  CTimerQueue queue;
  HANDLE inside = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  listener.onFire = [&](CTimerQueueEvent*) {
    SetEvent(inside);
    WaitForSingleObject(release, kBound);
    // Needs the module lock while a deletion waits for this callback.
    queue.DoesTimerExist(1);
  };
  ASSERT_TRUE(queue.CreateTimer(&listener, 1, 0, 0, 0, 0));
  ASSERT_EQ(WaitForSingleObject(inside, kBound), WAIT_OBJECT_0);
  std::thread releaser([&] { SetEvent(release); });
  EXPECT_TRUE(queue.DeleteTimerByUserInfo1(1, TRUE));
  EXPECT_EQ(listener.count.load(), 1);  // the wait ended after the callback
  releaser.join();
  CloseHandle(inside);
  CloseHandle(release);
}

TEST_F(CTimerQueueTest, ListenerMayCreateAndDeleteTimersInsideItsCallback) {
  Listener listener, second;
  CTimerQueue queue;
  listener.onFire = [&](CTimerQueueEvent* event) {
    queue.DeleteTimer(event, TRUE);  // its own: answers pending instead of waiting for itself
    queue.DeleteTimerByUserInfo1(2, FALSE);
    queue.CreateTimer(&second, 3, 0, 0, 0, 0);
  };
  ASSERT_TRUE(queue.CreateTimer(&listener, 1, 0, 10, 10, 0));
  ASSERT_TRUE(queue.CreateTimer(&second, 2, 0, 60000, 0, 0));
  clock->Advance(10);
  ASSERT_TRUE(Fired(listener));
  ASSERT_TRUE(Fired(second));  // the timer made in the callback
  EXPECT_FALSE(queue.DoesTimerExist(1));
  EXPECT_FALSE(queue.DoesTimerExist(2));
  EXPECT_TRUE(queue.DoesTimerExist(3));
}

TEST_F(CTimerQueueTest, DestroyingAQueueDeletesEveryTimerCallersKeepTheirEvents) {
  Listener listener;
  std::vector<TZorPtr<CTimerQueueEvent>> kept;
  {
    CTimerQueue queue;
    for (DWORD id = 1; id <= 200; ++id) {
      TZorPtr<CTimerQueueEvent> event = queue.CreateTimer(&listener, id, 0, 1000, 1000, 0);
      ASSERT_TRUE(event);
      if (id % 2) kept.push_back(event);
    }
  }
  EXPECT_EQ(listener.refs.load(), 100);  // one per event still held
  EXPECT_EQ(kept.front()->GetUserInfo1(), 1u);
  clock->Advance(5000);
  ASSERT_TRUE(clock->Settle(kBound));
  kept.clear();
  EXPECT_EQ(listener.refs.load(), 0);
  EXPECT_EQ(listener.count.load(), 0);
}

TEST_F(CTimerQueueTest, LateFiringOfADeletedEventCallsNothing) {
  Listener listener;
  CTimerQueue queue;
  TZorPtr<CTimerQueueEvent> event = queue.CreateTimer(&listener, 1, 0, 60000, 0, 0);
  ASSERT_TRUE(event);
  const uint64_t serial = event->GetSerial();
  ASSERT_TRUE(queue.DeleteTimer(event, TRUE));
  event = nullptr;
  // What the pool would run for a firing that was already under way.
  CTimerQueue::TimerProc(reinterpret_cast<void*>(static_cast<uintptr_t>(serial)), TRUE);
  EXPECT_EQ(listener.count.load(), 0);
  EXPECT_EQ(listener.refs.load(), 0);
}

}  // namespace
