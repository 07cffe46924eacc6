// The far end of a transport test, on plain blocking sockets (not on the
// library under test). Every wait is bounded: a hang fails the test.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

constexpr int kPeerWaitMs = 10000;

class PlainSocket {
 public:
  explicit PlainSocket(int fd = -1) : m_fd(fd) {}
  PlainSocket(PlainSocket&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
  PlainSocket& operator=(PlainSocket&& other) noexcept {
    std::swap(m_fd, other.m_fd);
    return *this;
  }
  ~PlainSocket() {
    if (m_fd >= 0) ::close(m_fd);
  }
  int fd() const { return m_fd; }

  bool SendAll(const std::string& bytes) const {
    size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }
  // Reads until `count` bytes came, the peer closed, or the wait ran out.
  std::string Receive(size_t count) const {
    std::string out;
    char chunk[65536];
    while (out.size() < count) {
      if (!Readable()) break;
      const ssize_t n = ::recv(m_fd, chunk, std::min(sizeof chunk, count - out.size()), 0);
      if (n <= 0) break;
      out.append(chunk, static_cast<size_t>(n));
    }
    return out;
  }
  // 0 for an orderly end, -errno for a reset, 1 when data came instead.
  int WaitEnd() const {
    char c;
    if (!Readable()) return -ETIMEDOUT;
    const ssize_t n = ::recv(m_fd, &c, 1, 0);
    return n == 0 ? 0 : n < 0 ? -errno : 1;
  }
  int LocalPort() const {
    sockaddr_in a{};
    socklen_t size = sizeof a;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &size);
    return ntohs(a.sin_port);
  }

 private:
  bool Readable() const {
    pollfd p{m_fd, POLLIN, 0};
    return ::poll(&p, 1, kPeerWaitMs) == 1;
  }
  int m_fd;
};

// Listens on 127.0.0.1 at a port of the system's choosing.
class PlainServer {
 public:
  PlainServer() : m_listen(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listen.fd(), reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(m_listen.fd(), 8);
  }
  int port() const { return m_listen.LocalPort(); }
  PlainSocket Accept() const {
    pollfd p{m_listen.fd(), POLLIN, 0};
    if (::poll(&p, 1, kPeerWaitMs) != 1) return PlainSocket();
    return PlainSocket(::accept(m_listen.fd(), nullptr, nullptr));
  }

 private:
  PlainSocket m_listen;
};

inline PlainSocket PlainConnect(int port) {
  PlainSocket s(::socket(AF_INET, SOCK_STREAM, 0));
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(s.fd(), reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return PlainSocket();
  const int one = 1;
  ::setsockopt(s.fd(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return s;
}

// A port that was free a moment ago.
inline int FreePort() { return PlainServer().port(); }

// A port on 127.0.0.1 that refuses every connection for the object's life:
// it is bound and never listened on, so no other test's server can take it
// meanwhile (a port merely free a moment ago can be).
class RefusingPort {
 public:
  RefusingPort() : m_socket(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_socket.fd(), reinterpret_cast<sockaddr*>(&a), sizeof a);
  }
  int port() const { return m_socket.LocalPort(); }
  std::string endpoint() const { return "127.0.0.1:" + std::to_string(port()); }

 private:
  PlainSocket m_socket;
};
