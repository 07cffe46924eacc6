// Windows and threads: window timers on the timer clock, reaching the owner
// thread's loop; calls from other threads run on the owner.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "ui/driver.h"
#include "win/sync.h"
#include "win/thread.h"
#include "win/timer_clock.h"

namespace {

// Holds the id of each WM_TIMER in order of arrival. It needs no lock, as the timer messages are
// pumped on the test's own thread; g_textThread is atomic and notes which thread handled a text
// change.
std::vector<UINT_PTR> g_ticks;
std::atomic<DWORD> g_textThread{0};

LRESULT TickProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) g_ticks.push_back(wParam);
  if (message == WM_SETTEXT) g_textThread = GetCurrentThreadId();
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class Threads : public ::testing::Test {
 protected:
  void SetUp() override {
    // A function static runs its initializer once, so the class is registered for the first test
    // and the later ones reuse the result.
    static bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = TickProc;
      wc.lpszClassName = "TickTest";
      return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    g_ticks.clear();
    // The manual clock is set before the window exists, so that no timer of the test runs on real
    // time.
    SetTimerClock(clock);
    window = CreateWindowEx(0, "TickTest", "t", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    // The window goes first, and its timers with it, while the manual clock is still in place.
    if (IsWindow(window)) DestroyWindow(window);
    SetTimerClock(nullptr);
  }
  std::shared_ptr<ManualTimerClock> clock = std::make_shared<ManualTimerClock>();
  HWND window = nullptr;
};

TEST_F(Threads, TimersFallDueOnTheTimerClock) {
  ASSERT_EQ(SetTimer(window, 200, 100, nullptr), 200u);
  ASSERT_EQ(SetTimer(window, 300, 250, nullptr), 300u);
  // 99 is one short of the 100 period; the next step of 1 reaches it exactly.
  clock->Advance(99);
  zorui::Pump();
  EXPECT_TRUE(g_ticks.empty());
  clock->Advance(1);
  zorui::Pump();
  EXPECT_EQ(g_ticks, std::vector<UINT_PTR>{200});
  clock->Advance(1000);  // many periods unread: one message each
  zorui::Pump();
  // Both timers are overdue at the same moment, so their order is not checked. The sort leaves out
  // the first entry, which came from the earlier pump.
  std::sort(g_ticks.begin() + 1, g_ticks.end());
  EXPECT_EQ(g_ticks, (std::vector<UINT_PTR>{200, 200, 300}));
  // Restarting a timer starts its period again; a killed one is silent.
  g_ticks.clear();
  clock->Advance(50);
  // The timer is 50 into its period here. Without the restart it would fall due within the next
  // 99; with it, the full 100 counts from now.
  SetTimer(window, 200, 100, nullptr);
  EXPECT_TRUE(KillTimer(window, 300));
  EXPECT_FALSE(KillTimer(window, 300));
  clock->Advance(99);
  zorui::Pump();
  EXPECT_TRUE(g_ticks.empty());
  clock->Advance(1);
  zorui::Pump();
  EXPECT_EQ(g_ticks, std::vector<UINT_PTR>{200});
  // Timers go with their window.
  DestroyWindow(window);
  clock->Advance(1000);
  zorui::Pump();
  EXPECT_EQ(g_ticks.size(), 1u);
  // A destroyed window cannot get a new timer; 0 means failure.
  EXPECT_EQ(SetTimer(window, 1, 10, nullptr), 0u);
}

std::vector<UINT_PTR> g_procTicks;
void OnTick(HWND, UINT message, UINT_PTR id, DWORD) {
  if (message == WM_TIMER) g_procTicks.push_back(id);
}

TEST_F(Threads, ATimerWithAProcedureCallsIt) {
  // Without a window the id passed in is ignored, and the timer is known by the nonzero id that
  // SetTimer returns.
  const UINT_PTR threadTimer = SetTimer(nullptr, 0, 20, OnTick);
  ASSERT_NE(threadTimer, 0u);
  SetTimer(window, 7, 20, OnTick);
  clock->Advance(20);
  zorui::Pump();
  std::sort(g_procTicks.begin(), g_procTicks.end());
  EXPECT_EQ(g_procTicks, (std::vector<UINT_PTR>{7, threadTimer}));
  EXPECT_TRUE(g_ticks.empty()) << "the procedure is called instead of the window";
  EXPECT_TRUE(KillTimer(nullptr, threadTimer));
}

TEST_F(Threads, ADueTimerWakesAWaitingLoop) {
  SetTimer(window, 9, 500, nullptr);
  std::thread mover([&] {
    // Once the owner waits, the clock moves on.
    ASSERT_TRUE(clock->WaitForArmed([](uint64_t) { return true; }, std::chrono::seconds(10)).has_value());
    clock->Advance(500);
  });
  // With no handles to wait for, WAIT_OBJECT_0 means that a message woke the wait. Had the timer
  // not done so, the answer would be WAIT_TIMEOUT after ten seconds.
  const DWORD woke = MsgWaitForMultipleObjects(0, nullptr, FALSE, 10000, QS_TIMER);
  mover.join();
  EXPECT_EQ(woke, WAIT_OBJECT_0);
  MSG msg;
  // The message is taken out but not dispatched, so it is checked here and not through g_ticks.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_TIMER);
  EXPECT_EQ(msg.wParam, 9u);
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) << "one message per falling due";
}

TEST_F(Threads, OtherThreadsChangeAWindowOnItsOwnerAndReadItDirectly) {
  std::atomic<bool> done{false};
  std::string read;
  std::thread other([&] {
    read = ZorGetWindowText(window);  // the owner is not pumping yet: no wait
    SetWindowText(window, "from other");
    ShowWindow(window, SW_SHOW);
    MoveWindow(window, 5, 6, 20, 30, TRUE);
    EnableWindow(window, FALSE);
    done = true;
  });
  // The other thread's changes need this loop to run them. The flag is set after the last of them,
  // so a true answer means that all have been made.
  EXPECT_TRUE(zorui::PumpUntil([&] { return done.load(); }, std::chrono::seconds(30)));
  // Joining comes before the plain string is read, so the other thread's write to it is complete.
  other.join();
  EXPECT_EQ(read, "t");
  EXPECT_EQ(ZorGetWindowText(window), "from other");
  EXPECT_EQ(g_textThread.load(), GetCurrentThreadId());
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_FALSE(IsWindowEnabled(window));
  RECT r;
  GetWindowRect(window, &r);
  EXPECT_TRUE(CRect(r) == CRect(5, 6, 25, 36));
  // A condition that never holds ends at the time limit and answers false.
  EXPECT_FALSE(zorui::PumpUntil([] { return false; }, std::chrono::milliseconds(20)));
}

}  // namespace
