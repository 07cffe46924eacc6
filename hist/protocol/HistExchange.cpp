#include "HistExchange.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <new>

#include "socket_errors.h"
#include "win/threadpool_timer.h"

namespace {

using zorquotes::WsaErrorFromErrno;

constexpr int32_t kWsaEInval = 10022;
constexpr int32_t kWsaHostNotFound = 11001;
constexpr int32_t kErrorNotEnoughMemory = 8;

enum class Wait { Ready, TimedOut, Cancelled, Failed };

// The receive time-out: a one-shot timer on the timer clock that makes an
// event descriptor readable.
class ReceiveTimer {
 public:
  explicit ReceiveTimer(int fd) : m_fd(fd) {}
  ~ReceiveTimer() { Disarm(); }
  bool Arm() {
    return CreateTimerQueueTimer(&m_timer, nullptr, &ReceiveTimer::Fire, this, kHistReceiveTimeoutMs, 0,
                                 WT_EXECUTEONLYONCE) != FALSE;
  }
  void Disarm() {
    if (m_timer == nullptr) return;
    DeleteTimerQueueTimer(nullptr, m_timer, INVALID_HANDLE_VALUE);  // waits for a firing in progress
    m_timer = nullptr;
    uint64_t count;
    (void)!::read(m_fd, &count, sizeof count);
  }

 private:
  static void Fire(void* self, BOOLEAN) {
    const uint64_t one = 1;
    (void)!::write(static_cast<ReceiveTimer*>(self)->m_fd, &one, sizeof one);
  }
  int m_fd;
  HANDLE m_timer = nullptr;
};

class Exchange {
 public:
  Exchange(const HistCancel* cancel, HistExchangeResult& result) : m_cancel(cancel), m_result(result) {}
  ~Exchange() {
    if (m_fd >= 0) {
      // A reset, not a close that lingers.
      linger lg{1, 0};
      ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
      ::shutdown(m_fd, SHUT_RDWR);
      ::close(m_fd);
    }
    if (m_timerFd >= 0) ::close(m_timerFd);
  }

  bool Connect(const std::string& host, int32_t port);
  bool Send(std::string_view bytes);
  bool ReadReply();

 private:
  bool Fail(enumHistErrorType error, int32_t lastError) {
    m_result.error = error;
    m_result.lastError = lastError;
    return false;
  }
  // Waits until the socket is ready for `events` (or the time-out, when timed).
  Wait WaitFor(short events, bool timed);
  // One receive into `to`; its count, or -1 after recording the failure.
  ssize_t Receive(uint8_t* to, size_t size);

  const HistCancel* m_cancel;
  HistExchangeResult& m_result;
  int m_fd = -1;
  int m_timerFd = -1;
};

Wait Exchange::WaitFor(short events, bool timed) {
  ReceiveTimer timer(m_timerFd);
  if (timed && !timer.Arm()) return Wait::Failed;
  pollfd fds[3] = {{m_fd, events, 0}, {m_timerFd, POLLIN, 0}, {m_cancel ? m_cancel->Fd() : -1, POLLIN, 0}};
  for (;;) {
    const int n = ::poll(fds, 3, -1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Wait::Failed;
    if (fds[2].revents != 0) return Wait::Cancelled;
    if (fds[0].revents != 0) return Wait::Ready;
    if (fds[1].revents != 0) return Wait::TimedOut;
  }
}

bool Exchange::Connect(const std::string& host, int32_t port) {
  m_timerFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (m_timerFd < 0) return Fail(errClientSideConnect, WsaErrorFromErrno(errno));
  if (port <= 0 || port > 65535 || host.empty()) return Fail(errClientSideConnect, kWsaEInval);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  char service[8];
  *std::to_chars(service, service + sizeof service - 1, port).ptr = '\0';
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), service, &hints, &found) != 0 || found == nullptr)
    return Fail(errClientSideConnect, kWsaHostNotFound);
  int32_t error = kWsaHostNotFound;
  for (addrinfo* a = found; a != nullptr && m_fd < 0; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      error = WsaErrorFromErrno(errno);
      continue;
    }
    m_fd = fd;
    int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
    if (rc != 0 && errno == EINPROGRESS) {
      const Wait w = WaitFor(POLLOUT, false);
      if (w == Wait::Cancelled) {
        ::freeaddrinfo(found);
        m_result.cancelled = true;
        return Fail(errClientSideConnect, 0);
      }
      int soError = 0;
      socklen_t len = sizeof soError;
      ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len);
      rc = soError == 0 && w == Wait::Ready ? 0 : -1;
      errno = soError != 0 ? soError : errno;
    }
    if (rc != 0) {
      error = WsaErrorFromErrno(errno);
      ::close(fd);
      m_fd = -1;
    }
  }
  ::freeaddrinfo(found);
  return m_fd >= 0 || Fail(errClientSideConnect, error);
}

bool Exchange::Send(std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      const Wait w = WaitFor(POLLOUT, false);
      if (w == Wait::Ready) continue;
      m_result.cancelled = w == Wait::Cancelled;
      return Fail(errClientSideSend, 0);
    }
    return Fail(errClientSideSend, WsaErrorFromErrno(errno));
  }
  return true;
}

ssize_t Exchange::Receive(uint8_t* to, size_t size) {
  for (;;) {
    switch (WaitFor(POLLIN, true)) {
      case Wait::Ready:
        break;
      case Wait::TimedOut:
        Fail(errClientSideRecv, zorquotes::kWsaETimedOut);
        return -1;
      case Wait::Cancelled:
        m_result.cancelled = true;
        Fail(errClientSideRecv, 0);
        return -1;
      case Wait::Failed:
        Fail(errClientSideRecv, WsaErrorFromErrno(errno));
        return -1;
    }
    const ssize_t n = ::recv(m_fd, to, size, MSG_DONTWAIT);
    if (n > 0) return n;
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    Fail(errClientSideRecv, n == 0 ? 0 : WsaErrorFromErrno(errno));
    return -1;
  }
}

bool Exchange::ReadReply() {
  // The header lies within its first kHistMaxHeader bytes, however the
  // segments split it; bytes past it begin the payload.
  uint8_t head[kHistMaxHeader];
  size_t have = 0;
  HistHeaderScan scan = HistHeaderScan::Incomplete;
  while (scan == HistHeaderScan::Incomplete) {
    const ssize_t n = Receive(head + have, sizeof head - have);
    if (n < 0) return false;
    have += static_cast<size_t>(n);
    scan = ScanHistReplyHeader(std::string_view(reinterpret_cast<const char*>(head), have), m_result.header);
  }
  if (scan == HistHeaderScan::Rejected) return Fail(errClientSideRecv, 0);
  m_result.headerRead = true;

  const size_t length = m_result.header.payloadLength;
  if (length == 0) return true;
  try {
    m_result.payload.resize(length);
  } catch (const std::bad_alloc&) {
    return Fail(errClientSideMemoryAlloc, kErrorNotEnoughMemory);
  }
  size_t got = std::min(have - m_result.header.length, length);
  std::memcpy(m_result.payload.data(), head + m_result.header.length, got);
  while (got < length) {
    const ssize_t n = Receive(m_result.payload.data() + got, length - got);
    if (n < 0) {
      m_result.payload.clear();
      return false;
    }
    got += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

HistCancel::HistCancel() : m_fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
HistCancel::~HistCancel() {
  if (m_fd >= 0) ::close(m_fd);
}
void HistCancel::Cancel() {
  const uint64_t one = 1;
  (void)!::write(m_fd, &one, sizeof one);
}

HistExchangeResult RunHistExchange(const std::string& host, int32_t port, std::string_view request,
                                   const HistCancel* cancel) {
  HistExchangeResult result;
  Exchange exchange(cancel, result);
  if (exchange.Connect(host, port) && exchange.Send(request)) exchange.ReadReply();
  return result;
}
