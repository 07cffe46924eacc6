#include "endpoint.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <thread>

#include "zddll.h"

namespace zoripc {
namespace {

constexpr size_t kReadChunk = ZORIPC_READ_SIZE;

struct Table {
  std::mutex lock;
  std::map<uint32_t, std::shared_ptr<Endpoint>> endpoints;
  uint32_t next = 1;  // handles are never reused
  // Endpoints that may still call through each callback record.
  std::map<const IPCCallbacks*, int> users;
};

Table& Endpoints() {
  static auto* table = new Table;
  return *table;
}

void Remove(uint32_t handle) {
  std::shared_ptr<Endpoint> dropped;  // released outside the lock
  Table& t = Endpoints();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.endpoints.find(handle);
  if (it == t.endpoints.end()) return;
  dropped = std::move(it->second);
  t.endpoints.erase(it);
}

}  // namespace

std::shared_ptr<Endpoint> FindEndpoint(uint32_t handle) {
  Table& t = Endpoints();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.endpoints.find(handle);
  return it == t.endpoints.end() ? nullptr : it->second;
}

bool CallbacksInUse(const IPCCallbacks* callbacks) {
  Table& t = Endpoints();
  std::lock_guard<std::mutex> guard(t.lock);
  return t.users.count(callbacks) != 0;
}

Endpoint::Endpoint(Kind kind, int fd, IPCCallbacks* callbacks)
    : kind(kind), m_callbacks(callbacks), m_fd(fd), m_wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  Table& t = Endpoints();
  std::lock_guard<std::mutex> guard(t.lock);
  ++t.users[m_callbacks];
}

// The last reference goes once the endpoint's thread has left its last
// callback: only then is the record free.
Endpoint::~Endpoint() {
  if (m_fd >= 0) ::close(m_fd);
  if (m_wakeFd >= 0) ::close(m_wakeFd);
  Table& t = Endpoints();
  std::lock_guard<std::mutex> guard(t.lock);
  if (--t.users[m_callbacks] == 0) t.users.erase(m_callbacks);
}

uint32_t Endpoint::Start(bool accepted, std::string address, int port) {
  if (m_wakeFd < 0) return 0;
  m_peer = address.empty() ? std::string() : address + ":" + std::to_string(port);
  {
    Table& t = Endpoints();
    std::lock_guard<std::mutex> guard(t.lock);
    m_handle = t.next++;
    if (t.next == 0) t.next = 1;
    t.endpoints.emplace(m_handle, shared_from_this());
  }
  try {
    auto self = shared_from_this();
    std::thread([self, accepted, address = std::move(address), port] {
      switch (self->kind) {
        case Kind::kListener: self->RunListener(); break;
        case Kind::kMulticast: self->RunMulticast(); break;
        default: self->RunStream(accepted, address, port); break;
      }
    }).detach();
  } catch (const std::system_error&) {
    zd_sev_msg(ZD_CRITICAL, "ZORIPC: no thread for handle %u", m_handle);
    Remove(m_handle);
    return 0;
  }
  return m_handle;
}

void Endpoint::RequestClose() {
  m_closing = true;
  std::lock_guard<std::mutex> guard(m_lock);
  // A reading stream's thread blocks in recv, which the end of reading wakes
  // (nothing goes to the peer); a paused stream and the others wait in poll
  // on the wake descriptor.
  if ((kind == Kind::kStream || kind == Kind::kFixStream) && m_fd >= 0) ::shutdown(m_fd, SHUT_RD);
  Wake();
}

// Under m_lock.
void Endpoint::Wake() {
  if (m_wakeFd < 0) return;
  const uint64_t one = 1;
  ssize_t written = ::write(m_wakeFd, &one, sizeof one);
  (void)written;  // a full counter already wakes the thread
}

bool Endpoint::SetPaused(bool paused) {
  if ((kind != Kind::kStream && kind != Kind::kFixStream) || m_closing) return false;
  m_paused = paused;
  if (!paused) {
    std::lock_guard<std::mutex> guard(m_lock);
    Wake();
  }
  return true;
}

bool Endpoint::SetReceiveBuffer(int bytes) {
  if ((kind != Kind::kStream && kind != Kind::kFixStream) || bytes <= 0) return false;
  std::lock_guard<std::mutex> guard(m_lock);
  return !m_closed && ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) == 0;
}

bool Endpoint::WaitWhilePaused() {
  while (m_paused && !m_closing) {
    // Only the wake descriptor: the socket's own readiness (data, or the
    // peer's end behind it) waits for the reading to go on.
    pollfd wake{m_wakeFd, POLLIN, 0};
    if (::poll(&wake, 1, -1) < 0 && errno != EINTR) return false;
    uint64_t count;
    ssize_t taken = ::read(m_wakeFd, &count, sizeof count);
    (void)taken;  // nothing to take: woken by a signal
  }
  return !m_closing;
}

void Endpoint::WaitClosed() {
  std::unique_lock<std::mutex> lock(m_lock);
  m_closedWake.wait(lock, [this] { return m_closed; });
}

bool Endpoint::PeerAddress(sockaddr_storage& out) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_fd < 0) return false;
  socklen_t size = sizeof out;
  return ::getpeername(m_fd, reinterpret_cast<sockaddr*>(&out), &size) == 0;
}

bool Endpoint::Send(const char* bytes, size_t length) {
  if (kind == Kind::kListener || kind == Kind::kMulticast || m_closing) return false;
  std::lock_guard<std::mutex> sending(m_sendLock);
  int fd;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_closed) return false;
    fd = m_fd;
  }
  // The descriptor stays open while m_sendLock is held: Finish takes it
  // before closing.
  size_t sent = 0;
  while (sent < length) {
    const ssize_t n = ::send(fd, bytes + sent, length - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      zd_sev_msg(ZD_WARNING, "ZORIPC: send failed on connection %u (errno %d), closing it", m_handle, errno);
      RequestClose();
      return false;
    }
    sent += static_cast<size_t>(n);
  }
  return true;
}

bool Endpoint::WaitReadable() {
  for (;;) {
    if (m_closing) return false;
    pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
    const int r = ::poll(fds, 2, -1);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 || (fds[1].revents & POLLIN) || m_closing) return false;
    if (fds[0].revents) return true;
  }
}

Endpoint::Delivered Endpoint::Deliver(MessageFramer& framer) {
  for (;;) {
    if (m_closing) return Delivered::kStop;
    // Before the next message is cut: a pause asked by the last callback
    // keeps it buffered.
    if (m_paused) return Delivered::kPaused;
    switch (framer.Next()) {
      case FrameStatus::kMessage:
        if (m_callbacks && m_callbacks->data)
          m_callbacks->data(m_handle, framer.Message(), static_cast<int>(framer.Length()));
        break;
      case FrameStatus::kNeedMore: return Delivered::kNeedMore;
      case FrameStatus::kBadChecksum:
        zd_sev_msg(ZD_WARNING, "ZORIPC: dropped a FIX message with a wrong checksum on connection %u %s", m_handle,
                   m_peer.c_str());
        break;
      case FrameStatus::kTooLarge:
        zd_sev_msg(ZD_WARNING, "ZORIPC: message longer than %u bytes on connection %u %s, closing it", MaxMessage(),
                   m_handle, m_peer.c_str());
        return Delivered::kStop;
      case FrameStatus::kBadFrame:
        zd_sev_msg(ZD_WARNING, "ZORIPC: bytes that are no FIX message on connection %u %s, closing it", m_handle,
                   m_peer.c_str());
        return Delivered::kStop;
    }
  }
}

void Endpoint::RunStream(bool accepted, const std::string& address, int port) {
  if (accepted && m_callbacks && m_callbacks->connection) m_callbacks->connection(m_handle, address.c_str(), port);
  MessageFramer framer(kind == Kind::kFixStream ? MessageFramer::Kind::kFix : MessageFramer::Kind::kNative,
                       MaxMessage());
  // A blocking recv without a poll before it: one system call per read on
  // the path every message takes. Whole messages left by a pause go out
  // before the next read.
  while (!m_closing) {
    if (m_paused && !WaitWhilePaused()) break;
    const Delivered delivered = Deliver(framer);
    if (delivered == Delivered::kStop) break;
    if (delivered == Delivered::kPaused) continue;
    const ssize_t n = ::recv(m_fd, framer.WritePtr(kReadChunk), kReadChunk, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    framer.Commit(static_cast<size_t>(n));
  }
  Finish(true);
}

void Endpoint::RunMulticast() {
  MessageFramer framer(MessageFramer::Kind::kDatagram, MaxMessage());
  while (WaitReadable()) {
    const ssize_t n = ::recv(m_fd, framer.WritePtr(kReadChunk), kReadChunk, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n < 0) break;
    framer.Commit(static_cast<size_t>(n));
    framer.EndOfDatagram();
    if (Deliver(framer) == Delivered::kStop) break;
  }
  Finish(true);
}

void Endpoint::RunListener() {
  while (WaitReadable()) {
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    const int fd = ::accept4(m_fd, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == ECONNABORTED) continue;
      zd_sev_msg(ZD_WARNING, "ZORIPC: accept failed on listener %u (errno %d)", m_handle, errno);
      // Out of descriptors: let the wake descriptor alone end the pause.
      pollfd wake{m_wakeFd, POLLIN, 0};
      ::poll(&wake, 1, 100);
      continue;
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    char text[INET_ADDRSTRLEN] = "";
    ::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
    auto client = std::make_shared<Endpoint>(Kind::kStream, fd, m_callbacks);
    client->Start(true, text, ntohs(peer.sin_port));
  }
  Finish(false);
}

void Endpoint::Finish(bool reportDisconnect) {
  Remove(m_handle);
  {
    std::lock_guard<std::mutex> sending(m_sendLock);
    std::lock_guard<std::mutex> guard(m_lock);
    if (AbortiveClose() && kind != Kind::kListener) {
      const linger reset{1, 0};
      ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    }
    ::close(m_fd);
    ::close(m_wakeFd);
    m_fd = m_wakeFd = -1;
    m_closed = true;
    m_closedWake.notify_all();
  }
  if (reportDisconnect && m_callbacks && m_callbacks->disconnect) m_callbacks->disconnect(m_handle);
}

}  // namespace zoripc
