// Round trip of a 100-byte native line through the transport beside a bare
// blocking-socket ping-pong of the same line over loopback, and how late a
// 10 ms timer-queue timer fires under load.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "win/sync.h"
#include "win/threadpool_timer.h"
#include "zoripc/zoripc.h"

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// p50 and p99 of the samples.
double Percentile(std::vector<double>& us, size_t percent) {
  if (us.empty()) return 0;
  std::sort(us.begin(), us.end());
  return us[std::min(us.size() - 1, us.size() * percent / 100)];
}

// Adds p50/p99 (microseconds) of the samples as counters.
void Percentiles(benchmark::State& state, std::vector<double>& us) {
  if (us.empty()) return;
  state.counters["p50_us"] = Percentile(us, 50);
  state.counters["p99_us"] = Percentile(us, 99);
}

// The line both round trips carry: a native message of 100 bytes.
std::string Line() {
  std::string line = "H|100=user;1019=42;1003=IBM;1000=";
  line.resize(99, 'x');
  return line + "\n";
}

// The floor: a bare blocking-socket ping-pong over loopback. One thread
// echoes every line it reads; the caller writes a line and reads it back.
class BareEcho {
 public:
  BareEcho() {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      if (listener >= 0) ::close(listener);
      return;
    }
    m_client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_client >= 0 && ::connect(m_client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
      m_server = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    ::close(listener);
    const int one = 1;
    for (int fd : {m_client, m_server})
      if (fd >= 0) ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (m_server >= 0) m_echo = std::thread([this] { Echo(); });
  }
  ~BareEcho() {
    if (m_client >= 0) ::shutdown(m_client, SHUT_RDWR);
    if (m_echo.joinable()) m_echo.join();
    for (int fd : {m_client, m_server})
      if (fd >= 0) ::close(fd);
  }
  bool Ready() const { return m_server >= 0; }

  // One round trip of the line; its time in microseconds.
  double RoundTrip(const std::string& line) {
    const auto start = Clock::now();
    WriteAll(m_client, line.data(), line.size());
    for (size_t got = 0; got < line.size();) {
      const ssize_t n = ::recv(m_client, m_answer, sizeof m_answer, 0);
      if (n <= 0) return 0;
      got += static_cast<size_t>(n);
    }
    return Micros(Clock::now() - start);
  }

 private:
  static void WriteAll(int fd, const char* p, size_t n) {
    while (n > 0) {
      const ssize_t sent = ::send(fd, p, n, MSG_NOSIGNAL);
      if (sent <= 0) return;
      p += sent;
      n -= static_cast<size_t>(sent);
    }
  }
  void Echo() {
    char buffer[4096];
    size_t held = 0;
    for (;;) {
      const ssize_t n = ::recv(m_server, buffer + held, sizeof buffer - held, 0);
      if (n <= 0) return;
      held += static_cast<size_t>(n);
      const char* end = static_cast<const char*>(std::memchr(buffer, '\n', held));
      if (!end) continue;
      const size_t line = static_cast<size_t>(end - buffer) + 1;
      WriteAll(m_server, buffer, line);
      std::memmove(buffer, buffer + line, held - line);
      held -= line;
    }
  }

  int m_client = -1;
  int m_server = -1;
  char m_answer[4096];
  std::thread m_echo;
};

// The echo side: every message that reaches the listener's connections goes
// straight back.
void EchoData(uint32_t handle, void* bytes, int length) { SendData(handle, bytes, length); }
void Ignore(uint32_t, const char*, int) {}
void IgnoreEnd(uint32_t) {}
IPCCallbacks g_echo{Ignore, EchoData, IgnoreEnd};

// The client side of a batch of round trips: each answer's data callback
// takes its sample and sends the next line, so a round trip is the transport's
// own (no hand-over to another thread in it).
struct Batch {
  std::mutex lock;
  std::condition_variable done;
  uint32_t connection = 0;
  std::string line;
  std::vector<double>* samples = nullptr;
  int left = 0;
  Clock::time_point sent;
};
Batch g_batch;

void Send(Batch& b) {
  b.sent = Clock::now();
  SendData(b.connection, b.line.data(), static_cast<int>(b.line.size()));
}

void Answer(uint32_t, void*, int) {
  const auto now = Clock::now();
  std::lock_guard<std::mutex> guard(g_batch.lock);
  if (g_batch.left <= 0) return;
  g_batch.samples->push_back(Micros(now - g_batch.sent));
  if (--g_batch.left > 0)
    Send(g_batch);
  else
    g_batch.done.notify_one();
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

// A native-framed round trip through the transport beside the bare ping-pong
// of the same line, in alternating batches; p50/p99 of each and their ratios.
void BM_NativeRoundTrip(benchmark::State& state) {
  InitIPC();
  const int port = FreePort();
  const uint32_t listener = OpenListener(port, &g_echo);
  const uint32_t connection = OpenConnection("127.0.0.1", port, &g_client);
  BareEcho bare;
  if (!listener || !connection || !bare.Ready()) {
    state.SkipWithError("no loopback connection");
    return;
  }
  constexpr int kBatch = 100;
  const std::string line = Line();
  std::vector<double> floor, ours;
  floor.reserve(1 << 16);
  ours.reserve(1 << 16);
  g_batch.connection = connection;
  g_batch.line = line;
  g_batch.samples = &ours;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) floor.push_back(bare.RoundTrip(line));
    std::unique_lock<std::mutex> guard(g_batch.lock);
    g_batch.left = kBatch;
    Send(g_batch);
    g_batch.done.wait(guard, [] { return g_batch.left == 0; });
  }
  const double floor50 = Percentile(floor, 50), floor99 = Percentile(floor, 99);
  const double ours50 = Percentile(ours, 50), ours99 = Percentile(ours, 99);
  state.counters["floor_p50_us"] = floor50;
  state.counters["floor_p99_us"] = floor99;
  state.counters["p50_us"] = ours50;
  state.counters["p99_us"] = ours99;
  state.counters["x_floor_p50"] = floor50 > 0 ? ours50 / floor50 : 0;
  state.counters["x_floor_p99"] = floor99 > 0 ? ours99 / floor99 : 0;
  CloseConnection(connection);
  CloseListener(listener);
  CloseIPC();
}
BENCHMARK(BM_NativeRoundTrip)->Iterations(100)->UseRealTime();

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
