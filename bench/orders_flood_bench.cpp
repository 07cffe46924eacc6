// A flood of execution reports from a loopback socket into the order
// module's bounded server queue, beside its floor in the same program:
// - ours: the transport reads the flood, each report is parsed into a
//   message and queued (pausing the connection's reading at the queue's
//   bound); a consumer thread that starts once the queue first filled takes
//   them all;
// - the floor: a plain blocking recv loop that finds every line of the same
//   bytes (memchr).
// Counters: "ns"/"floor_ns" per report and "x_floor"; "peak_queue", the most
// reports queued at once (each a heap copy: the memory the flood costs,
// however long it is); "pauses", how often the reading paused per flood.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "CMessageQueue.h"
#include "ZORMessage.h"
#include "beside.h"
#include "win/sync.h"
#include "zoripc/zoripc.h"

namespace {

constexpr int kReports = 20000;

std::string Soh(std::string text) {
  for (char& c : text)
    if (c == '|') c = '\x01';
  return text;
}

// kReports execution reports, one line each.
const std::string& Flood() {
  static const std::string flood = [] {
    const std::string report = Soh(
        "8=FIX.4.1|9=193|35=8|150=0|11=5f3a-jsmith-12|37=ORD778812|17=EX99120|54=1|55=IBM|14=0|6=0|151=300|39=0|"
        "1=1:2:330045:7|60=20240612-14:31:07.112|76=NSDQ|52=20240612-14:31:07.115|10=254|\n");
    std::string all;
    all.reserve(report.size() * kReports);
    for (int i = 0; i < kReports; ++i) all += report;
    return all;
  }();
  return flood;
}

// A loopback listener of the system's choosing; each Connect hands over the
// accepted end of one new connection.
class Listener {
 public:
  Listener() : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_fd, 4) != 0 ||
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &size) != 0)
      return;
    m_port = ntohs(a.sin_port);
  }
  ~Listener() {
    if (m_fd >= 0) ::close(m_fd);
  }
  int Port() const { return m_port; }
  int Accept() const { return ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC); }

 private:
  int m_fd;
  int m_port = 0;
};

void WriteAll(int fd, const std::string& bytes) {
  for (size_t sent = 0; sent < bytes.size();) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

// The floor: the flood written by one thread and read by a plain recv loop
// that finds each line.
void PlainFlood(const Listener& listener) {
  const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(listener.Port()));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(client, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(client);
    return;
  }
  const int server = listener.Accept();
  std::thread writer([server] {
    WriteAll(server, Flood());
    ::close(server);
  });
  static char buffer[ZORIPC_READ_SIZE];
  int64_t lines = 0;
  for (;;) {
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    for (const char* p = buffer; (p = static_cast<const char*>(std::memchr(p, '\n', buffer + n - p))); ++p) ++lines;
  }
  benchmark::DoNotOptimize(lines);
  writer.join();
  ::close(client);
}

// Ours: the transport's data callback parses each report and queues it.
struct Receiver {
  HANDLE signal = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  CMessageQueue queue{signal};
  std::mutex lock;
  std::condition_variable ended;
  bool gone = false;
};
Receiver* g_receiver = nullptr;

void OnData(uint32_t handle, void* bytes, int) {
  g_receiver->queue.AddFromConnection(ZORMessage(static_cast<const char*>(bytes), -1), handle);
}
void OnEnd(uint32_t) {
  std::lock_guard<std::mutex> guard(g_receiver->lock);
  g_receiver->gone = true;
  g_receiver->ended.notify_all();
}
void Ignore(uint32_t, const char*, int) {}
IPCCallbacks g_callbacks{Ignore, OnData, OnEnd};

void QueuedFlood(const Listener& listener, Receiver& receiver) {
  {
    std::lock_guard<std::mutex> guard(receiver.lock);
    receiver.gone = false;
  }
  const uint32_t connection = OpenConnection("127.0.0.1", listener.Port(), &g_callbacks);
  const int server = listener.Accept();
  if (!connection || server < 0) return;
  const uint32_t pausedBefore = receiver.queue.Pauses();
  std::thread writer([server] {
    WriteAll(server, Flood());
    ::close(server);
  });
  // The consumer comes once the flood has filled the queue and been held.
  int taken = 0;
  while (receiver.queue.Pauses() == pausedBefore) WaitForSingleObject(receiver.signal, 100);
  while (taken < kReports) {
    if (ZORMessage* msg = receiver.queue.Take()) {
      delete msg;
      ++taken;
    } else {
      WaitForSingleObject(receiver.signal, 100);
    }
  }
  writer.join();
  std::unique_lock<std::mutex> guard(receiver.lock);
  receiver.ended.wait_for(guard, std::chrono::seconds(10), [&] { return receiver.gone; });
}

void BM_FloodIntoTheBoundedQueue(benchmark::State& state) {
  InitIPC();
  Listener listener;
  Receiver receiver;
  g_receiver = &receiver;
  if (!listener.Port()) {
    state.SkipWithError("no loopback listener");
    return;
  }
  Beside(
      state, 1, kReports, [&] { PlainFlood(listener); }, [&] { QueuedFlood(listener, receiver); });
  state.counters["peak_queue"] = static_cast<double>(receiver.queue.PeakDepth());
  state.counters["pauses"] = static_cast<double>(receiver.queue.Pauses()) / static_cast<double>(state.iterations() + 1);
  g_receiver = nullptr;
  CloseHandle(receiver.signal);
  CloseIPC();
}
BENCHMARK(BM_FloodIntoTheBoundedQueue)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
