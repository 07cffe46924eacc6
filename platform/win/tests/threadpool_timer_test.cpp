/*
 * Exercises the timer-queue calls, mostly on a manual clock that stands still until a test
 * advances it, so long due times need no real waiting. A test passes a probe as the callback
 * parameter, and the probe's events tell the test thread how far the pool thread has got. Settle
 * is called before checking that nothing fired, because it returns once the dispatcher has seen
 * the current time and the pool is idle. Probes mostly live on the stack, so the timer must be
 * finished with them before the test returns.
 */
#include <gtest/gtest.h>

#include <atomic>

#include <zortest/signal.h>

#include "win/thread.h"
#include "win/threadpool_timer.h"
#include "win/timer_clock.h"

namespace {

// Upper limit in real milliseconds, whatever the timer clock says; a wait that succeeds ends as
// soon as its event is set.
constexpr DWORD kBound = 10000;

// Counts firings and sets an event on each; optionally blocks inside the
// callback until released.
struct Probe {
  std::atomic<int> fired{0};
  std::atomic<DWORD> thread{0};
  // Auto-reset: a successful wait uses up the signal, so the next wait needs another firing.
  HANDLE firedEvent = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  HANDLE inside = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  // Starts signalled, so callbacks pass straight through unless a test resets it first.
  HANDLE release = CreateEvent(nullptr, TRUE, TRUE, nullptr);
  std::atomic<bool> finished{false};
  ~Probe() {
    CloseHandle(firedEvent);
    CloseHandle(inside);
    CloseHandle(release);
  }
  static void Callback(void* p, BOOLEAN fired) {
    auto* probe = static_cast<Probe*>(p);
    EXPECT_TRUE(fired);
    probe->thread = GetCurrentThreadId();
    SetEvent(probe->inside);
    // Bounded, so a test that fails before releasing the callback does not hold a pool worker for
    // good.
    WaitForSingleObject(probe->release, kBound);
    // The count and the flag are written before firedEvent is set, so a test woken by that event
    // sees this firing in both.
    ++probe->fired;
    probe->finished = true;
    SetEvent(probe->firedEvent);
  }
};

class WinTimerQueue : public ::testing::Test {
 protected:
  void SetUp() override { SetTimerClock(clock); }
  // Null installs a fresh real clock, which is what later tests without this fixture run on.
  void TearDown() override { SetTimerClock(nullptr); }
  std::shared_ptr<ManualTimerClock> clock = std::make_shared<ManualTimerClock>();
};

// With no delay the timer is already due on the standing clock, so it fires without an Advance.
TEST_F(WinTimerQueue, DueNowFiresOnAPoolThread) {
  Probe probe;
  HANDLE timer = nullptr;
  ASSERT_TRUE(CreateTimerQueueTimer(&timer, nullptr, Probe::Callback, &probe, 0, 0, 0));
  ASSERT_EQ(WaitForSingleObject(probe.firedEvent, kBound), WAIT_OBJECT_0);
  EXPECT_NE(probe.thread.load(), GetCurrentThreadId());
  // INVALID_HANDLE_VALUE makes the deletion wait for a running callback, so the probe is not
  // destroyed under it.
  EXPECT_TRUE(DeleteTimerQueueTimer(nullptr, timer, INVALID_HANDLE_VALUE));
}

TEST_F(WinTimerQueue, PeriodicTimerFiresEachPeriodOnTheClock) {
  Probe probe;
  HANDLE timer = nullptr;
  ASSERT_TRUE(CreateTimerQueueTimer(&timer, nullptr, Probe::Callback, &probe, 60000, 30000, 0));
  clock->Advance(59999);
  ASSERT_TRUE(clock->Settle(kBound));
  EXPECT_EQ(probe.fired.load(), 0);
  clock->Advance(1);
  ASSERT_EQ(WaitForSingleObject(probe.firedEvent, kBound), WAIT_OBJECT_0);
  // The callback sets its event before the timer is rescheduled, so this Advance may come first.
  // With the start at T, the next due time is max(T+60000+30000, now), which is T+90000 in either
  // order.
  clock->Advance(30000);
  ASSERT_EQ(WaitForSingleObject(probe.firedEvent, kBound), WAIT_OBJECT_0);
  EXPECT_EQ(probe.fired.load(), 2);
  EXPECT_TRUE(DeleteTimerQueueTimer(nullptr, timer, INVALID_HANDLE_VALUE));
  EXPECT_FALSE(DeleteTimerQueueTimer(nullptr, timer, INVALID_HANDLE_VALUE));  // handle is gone
}

TEST_F(WinTimerQueue, NoWaitDeleteDuringTheCallbackAnswersPendingAndTheCallbackFinishes) {
  auto probe = std::make_unique<Probe>();
  // Must precede the creation: the timer is due at once and could otherwise run through before it
  // is held.
  ResetEvent(probe->release);
  HANDLE timer = nullptr;
  ASSERT_TRUE(CreateTimerQueueTimer(&timer, nullptr, Probe::Callback, probe.get(), 0, 100, 0));
  ASSERT_EQ(WaitForSingleObject(probe->inside, kBound), WAIT_OBJECT_0);
  HANDLE done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  // A real event as completion means no waiting: the call reports pending, and the event is set
  // when the running callback ends.
  EXPECT_FALSE(DeleteTimerQueueTimer(nullptr, timer, done));
  EXPECT_EQ(GetLastError(), ERROR_IO_PENDING);
  EXPECT_EQ(WaitForSingleObject(done, 0), WAIT_TIMEOUT);
  EXPECT_TRUE(IsTimerCallbackInUse(Probe::Callback)) << "the callback still runs";
  SetEvent(probe->release);
  ASSERT_EQ(WaitForSingleObject(done, kBound), WAIT_OBJECT_0);
  EXPECT_TRUE(probe->finished.load());
  // Polled, because the event is signalled before the pool worker drops its reference to the
  // timer, and the use count falls only in the timer's destructor.
  EXPECT_TRUE(zortest::WaitUntil([] { return !IsTimerCallbackInUse(Probe::Callback); }));
  // Deleted: further periods never fire.
  clock->Advance(1000);
  // The clock has now moved ten periods of 100 ms, so a timer that was still scheduled would have
  // fired by the time this returns.
  ASSERT_TRUE(clock->Settle(kBound));
  EXPECT_EQ(probe->fired.load(), 1);
  CloseHandle(done);
}

TEST_F(WinTimerQueue, WaitingDeleteReturnsAfterTheCallback) {
  Probe probe;
  ResetEvent(probe.release);
  HANDLE timer = nullptr;
  ASSERT_TRUE(CreateTimerQueueTimer(&timer, nullptr, Probe::Callback, &probe, 0, 0, 0));
  ASSERT_EQ(WaitForSingleObject(probe.inside, kBound), WAIT_OBJECT_0);
  struct Deletion {
    HANDLE timer;
    Probe* probe;
    HANDLE starting = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    // Copied from the probe's finished flag right after the deletion returns; false would mean it
    // did not wait.
    std::atomic<bool> callbackEndedFirst{false};
  } args{timer, &probe};
  HANDLE deleter = CreateThread(
      nullptr, 0,
      [](void* p) -> DWORD {
        auto* d = static_cast<Deletion*>(p);
        // Set before the deletion starts, so the callback may be released before or during the
        // wait; the result must be the same.
        SetEvent(d->starting);
        const BOOL ok = DeleteTimerQueueTimer(nullptr, d->timer, INVALID_HANDLE_VALUE);
        d->callbackEndedFirst = d->probe->finished.load();
        return ok;
      },
      &args, 0, nullptr);
  ASSERT_EQ(WaitForSingleObject(args.starting, kBound), WAIT_OBJECT_0);
  SetEvent(probe.release);
  ASSERT_EQ(WaitForSingleObject(deleter, kBound), WAIT_OBJECT_0);
  EXPECT_TRUE(args.callbackEndedFirst.load()) << "the deletion returned while the callback ran";
  DWORD code = 0;
  GetExitCodeThread(deleter, &code);
  // The thread returns the deletion's BOOL as its exit code, so 1 is TRUE.
  EXPECT_EQ(code, 1u);
  CloseHandle(deleter);
  CloseHandle(args.starting);
}

struct SelfDelete {
  HANDLE timer = nullptr;
  // Starts as TRUE so that the expected FALSE can only come from the call in the callback.
  BOOL result = TRUE;
  DWORD error = 0;
  HANDLE done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  static void Callback(void* p, BOOLEAN) {
    auto* self = static_cast<SelfDelete*>(p);
    // Waiting for itself would never end: the call answers pending instead.
    self->result = DeleteTimerQueueTimer(nullptr, self->timer, INVALID_HANDLE_VALUE);
    self->error = GetLastError();
    SetEvent(self->done);
  }
};

TEST_F(WinTimerQueue, CallbackDeletingItsOwnTimerDoesNotWaitForItself) {
  SelfDelete self;
  HANDLE created = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  // The handle is written to self.timer before the timer is scheduled, so the callback can already
  // read it.
  ASSERT_TRUE(CreateTimerQueueTimer(&self.timer, nullptr, SelfDelete::Callback, &self, 10, 0, 0));
  clock->Advance(10);
  ASSERT_EQ(WaitForSingleObject(self.done, kBound), WAIT_OBJECT_0);
  EXPECT_FALSE(self.result);
  EXPECT_EQ(self.error, ERROR_IO_PENDING);
  CloseHandle(self.done);
  CloseHandle(created);
}

TEST_F(WinTimerQueue, DeletingAQueueDeletesItsTimers) {
  Probe probe;
  HANDLE queue = CreateTimerQueue();
  HANDLE timer = nullptr;
  ASSERT_TRUE(CreateTimerQueueTimer(&timer, queue, Probe::Callback, &probe, 1000, 0, 0));
  // The queue is compared before the handle is removed, so this refused call leaves the timer in
  // place for the queue's own deletion.
  EXPECT_FALSE(DeleteTimerQueueTimer(nullptr, timer, nullptr));  // not the default queue's
  EXPECT_TRUE(DeleteTimerQueueEx(queue, INVALID_HANDLE_VALUE));
  clock->Advance(5000);
  ASSERT_TRUE(clock->Settle(kBound));
  EXPECT_EQ(probe.fired.load(), 0);
  // Deleting the queue removed the timer's handle as well as its own, so neither can be looked up
  // now.
  EXPECT_FALSE(DeleteTimerQueueTimer(queue, timer, nullptr));
  EXPECT_FALSE(CloseHandle(queue));
}

TEST(WinTimerQueueRealClock, ShortTimerFires) {
  Probe probe;
  HANDLE timer = nullptr;
  ASSERT_TRUE(CreateTimerQueueTimer(&timer, nullptr, Probe::Callback, &probe, 5, 5, 0));
  ASSERT_EQ(WaitForSingleObject(probe.firedEvent, kBound), WAIT_OBJECT_0);
  // The second wait needs a repeat firing, which shows that the period works on the real clock
  // too.
  ASSERT_EQ(WaitForSingleObject(probe.firedEvent, kBound), WAIT_OBJECT_0);
  EXPECT_TRUE(DeleteTimerQueueTimer(nullptr, timer, INVALID_HANDLE_VALUE));
}

}  // namespace
