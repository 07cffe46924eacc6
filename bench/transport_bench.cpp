#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "win/sync.h"
#include "win/threadpool_timer.h"
#include "zoripc/zoripc.h"

namespace {

using Clock = std::chrono::steady_clock;

// Adds p50/p99 (microseconds) of the samples as counters.
void Percentiles(benchmark::State& state, std::vector<double>& us) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  state.counters["p50_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

// The echo side: every message that reaches the listener's connections goes
// straight back.
void EchoData(uint32_t handle, void* bytes, int length) { SendData(handle, bytes, length); }
void Ignore(uint32_t, const char*, int) {}
void IgnoreEnd(uint32_t) {}
IPCCallbacks g_echo{Ignore, EchoData, IgnoreEnd};

// The client side: counts answers.
std::mutex g_lock;
std::condition_variable g_answered;
uint64_t g_answers = 0;
void Answer(uint32_t, void*, int) {
  std::lock_guard<std::mutex> guard(g_lock);
  ++g_answers;
  g_answered.notify_one();
}
IPCCallbacks g_client{Ignore, Answer, IgnoreEnd};

int FreePort() {
  // The listener of a port nobody holds: try a few from a high base.
  for (int port = 47000; port < 47100; ++port) {
    const uint32_t listener = OpenListener(port, &g_echo);
    if (listener) {
      CloseListener(listener);
      return port;
    }
  }
  return 0;
}

void BM_NativeRoundTrip(benchmark::State& state) {
  InitIPC();
  const int port = FreePort();
  const uint32_t listener = OpenListener(port, &g_echo);
  const uint32_t connection = OpenConnection("127.0.0.1", port, &g_client);
  if (!listener || !connection) {
    state.SkipWithError("no loopback connection");
    return;
  }
  char message[] = "H|100=user;1019=42;1003=IBM;\n";
  std::vector<double> us;
  us.reserve(1 << 16);
  uint64_t expected;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    expected = g_answers;
  }
  for (auto _ : state) {
    const auto start = Clock::now();
    SendData(connection, message, static_cast<int>(sizeof message - 1));
    ++expected;
    std::unique_lock<std::mutex> guard(g_lock);
    g_answered.wait(guard, [&] { return g_answers >= expected; });
    guard.unlock();
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  state.counters["messages_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  Percentiles(state, us);
  CloseConnection(connection);
  CloseListener(listener);
  CloseIPC();
}
BENCHMARK(BM_NativeRoundTrip)->UseRealTime();

struct Firing {
  HANDLE fired = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  Clock::time_point at;
  static void Callback(void* p, BOOLEAN) {
    auto* f = static_cast<Firing*>(p);
    f->at = Clock::now();
    SetEvent(f->fired);
  }
};

void Busy(void* p, BOOLEAN) {
  // A little work on every pool callback of the load.
  volatile uint64_t x = reinterpret_cast<uintptr_t>(p);
  for (int i = 0; i < 5000; ++i) x = x * 6364136223846793005ULL + 1;
}

// Load: spinning threads on every other core and a crowd of periodic
// timers (2 ms) on the same pool.
void BM_TimerLateness10ms(benchmark::State& state) {
  std::atomic<bool> stop{false};
  std::vector<std::thread> spinners;
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  for (unsigned i = 0; i < cores / 2; ++i)
    spinners.emplace_back([&] {
      volatile uint64_t x = 0;
      while (!stop.load(std::memory_order_relaxed)) x = x + 1;
    });
  std::vector<HANDLE> load(20);
  for (size_t i = 0; i < load.size(); ++i)
    CreateTimerQueueTimer(&load[i], nullptr, Busy, reinterpret_cast<void*>(i), 1, 2, 0);
  Firing firing;
  std::vector<double> late;
  for (auto _ : state) {
    HANDLE timer = nullptr;
    const auto due = Clock::now() + std::chrono::milliseconds(10);
    CreateTimerQueueTimer(&timer, nullptr, Firing::Callback, &firing, 10, 0, 0);
    WaitForSingleObject(firing.fired, INFINITE);
    late.push_back(std::chrono::duration<double, std::micro>(firing.at - due).count());
    DeleteTimerQueueTimer(nullptr, timer, INVALID_HANDLE_VALUE);
  }
  Percentiles(state, late);
  for (HANDLE h : load) DeleteTimerQueueTimer(nullptr, h, INVALID_HANDLE_VALUE);
  stop = true;
  for (auto& t : spinners) t.join();
  CloseHandle(firing.fired);
}
BENCHMARK(BM_TimerLateness10ms)->Iterations(200)->UseRealTime();

}  // namespace
