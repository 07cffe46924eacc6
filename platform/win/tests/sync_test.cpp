/*
 * Checks events, mutexes, waits, threads, interlocked operations and waitable timers against the
 * results Win32 callers expect. Most tests set up an object, probe it with a wait of zero length
 * and use a bounded wait where another thread or a timer has to act. The timer tests mostly
 * replace the clock through SetTimerClock, which is shared state, so they put null back when they
 * finish. The named mutex test starts this same program again as a child and talks to it through
 * its input and output.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <zortest/subprocess.h>
#include <zortest/temp_dir.h>

#include "win/interlocked.h"
#include "win/sync.h"
#include "win/thread.h"
#include "win/timer_clock.h"

namespace {

constexpr DWORD kBound = 10000;  // bounded waits: a hang fails, never passes

TEST(WinEvents, AutoResetReleasesOneWaitManualResetStays) {
  HANDLE autoEvent = CreateEvent(nullptr, FALSE, TRUE, nullptr);
  HANDLE manualEvent = CreateEvent(nullptr, TRUE, TRUE, nullptr);
  // The first wait consumes the signal of the auto-reset event, so the second finds nothing. The
  // manual-reset event stays signalled for any number of waits until it is reset.
  EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(manualEvent, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(manualEvent, 0), WAIT_OBJECT_0);
  ResetEvent(manualEvent);
  EXPECT_EQ(WaitForSingleObject(manualEvent, 0), WAIT_TIMEOUT);
  CloseHandle(autoEvent);
  CloseHandle(manualEvent);
  // Waiting on a closed handle fails at once, and the reason has to be fetched through the last
  // error.
  EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(WinEvents, SetFromAnotherThreadWakesTheWaiter) {
  HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  // The order of set and wait is left open on purpose. A set that comes first is kept by the event
  // until the wait collects it, so both orders must succeed.
  std::thread setter([&] { SetEvent(event); });
  EXPECT_EQ(WaitForSingleObject(event, kBound), WAIT_OBJECT_0);
  setter.join();
  CloseHandle(event);
}

TEST(WinEvents, NamedEventIsSharedAndSaysItExisted) {
  HANDLE a = CreateEvent(nullptr, TRUE, FALSE, "zor-test-named");
  // The last error tells a new object from an existing one even though both calls succeed. It must
  // be read before another call can overwrite it.
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  HANDLE b = CreateEvent(nullptr, TRUE, FALSE, "zor-test-named");
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // Each create returns a handle of its own to the one shared object. Setting it through the first
  // therefore satisfies a wait through the second, and each handle needs its own close.
  EXPECT_NE(a, b);
  SetEvent(a);
  EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_OBJECT_0);
  // A mutex cannot take the name of an event.
  EXPECT_EQ(CreateMutex(nullptr, FALSE, "zor-test-named"), nullptr);
  CloseHandle(a);
  CloseHandle(b);
}

TEST(WinWaits, AnyServesTheLowestSignalledIndexAllNeedsEvery) {
  // Event 0 starts unsignalled, while 1 and 2 are signalled. All are manual reset, so the waits
  // below do not use up each other's signals.
  HANDLE e[3] = {CreateEvent(nullptr, TRUE, FALSE, nullptr), CreateEvent(nullptr, TRUE, TRUE, nullptr),
                 CreateEvent(nullptr, TRUE, TRUE, nullptr)};
  // Both 1 and 2 are ready, and the lower index is the one reported.
  EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 0), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(WaitForMultipleObjects(3, e, TRUE, 0), WAIT_TIMEOUT);
  std::thread setter([&] { SetEvent(e[0]); });
  // Setting event 0 completes the group. A wait for all reports success as WAIT_OBJECT_0 and names
  // no particular index.
  EXPECT_EQ(WaitForMultipleObjects(3, e, TRUE, kBound), WAIT_OBJECT_0);
  setter.join();
  // The same handle twice is refused.
  HANDLE twice[2] = {e[0], e[0]};
  EXPECT_EQ(WaitForMultipleObjects(2, twice, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  for (HANDLE h : e) CloseHandle(h);
}

TEST(WinMutexes, ReentrantForTheOwnerExclusiveForOthers) {
  // Created already owned by this thread, which counts as the first level. The wait that follows
  // adds the second without blocking.
  HANDLE mutex = CreateMutex(nullptr, TRUE, nullptr);
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);  // second level
  DWORD other = 0;
  // Ownership belongs to a thread and not to the process, so this one can neither take the mutex
  // nor release it. Joining at once makes the result in the captured variable ready to read.
  std::thread([&] {
    other = WaitForSingleObject(mutex, 0);
    EXPECT_FALSE(ReleaseMutex(mutex));
    EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
  }).join();
  EXPECT_EQ(other, WAIT_TIMEOUT);
  // Two levels need two releases. The third fails because the thread no longer owns the mutex, and
  // only then can another thread acquire it.
  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_FALSE(ReleaseMutex(mutex));
  std::thread([&] {
    other = WaitForSingleObject(mutex, kBound);
    ReleaseMutex(mutex);
  }).join();
  EXPECT_EQ(other, WAIT_OBJECT_0);
  CloseHandle(mutex);
}

TEST(WinMutexes, OwnerEndingAbandonsTheMutex) {
  HANDLE mutex = CreateMutex(nullptr, FALSE, nullptr);
  // The thread ends while it still owns the mutex. Its handle stays open in this thread, so only
  // the end of the owner can free it.
  std::thread([&] { EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0); }).join();
  // The abandoned result still grants ownership, which is why the release after it succeeds. It is
  // reported once: the next wait gets the ordinary result.
  EXPECT_EQ(WaitForSingleObject(mutex, kBound), WAIT_ABANDONED_0);
  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}

// Runs in a child process: holds the named mutex until its input closes,
// after saying on its output that it does.
constexpr const char* kHeldLine = "zor-mutex-held";
TEST(WinNamedMutexHelper, DISABLED_HoldUntilInputCloses) {
  const char* name = std::getenv("ZOR_TEST_MUTEX");
  // Without the variable this was not started by the test below, for example when someone runs the
  // disabled tests by hand, so there is nothing to hold.
  if (!name) GTEST_SKIP();
  HANDLE m = CreateMutex(nullptr, TRUE, name);
  ASSERT_NE(m, nullptr);
  std::printf("%s\n", kHeldLine);
  // Output to a pipe is normally buffered in blocks. Without the flush the parent would wait for a
  // line that is still inside this process.
  std::fflush(stdout);
  char c;
  // The content of the input does not matter. The loop ends when read returns 0, at the end of
  // input, or on an error.
  while (::read(0, &c, 1) > 0) {
  }
  CloseHandle(m);
}

TEST(WinNamedMutex, NameIsSeenByOtherProcesses) {
  zortest::TempDir dir;
  ::setenv("ZOR_RUNTIME_DIR", dir.path().c_str(), 1);
  // Set in the environment before the child starts, together with the runtime folder, so that both
  // processes look for the same name in the same place.
  const char* name = "ZorComMgrMutex:SOMEONE";
  ::setenv("ZOR_TEST_MUTEX", name, 1);
  zortest::SubprocessOptions options;
  // With a pipe as its input, the child lives until the parent closes that pipe, so the parent
  // decides when the mutex is let go.
  options.input = zortest::SubprocessOptions::kPipeInput;
  // The filter limits the child to the helper, and the extra flag is needed because disabled tests
  // are skipped by default.
  zortest::Subprocess child({"/proc/self/exe", "--gtest_also_run_disabled_tests", "--gtest_filter=WinNamedMutexHelper.*"},
                            options);
  // Waiting for the line ensures that the child already has the mutex. Creating it earlier could
  // make this process the first.
  ASSERT_TRUE(child.WaitForLine(kHeldLine, std::chrono::milliseconds(kBound))) << child.Output();

  HANDLE mine = CreateMutex(nullptr, TRUE, name);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // Closing this handle must not remove the name, since the child still has its own. The open that
  // follows depends on that.
  CloseHandle(mine);
  HANDLE opened = OpenMutex(MUTEX_ALL_ACCESS, FALSE, name);
  EXPECT_NE(opened, nullptr);
  CloseHandle(opened);

  child.CloseInput();  // the child lets go and ends
  EXPECT_EQ(child.Finish(0, std::chrono::milliseconds(kBound)), 0) << child.Output();
  // With the child gone and both handles here closed, the name must no longer exist. The create
  // below then reports a new object.
  EXPECT_EQ(OpenMutex(MUTEX_ALL_ACCESS, FALSE, name), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  HANDLE fresh = CreateMutex(nullptr, TRUE, name);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  CloseHandle(fresh);
}

DWORD ThreadMain(void* parameter) {
  // The term multiplied by zero adds nothing to the result, but makes the thread ask for its own
  // id. The exit code is the parameter itself.
  return static_cast<DWORD>(reinterpret_cast<uintptr_t>(parameter)) + GetCurrentThreadId() * 0;
}

TEST(WinThreads, HandleSignalledAtEndWithExitCode) {
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, ThreadMain, reinterpret_cast<void*>(uintptr_t{42}), 0, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, GetCurrentThreadId());
  EXPECT_EQ(GetThreadId(thread), id);
  // The exit code is read only after this wait, when the thread is known to have ended.
  ASSERT_EQ(WaitForSingleObject(thread, kBound), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, 42u);
  CloseHandle(thread);
}

TEST(WinInterlocked, ReturnsWhatWin32Returns) {
  volatile LONG n = 5;
  // Increment and decrement return the new value, while the exchange calls return the old one. The
  // variable runs 5, 6, 5, 9, 11, then stays at 11 when compared with 7 and becomes 1 when
  // compared with 11.
  EXPECT_EQ(InterlockedIncrement(&n), 6);
  EXPECT_EQ(InterlockedDecrement(&n), 5);
  EXPECT_EQ(InterlockedExchange(&n, 9), 5);
  EXPECT_EQ(InterlockedExchangeAdd(&n, 2), 9);
  EXPECT_EQ(InterlockedCompareExchange(&n, 1, 7), 11);  // no match: unchanged
  EXPECT_EQ(InterlockedCompareExchange(&n, 1, 11), 11);
  EXPECT_EQ(n, 1);
}

// Time stands still in these tests until Advance moves it, so firing times can be checked to the
// millisecond. TearDown runs even after a failed ASSERT, so the manual clock does not leak into
// later tests.
class WinManualClock : public ::testing::Test {
 protected:
  void SetUp() override { SetTimerClock(clock); }
  void TearDown() override { SetTimerClock(nullptr); }
  std::shared_ptr<ManualTimerClock> clock = std::make_shared<ManualTimerClock>();
};

// A negative due time is relative and counted in units of 100 nanoseconds, 10000 to the
// millisecond. 60000 ms therefore becomes -600000000.
LARGE_INTEGER RelativeMs(int64_t ms) {
  LARGE_INTEGER due;
  due.QuadPart = -ms * 10000;
  return due;
}

TEST_F(WinManualClock, WaitableTimerFiresWhenTheClockReachesIt) {
  HANDLE timer = CreateWaitableTimer(nullptr, FALSE, nullptr);
  const LARGE_INTEGER due = RelativeMs(60000);
  ASSERT_TRUE(SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE));
  const DWORD before = GetTickCount();
  clock->Advance(59999);
  // The tick count follows the installed clock too. Unsigned subtraction gives the right distance
  // even if the counter wraps in between.
  EXPECT_EQ(GetTickCount() - before, 59999u);
  // One millisecond short of the minute the timer must still be silent; the next step brings it to
  // exactly its due time.
  EXPECT_EQ(WaitForSingleObject(timer, 0), WAIT_TIMEOUT);
  clock->Advance(1);
  // The bounded wait keeps the test from relying on the signal being set before Advance returns.
  EXPECT_EQ(WaitForSingleObject(timer, kBound), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(timer, 0), WAIT_TIMEOUT);  // auto reset
  CloseHandle(timer);
}

TEST_F(WinManualClock, PeriodicWaitableTimerFiresEachPeriodUntilCancelled) {
  HANDLE timer = CreateWaitableTimer(nullptr, FALSE, nullptr);
  const LARGE_INTEGER due = RelativeMs(1000);
  // The first firing comes after 1000 ms and the later ones 500 ms apart.
  ASSERT_TRUE(SetWaitableTimer(timer, &due, 500, nullptr, nullptr, FALSE));
  clock->Advance(1000);
  EXPECT_EQ(WaitForSingleObject(timer, kBound), WAIT_OBJECT_0);
  clock->Advance(500);
  // The earlier wait used up the auto-reset signal, so success here needs a second firing.
  EXPECT_EQ(WaitForSingleObject(timer, kBound), WAIT_OBJECT_0);
  EXPECT_TRUE(CancelWaitableTimer(timer));
  CloseHandle(timer);
}

TEST_F(WinManualClock, TellsForWhenATimerIsArmed) {
  HANDLE cancelled = CreateWaitableTimer(nullptr, FALSE, nullptr);
  HANDLE periodic = CreateWaitableTimer(nullptr, FALSE, nullptr);
  const uint64_t start = clock->NowMs();
  const LARGE_INTEGER soon = RelativeMs(100), later = RelativeMs(1000);
  ASSERT_TRUE(SetWaitableTimer(cancelled, &soon, 0, nullptr, nullptr, FALSE));
  ASSERT_TRUE(CancelWaitableTimer(cancelled));
  ASSERT_TRUE(SetWaitableTimer(periodic, &later, 500, nullptr, nullptr, FALSE));
  const std::chrono::milliseconds bound(kBound);
  // The cancelled timer would have been due at start + 100. Getting start + 1000 shows that it no
  // longer counts.
  EXPECT_EQ(clock->WaitForArmed([](uint64_t) { return true; }, bound), start + 1000)
      << "the earliest armed one; a cancelled timer is not armed";
  clock->Advance(1000);
  // The predicate rejects the firing just reached, so the call waits until the timer is armed for
  // its next period, 1000 + 500 after the start.
  EXPECT_EQ(clock->WaitForArmed([&](uint64_t due) { return due > start + 1000; }, bound), start + 1500)
      << "a periodic timer is armed again as it fires";
  CloseHandle(cancelled);
  CloseHandle(periodic);
}

TEST(WinWaitableTimers, AbsoluteTimeInThePastFiresAtOnce) {
  HANDLE timer = CreateWaitableTimer(nullptr, TRUE, nullptr);
  // A positive due time is an absolute date and not a delay.
  LARGE_INTEGER due;
  due.QuadPart = 1;  // 1601
  ASSERT_TRUE(SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE));
  EXPECT_EQ(WaitForSingleObject(timer, kBound), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(timer, 0), WAIT_OBJECT_0);  // manual reset stays
  CloseHandle(timer);
}

// The furthest times a caller can ask for, absolute and relative, stay
// pending instead of wrapping round into the past.
TEST(WinWaitableTimers, FurthestDueTimesStayPending) {
  // On a clock of the test's own, so that everything due by now is known
  // to have fired before the timer is looked at.
  auto clock = std::make_shared<ManualTimerClock>();
  SetTimerClock(clock);
  // The largest value is the furthest absolute date and the smallest the longest delay. The
  // smallest needs care, because its negation does not fit in 64 signed bits.
  for (const int64_t quad : {INT64_MAX, INT64_MIN}) {
    SCOPED_TRACE(quad);
    HANDLE timer = CreateWaitableTimer(nullptr, TRUE, nullptr);
    LARGE_INTEGER due;
    due.QuadPart = quad;
    ASSERT_TRUE(SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE));
    clock->Advance(1);
    // Settling first gives a wrongly wrapped timer the chance to fire, so the timeout below means
    // that it is pending and not just late.
    ASSERT_TRUE(clock->Settle(kBound));
    EXPECT_EQ(WaitForSingleObject(timer, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(CancelWaitableTimer(timer));
    CloseHandle(timer);
  }
  SetTimerClock(nullptr);
}

TEST(WinScaledClock, RunsFasterThanRealTime) {
  auto clock = std::make_shared<ScaledTimerClock>(1000.0);
  SetTimerClock(clock);
  HANDLE timer = CreateWaitableTimer(nullptr, FALSE, nullptr);
  const LARGE_INTEGER due = RelativeMs(60000);  // a minute in about 60 ms
  ASSERT_TRUE(SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE));
  // At real speed a minute would outlast the bound of ten seconds and the wait would time out, so
  // success shows the scaling at work.
  EXPECT_EQ(WaitForSingleObject(timer, kBound), WAIT_OBJECT_0);
  CloseHandle(timer);
  SetTimerClock(nullptr);
}

}  // namespace
