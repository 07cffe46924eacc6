// An outgoing order of the order client from the caller's message to the
// bytes on the socket, each beside its floor in the same loop:
// - decoration and FIX encoding (user, target, sequence number, the folded
//   order type, the account's wire form) beside a memcpy of the same bytes;
// - the whole send through the connection (lock, checks, encoding, the
//   transport's send on a loopback connection drained by a thread) beside a
//   bare send() of the same bytes on a loopback socket drained the same way.
// Counters: "ns" and "floor_ns" per message, "x_floor" their ratio, and
// "allocs/msg", the heap allocations each message costs.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "CClientImpl.h"
#include "CDataClient.h"
#include "CZorOrdersApp.h"
#include "ZORMessage.h"
#include "beside.h"

namespace {

// The order as a caller hands it over: an internal order type that is
// folded on the way out and the account in its ';' form.
void Fill(ZORMessage& m) {
  m.SetMessageType('O');
  m.SetMessageField(1000, "5f3a-jsmith-12");
  m.SetMessageField(1001, 10000);
  m.SetMessageField(1002, 500);
  m.SetMessageField(1003, "IBM");
  m.SetMessageField(1004, 125.37);
  m.SetMessageField(1005, 10011);
  m.SetMessageField(1007, 10056);
  m.SetMessageField(1012, "1;2;330045;7");
  m.SetMessageField(1018, "7781");
}

// A loopback listener whose accepted connections are read and discarded by
// one thread each; `greeting` goes to each connection first.
class Drain {
 public:
  explicit Drain(std::string greeting) : m_greeting(std::move(greeting)) {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 4) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      return;
    m_port = ntohs(address.sin_port);
    m_accept = std::thread([this] {
      for (;;) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return;
        m_readers.emplace_back([this, fd] {
          if (!m_greeting.empty() && ::send(fd, m_greeting.data(), m_greeting.size(), MSG_NOSIGNAL) < 0) return;
          char buffer[65536];
          while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
          }
          ::close(fd);
        });
      }
    });
  }
  ~Drain() {
    ::shutdown(m_listener, SHUT_RDWR);
    ::close(m_listener);
    if (m_accept.joinable()) m_accept.join();
    for (std::thread& t : m_readers) t.join();
  }
  int port() const { return m_port; }

 private:
  std::string m_greeting;
  int m_listener = -1;
  int m_port = 0;
  std::thread m_accept;
  std::vector<std::thread> m_readers;
};

void BM_OrderDecorateAndEncode(benchmark::State& state) {
  ZORMessage m;
  Fill(m);
  const std::string bytes = EncodeForServer(m, "jsmith", "ORDS1", 4711);
  std::vector<char> out(bytes.size());
  int32_t sequence = 4711;
  Beside(
      state,
      [&] {
        std::memcpy(out.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(out.data());
      },
      [&] {
        m.SetMessageField(1007, 10056);
        m.SetMessageField(1012, "1;2;330045;7");
        benchmark::DoNotOptimize(EncodeForServer(m, "jsmith", "ORDS1", ++sequence).size());
      });
}

void BM_OrderSendToSocket(benchmark::State& state) {
  // The drain acknowledges the logon at once, so the session is ready.
  Drain server("G|1049=bench-1.0\n");
  CClientImpl client("127.0.0.1", server.port(), "jsmith", std::string(64, 'A'), "ORDS1", nullptr);
  if (!client.Start()) {
    state.SkipWithError("no connection");
    return;
  }
  ZORMessage m;
  Fill(m);
  while (!client.IsLoggedIn()) std::this_thread::yield();
  std::unique_ptr<ZORMessage>(theApp.GetNextMessage());

  Drain bare("");
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(bare.port()));
  const int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    state.SkipWithError("no bare connection");
    return;
  }
  const std::string bytes = [&] {
    ZORMessage copy = m;
    return EncodeForServer(copy, "jsmith", "ORDS1", 4711);
  }();
  Beside(
      state, [&] { benchmark::DoNotOptimize(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL)); },
      [&] {
        m.SetMessageField(1007, 10056);
        m.SetMessageField(1012, "1;2;330045;7");
        benchmark::DoNotOptimize(client.SendMessage(m));
      });
  ::close(fd);
}

}  // namespace

BENCHMARK(BM_OrderDecorateAndEncode)->UseManualTime();
BENCHMARK(BM_OrderSendToSocket)->UseManualTime();
