/*
 * Runs a loopback TCP server on one I/O thread, which polls a wake descriptor, the listener and
 * the connections. That thread accepts, reads, cuts the input into lines, runs the callbacks and
 * closes connections. Other threads leave requests in flags or in a new listener descriptor and
 * wake it. Sending happens on the calling thread under a mutex of the connection. start() must
 * precede the listener calls, and after stop() the server can be started again on the same port.
 */
#include "testservers/line_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

namespace testservers {

// Held by shared_ptr, so a sender can still use an entry that has just left conns_; an fd of -1
// tells it that the socket is gone.
struct LineServer::Conn {
  ConnId id = 0;
  int fd = -1;
  std::string peer;
  std::mutex writeMutex;  // guards fd against a close while another thread writes
  std::string input;      // I/O thread only
  std::atomic<int> closeRequest{0};  // 0 none, 1 graceful, 2 abortive
  std::atomic<int64_t> sendTimeoutMs{5000};
};

namespace {

// A send waits on a peer that reads nothing in slices of this, so that a
// stop or a close of the connection ends the wait soon.
constexpr int kSendSliceMs = 100;

sockaddr_in loopbackAddress(const std::string& address, uint16_t port) {
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  if (inet_pton(AF_INET, address.c_str(), &sa.sin_addr) != 1 || (ntohl(sa.sin_addr.s_addr) >> 24) != 127)
    throw std::runtime_error("test servers listen on loopback addresses only, not '" + address + "'");
  return sa;
}

std::string peerText(const sockaddr_in& sa) {
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &sa.sin_addr, text, sizeof text);
  return std::string(text) + ":" + std::to_string(ntohs(sa.sin_port));
}

}  // namespace

LineServer::LineServer(std::string name, ListenOptions listen, size_t maxLine, EventSink events)
    : name_(std::move(name)), listen_(std::move(listen)), maxLine_(maxLine), events_(std::move(events)) {}

// A derived class whose callbacks use its own members has to call stop() in its own destructor,
// since those members are gone by now.
LineServer::~LineServer() { stop(); }

int LineServer::bindListener() {
  sockaddr_in sa = loopbackAddress(listen_.address, listen_.port);
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error(name_ + ": socket: " + std::strerror(errno));
  // Lets a restart bind the port while old connections still linger in TIME_WAIT.
  int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(fd, 16) != 0) {
    std::string err = std::strerror(errno);
    ::close(fd);
    throw std::runtime_error(name_ + ": cannot listen on " + listen_.address + ":" + std::to_string(listen_.port) +
                             ": " + err);
  }
  // With port 0 the kernel picks the port, so the real one is read back.
  socklen_t len = sizeof sa;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
  port_ = ntohs(sa.sin_port);
  listen_.port = port_;  // a restart comes back on the same port
  return fd;
}

void LineServer::start() {
  if (io_.joinable()) throw std::runtime_error(name_ + " already started");
  int fd = bindListener();
  wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wakeFd_ < 0) {
    ::close(fd);
    throw std::runtime_error(name_ + ": eventfd: " + std::strerror(errno));
  }
  // Set before the thread starts, which reads both without a lock.
  listenFd_ = fd;
  stopping_ = false;
  io_ = std::thread([this] { run(); });
  report("Listening", "address=" + endpoint());
}

void LineServer::stop() {
  // Makes a second call harmless. The call must come from outside the I/O thread, which cannot
  // join itself.
  if (!io_.joinable()) return;
  stopping_ = true;
  wake();
  io_.join();
  if (listenFd_ >= 0) ::close(listenFd_);
  ::close(wakeFd_);
  listenFd_ = wakeFd_ = -1;
  {
    std::lock_guard lock(listenMutex_);
    // A listener from listenAgain() that the I/O thread never picked up.
    if (newListenFd_ >= 0) ::close(newListenFd_);
    newListenFd_ = -1;
    closeListener_ = false;
  }
  report("Stopped");
}

void LineServer::stopListening() {
  if (!io_.joinable()) return;
  // Inside a callback the thread would wait for itself, so it closes its listener directly.
  if (std::this_thread::get_id() == io_.get_id()) {
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
  } else {
    std::unique_lock lock(listenMutex_);
    // The wait below gives up the lock, so applyListenRequests() can clear the flag and notify.
    closeListener_ = true;
    wake();
    // The I/O thread takes it at its next step, after at most one callback.
    if (!listenChanged_.wait_for(lock, kDefaultWait, [this] { return !closeListener_; }))
      throw std::runtime_error(name_ + ": the I/O thread did not close the listener");
  }
  report("ListeningStopped", "address=" + endpoint());
}

void LineServer::listenAgain() {
  if (!io_.joinable()) throw std::runtime_error(name_ + " is not started");
  // Bound on the caller's thread, so a failure is thrown to the caller and not lost in the I/O
  // thread.
  int fd = bindListener();
  {
    std::lock_guard lock(listenMutex_);
    if (newListenFd_ >= 0) ::close(newListenFd_);
    newListenFd_ = fd;
  }
  wake();
  report("Listening", "address=" + endpoint());
}

void LineServer::applyListenRequests() {
  std::lock_guard lock(listenMutex_);
  if (closeListener_ || newListenFd_ >= 0) {
    if (listenFd_ >= 0) ::close(listenFd_);
    // If only a close was asked for, this leaves -1, an entry that poll skips.
    listenFd_ = std::exchange(newListenFd_, -1);
    closeListener_ = false;
    listenChanged_.notify_all();
  }
}

void LineServer::wake() {
  // The eventfd adds up its writes, so several wakes before the next read become one.
  uint64_t one = 1;
  [[maybe_unused]] ssize_t n = ::write(wakeFd_, &one, sizeof one);
}

void LineServer::setTickInterval(std::chrono::milliseconds interval) {
  tickMs_ = interval.count();
  // The I/O thread may be in a poll without a timeout and must work out a new one.
  if (io_.joinable()) wake();
}

bool LineServer::waitForConnections(size_t n, std::chrono::milliseconds timeout) const {
  // Counts every connection opened so far, not those open now.
  return connections_.waitFor([](const ConnectionEvent& e) { return e.opened; }, n, timeout).has_value();
}

bool LineServer::waitForClosed(size_t n, std::chrono::milliseconds timeout) const {
  return connections_.waitFor([](const ConnectionEvent& e) { return !e.opened; }, n, timeout).has_value();
}

std::vector<int32_t> LineServer::openConnections() const {
  std::lock_guard lock(connsMutex_);
  std::vector<int32_t> ids;
  for (auto& [id, c] : conns_)
    if (c->closeRequest == 0) ids.push_back(id);
  return ids;
}

LineServer::ConnId LineServer::resolve(ConnId connection) const {
  if (connection != 0) return connection;
  std::vector<int32_t> ids = openConnections();
  // Connection 0 stands for the last one listed as open; the result is 0 if there is none.
  return ids.empty() ? 0 : ids.back();
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"' || ch == '\\') out += '\\';
    // A line break becomes a space, so an event stays on one line.
    out += ch == '\n' || ch == '\r' ? ' ' : ch;
  }
  return out + "\"";
}

void LineServer::report(const std::string& event, const std::string& details) const {
  if (events_) events_(event + " server=" + name_ + (details.empty() ? "" : " " + details));
}

bool LineServer::send(ConnId id, std::string_view bytes) {
  std::shared_ptr<Conn> c;
  {
    std::lock_guard lock(connsMutex_);
    auto it = conns_.find(id);
    if (it == conns_.end()) return false;
    // From here the entry is used without connsMutex_, so a peer that does not read holds up no
    // lookups for other connections.
    c = it->second;
  }
  std::lock_guard lock(c->writeMutex);
  // Checked under writeMutex, because closeNow() closes the socket under it and the number could
  // then belong to another descriptor.
  if (c->fd < 0 || c->closeRequest != 0) return false;
  size_t done = 0;
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(c->sendTimeoutMs.load());
  while (done < bytes.size()) {
    ssize_t n = ::send(c->fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n > 0) {
      done += static_cast<size_t>(n);
      // The time limit runs from the last progress, not from the start: with 5000 ms, a peer that
      // takes some bytes every 4 seconds never reaches it.
      giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(c->sendTimeoutMs.load());
      continue;
    }
    // A slice passed with nothing taken: wait on unless the server stops,
    // the connection is to be reset, or the peer has read nothing too long.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && !stopping_ && c->closeRequest != 2 &&
        std::chrono::steady_clock::now() < giveUp)
      continue;
    int expected = 0;
    // Part of the bytes may be out already, so the connection is reset. The exchange leaves an
    // earlier close request as it was.
    c->closeRequest.compare_exchange_strong(expected, 2);
    wake();
    return false;
  }
  return true;
}

void LineServer::setSending(ConnId id, std::chrono::seconds timeout, int32_t bufferBytes) {
  std::shared_ptr<Conn> c;
  {
    std::lock_guard lock(connsMutex_);
    auto it = conns_.find(id);
    if (it == conns_.end()) return;
    c = it->second;
  }
  // Stored before taking writeMutex, so a send already under way picks it up at its next progress.
  c->sendTimeoutMs = std::chrono::duration_cast<std::chrono::milliseconds>(timeout).count();
  std::lock_guard lock(c->writeMutex);
  if (c->fd >= 0 && bufferBytes > 0) ::setsockopt(c->fd, SOL_SOCKET, SO_SNDBUF, &bufferBytes, sizeof bufferBytes);
}

void LineServer::close(ConnId id, bool abortive) {
  std::lock_guard lock(connsMutex_);
  auto it = conns_.find(id);
  if (it == conns_.end()) return;
  int expected = 0;
  // Only records the request; the I/O thread does the closing. The first request wins, so a later
  // abortive one does not replace a graceful one.
  it->second->closeRequest.compare_exchange_strong(expected, abortive ? 2 : 1);
  wake();
}

void LineServer::closeNow(const std::shared_ptr<Conn>& c) {
  {
    std::lock_guard lock(c->writeMutex);
    // An earlier call has already closed and reported this connection.
    if (c->fd < 0) return;
    if (c->closeRequest == 2) {
      // Lingering for zero seconds makes close() drop unsent data and reset the connection.
      linger lg{1, 0};
      ::setsockopt(c->fd, SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
    }
    ::close(c->fd);
    c->fd = -1;
  }
  {
    std::lock_guard lock(connsMutex_);
    conns_.erase(c->id);
  }
  report("Closed", "connection=" + std::to_string(c->id));
  onClosed(c->id);
  // Added last, so when waitForClosed() returns, onClosed() has run for that connection.
  connections_.add({c->id, false});
}

void LineServer::acceptOne() {
  sockaddr_in sa{};
  socklen_t len = sizeof sa;
  int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&sa), &len, SOCK_CLOEXEC);
  if (fd < 0) return;
  // The slice is given in microseconds, 100 * 1000, and must stay under one second to be a valid
  // timeval.
  timeval tv{0, kSendSliceMs * 1000};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  auto c = std::make_shared<Conn>();
  c->fd = fd;
  c->peer = peerText(sa);
  {
    std::lock_guard lock(connsMutex_);
    c->id = nextId_++;
    // Entered before onAccepted(), so the callback can already send on the connection or close it.
    conns_[c->id] = c;
  }
  report("Connected", "connection=" + std::to_string(c->id) + " peer=" + c->peer);
  onAccepted(c->id, c->peer);
  connections_.add({c->id, true});
}

void LineServer::readFrom(const std::shared_ptr<Conn>& c) {
  char buf[65536];
  ssize_t n = ::recv(c->fd, buf, sizeof buf, 0);
  if (n < 0 && errno == EINTR) return;
  // Zero means the peer has closed; errors end the connection in the same way.
  if (n <= 0) {
    closeNow(c);
    return;
  }
  c->input.append(buf, static_cast<size_t>(n));
  size_t start = 0;
  // Checked for each line, so once a callback closes the connection, lines already received are
  // not delivered.
  while (c->closeRequest == 0) {
    const std::string_view rest = std::string_view(c->input).substr(start);
    const auto [length, taken] = frameIn(rest);
    if (length == std::string_view::npos) break;
    onLine(c->id, rest.substr(0, length));
    start += taken;
  }
  c->input.erase(0, start);
  // Only the unfinished rest is measured, after the complete lines have been taken out.
  if (c->closeRequest == 0 && c->input.size() > maxLine_) {
    report("LineTooLong", "connection=" + std::to_string(c->id) + " limit=" + std::to_string(maxLine_));
    c->closeRequest = 2;
  }
}

std::pair<size_t, size_t> LineServer::frameIn(std::string_view input) const {
  const size_t nl = input.find('\n');
  // "ab\ncd" gives 2 and 3: the line without its newline, and the bytes to drop. Without a newline
  // the first number is npos and readFrom() ignores the second.
  return {nl, nl + 1};
}

void LineServer::run() {
  auto nextTick = std::chrono::steady_clock::now();
  bool ticking = false;
  while (!stopping_) {
    applyListenRequests();
    // Copied so that connsMutex_ is free during the callbacks, which may call send() or close().
    std::vector<std::shared_ptr<Conn>> conns;
    {
      std::lock_guard lock(connsMutex_);
      for (auto& [id, c] : conns_) conns.push_back(c);
    }
    for (auto& c : conns)
      if (c->closeRequest != 0) closeNow(c);
    // Drops those just closed, so that fds[i + 2] belongs to conns[i] below.
    std::erase_if(conns, [](const std::shared_ptr<Conn>& c) { return c->fd < 0; });

    std::vector<pollfd> fds{{wakeFd_, POLLIN, 0}, {listenFd_, POLLIN, 0}};
    for (auto& c : conns) fds.push_back({c->fd, POLLIN, 0});
    int timeout = -1;
    auto tick = std::chrono::milliseconds(tickMs_.load());
    if (tick.count() > 0) {
      auto now = std::chrono::steady_clock::now();
      // The first tick comes a full interval after ticking is turned on.
      if (!ticking) nextTick = now + tick;
      ticking = true;
      // A late tick would give a negative timeout, which poll takes as waiting forever.
      timeout = static_cast<int>(
          std::max<int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(nextTick - now).count()));
    } else {
      ticking = false;
    }
    int ready = ::poll(fds.data(), fds.size(), timeout);
    if (ready < 0 && errno != EINTR) break;
    if (stopping_) break;
    if (ready > 0) {
      if (fds[0].revents & POLLIN) {
        uint64_t v;
        // Resets the counter; otherwise every later poll would return at once.
        [[maybe_unused]] ssize_t n = ::read(wakeFd_, &v, sizeof v);
      }
      for (size_t i = 0; i < conns.size(); ++i)
        if (fds[i + 2].revents != 0 && conns[i]->closeRequest == 0) readFrom(conns[i]);
      if (listenFd_ >= 0 && (fds[1].revents & POLLIN)) acceptOne();
    }
    if (ticking && std::chrono::steady_clock::now() >= nextTick) {
      // Advancing by the interval, not from the present time, keeps the pace: missed ticks are
      // made up one per round.
      nextTick += tick;
      onTick();
    }
  }
  // Connections still open at the end go through closeNow() too, so each gets its onClosed() call.
  std::vector<std::shared_ptr<Conn>> conns;
  {
    std::lock_guard lock(connsMutex_);
    for (auto& [id, c] : conns_) conns.push_back(c);
  }
  for (auto& c : conns) closeNow(c);
}

}  // namespace testservers
