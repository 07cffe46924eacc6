/*
 * Runs the feed's socket on a thread of its own. Start hands that thread a Shared block and the
 * address; Run parses it, lets Open resolve and connect, then loops in poll over the socket and an
 * eventfd. Send and RequestStop change the block under its lock and write to the eventfd, so the
 * loop wakes and looks at the queue and the stop flag again. Received bytes go through
 * FeedLineReader and FeedLine::Parse to the listener. Run signals an event as its last step, and a
 * Stop from another thread waits for it before joining.
 */
#include "feed_connection.h"

#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <mutex>

#include "com/objbase.h"
#include "socket_errors.h"
#include "win/handle.h"
#include "win/sync.h"
#include "win/thread.h"

namespace zorquotes {

// What the connection thread shares with its owner; the thread keeps it
// alive, so an owner that goes inside a callback leaves nothing dangling.
struct FeedConnection::Shared {
  // The eventfd is non-blocking, so neither a wake-up nor the read in Run can hang. The event is
  // manual-reset and stays set once the thread is done, however late Stop looks.
  explicit Shared(Listener* l)
      : listener(l), wakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), finished(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}
  ~Shared() {
    if (wakeFd >= 0) close(wakeFd);
    if (finished) CloseHandle(finished);
  }

  void Wake() {
    uint64_t one = 1;
    if (wakeFd >= 0) (void)!write(wakeFd, &one, sizeof one);
  }
  bool Stopped() {
    std::lock_guard<std::mutex> guard(lock);
    return stop;
  }

  Listener* const listener;
  const int wakeFd;
  const HANDLE finished;
  std::mutex lock;  // stop and outbound
  // Goes to true once and stays so; Start makes a new Shared for a new connection.
  bool stop = false;
  std::deque<std::string> outbound;
};

namespace {

// Non-blocking connect that a Stop can cut short: 0, a Winsock number, or
// -1 when stopped.
int32_t ConnectOne(int fd, int wakeFd, const addrinfo* ai) {
  if (connect(fd, ai->ai_addr, ai->ai_addrlen) == 0) return 0;
  if (errno != EINPROGRESS) return WsaErrorFromErrno(errno);
  pollfd fds[2] = {{fd, POLLOUT, 0}, {wakeFd, POLLIN, 0}};
  for (;;) {
    int n = poll(fds, 2, -1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return WsaErrorFromErrno(errno);
    if (fds[1].revents) return -1;
    int error = 0;
    socklen_t len = sizeof error;
    // The socket turning writable only tells that the attempt has ended; SO_ERROR says how, 0 for
    // success.
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0) error = errno;
    return WsaErrorFromErrno(error);
  }
}

// The connected socket, or -1 with *error set (-1 there when stopped).
int Open(const FeedAddress& address, int wakeFd, int32_t* error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  std::string port = std::to_string(address.port);
  if (getaddrinfo(address.host.c_str(), port.c_str(), &hints, &list) != 0 || !list) {
    *error = kWsaHostNotFound;
    return -1;
  }
  *error = kWsaEConnRefused;
  int fd = -1;
  // Tries the resolved addresses, IPv4 or IPv6, in the resolver's order; after a failure the error
  // of the latest attempt stands.
  for (const addrinfo* ai = list; ai; ai = ai->ai_next) {
    fd = socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
    if (fd < 0) {
      *error = WsaErrorFromErrno(errno);
      continue;
    }
    int32_t result = ConnectOne(fd, wakeFd, ai);
    if (result == 0) break;
    close(fd);
    fd = -1;
    *error = result;
    if (result < 0) break;
  }
  freeaddrinfo(list);
  return fd;
}

}  // namespace

FeedConnection::~FeedConnection() { Stop(); }

struct FeedConnection::ThreadStart {
  std::shared_ptr<Shared> shared;
  std::string address;
};

void FeedConnection::Start(const std::string& address) {
  Stop();
  m_shared = std::make_shared<Shared>(m_listener);
  auto* start = new ThreadStart{m_shared, address};  // the thread's from now on
  DWORD id = 0;
  m_thread = CreateThread(nullptr, 0, RunThread, start, 0, &id);
  if (!m_thread) {
    // No connection is made, and no callback comes.
    delete start;
    m_shared.reset();
    return;
  }
  m_threadId = id;
}

DWORD FeedConnection::RunThread(void* p) {
  std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(p));
  Run(std::move(start->shared), std::move(start->address));
  return 0;
}

bool FeedConnection::OnConnectionThread() const { return m_threadId.load() == GetCurrentThreadId(); }

void FeedConnection::Send(std::string line) {
  std::shared_ptr<Shared> shared = m_shared;
  if (!shared) return;
  {
    std::lock_guard<std::mutex> guard(shared->lock);
    if (shared->stop) return;
    shared->outbound.push_back(std::move(line));
  }
  shared->Wake();
}

void FeedConnection::RequestStop() {
  std::shared_ptr<Shared> shared = m_shared;
  if (!shared) return;
  {
    std::lock_guard<std::mutex> guard(shared->lock);
    shared->stop = true;
    shared->outbound.clear();
  }
  shared->Wake();
}

void FeedConnection::Stop() {
  if (!m_shared) return;
  RequestStop();
  if (!OnConnectionThread()) {
    // The thread may be calling into this thread's apartment: keep it pumping.
    DWORD index = 0;
    if (m_shared->finished) CoWaitForMultipleHandles(0, INFINITE, 1, &m_shared->finished, &index);
    // The event is set while the thread still has code to leave, so the handle is waited for too;
    // without an event this is the only wait.
    WaitForSingleObject(m_thread, INFINITE);
  }
  CloseHandle(m_thread);
  m_thread = nullptr;
  m_threadId = 0;
  m_shared.reset();
}

void FeedConnection::Run(std::shared_ptr<Shared> shared, std::string text) {
  Shared& s = *shared;
  int32_t error = kWsaEConnAborted;
  std::optional<FeedAddress> address = FeedAddress::Parse(text);
  int fd = -1;
  if (!address)
    error = kWsaEInval;
  else if (s.wakeFd >= 0)
    fd = Open(*address, s.wakeFd, &error);
  if (fd < 0) {
    if (error >= 0 && !s.Stopped()) s.listener->OnFeedConnectFailed(error);
    SetEvent(s.finished);
    return;
  }
  bool open = !s.Stopped();
  if (open) s.listener->OnFeedConnected();

  FeedLineReader input;
  std::string writing;    // the line being written
  size_t written = 0;
  char buf[16384];
  // Clears open after the callback, which ends both loops, so a connection reports its end once at
  // most.
  auto closed = [&](int32_t e) {
    if (!s.Stopped()) s.listener->OnFeedClosed(e);
    open = false;
  };
  while (open && !s.Stopped()) {
    // The next line is taken only when the last one is fully out, so lines do not mix after a
    // partial send.
    if (writing.empty()) {
      std::lock_guard<std::mutex> guard(s.lock);
      if (!s.outbound.empty()) {
        writing = std::move(s.outbound.front());
        s.outbound.pop_front();
        written = 0;
      }
    }
    // An idle socket is mostly writable: asking for POLLOUT with nothing to write would make poll
    // return at once and the loop spin.
    pollfd fds[2] = {{fd, static_cast<short>(POLLIN | (writing.empty() ? 0 : POLLOUT)), 0}, {s.wakeFd, POLLIN, 0}};
    int n = poll(fds, 2, -1);
    if (n < 0) {
      if (errno == EINTR) continue;
      closed(WsaErrorFromErrno(errno));
      break;
    }
    if (fds[1].revents & POLLIN) {
      // Empties the counter; left set, it would make the following polls return at once.
      uint64_t count;
      (void)!read(s.wakeFd, &count, sizeof count);
    }
    if (fds[0].revents & POLLOUT) {
      // Without MSG_NOSIGNAL a write to a connection the peer has closed would raise SIGPIPE,
      // which by default ends the process; here it comes back as an error.
      ssize_t w = send(fd, writing.data() + written, writing.size() - written, MSG_NOSIGNAL);
      if (w < 0 && errno != EAGAIN && errno != EINTR) {
        closed(WsaErrorFromErrno(errno));
        break;
      }
      if (w > 0 && (written += static_cast<size_t>(w)) == writing.size()) writing.clear();
    }
    // A hang-up or socket error goes through recv too, which gives remaining bytes, 0 for the end,
    // or the errno to report.
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      ssize_t r = recv(fd, buf, sizeof buf, 0);
      if (r == 0) {
        closed(0);
        break;
      }
      if (r < 0) {
        if (errno == EAGAIN || errno == EINTR) continue;
        closed(WsaErrorFromErrno(errno));
        break;
      }
      input.Append(buf, static_cast<size_t>(r));
      std::string_view text;
      // One recv may hold several lines or part of one; a part stays in input for the next. The
      // test of open matters after kTooLong, which Next would return again without end.
      for (FeedLineReader::Status status; open && (status = input.Next(text)) != FeedLineReader::Status::kNeedMore;) {
        if (status == FeedLineReader::Status::kTooLong) {
          closed(kWsaEMsgSize);
        } else if (s.Stopped()) {
          open = false;
        } else if (auto line = FeedLine::Parse(text)) {
          s.listener->OnFeedLine(*line);
        }
      }
      if (!open) break;
    }
  }
  close(fd);
  SetEvent(s.finished);
}

}  // namespace zorquotes
