#include "win/viewer_channel.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "win/runtime_dir.h"

namespace {

constexpr char kText = 'T';  // the viewer message (the posted atom)
constexpr char kQuit = 'Q';  // WM_QUIT

// The socket address for a window class; false for a class name that is not
// a plain file name or a path too long for a socket.
bool AddressOf(const char* windowClass, sockaddr_un* addr, std::string* path) {
  if (windowClass == nullptr || *windowClass == '\0') return false;
  for (const char* p = windowClass; *p; ++p) {
    const char c = *p;
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) {
      return false;
    }
  }
  const std::string dir = ZorRuntimeDir();
  if (dir.empty()) return false;
  *path = dir + "/" + windowClass;
  if (path->size() >= sizeof addr->sun_path) return false;
  std::memset(addr, 0, sizeof *addr);
  addr->sun_family = AF_UNIX;
  std::memcpy(addr->sun_path, path->c_str(), path->size() + 1);
  return true;
}

class Socket {
 public:
  Socket() : fd_(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

bool Connects(const sockaddr_un& addr) {
  Socket s;
  return s.fd() >= 0 && ::connect(s.fd(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
}

bool Send(const char* windowClass, char kind, const char* text, size_t length) {
  sockaddr_un addr;
  std::string path;
  if (!AddressOf(windowClass, &addr, &path)) return false;
  std::string datagram(1, kind);
  if (text) datagram.append(text, length);
  Socket s;
  if (s.fd() < 0) return false;
  ssize_t n;
  do {
    n = ::sendto(s.fd(), datagram.data(), datagram.size(), MSG_NOSIGNAL | MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&addr),
                 sizeof addr);
  } while (n < 0 && errno == EINTR);
  return n == static_cast<ssize_t>(datagram.size());
}

}  // namespace

bool ZorFindViewerWindow(const char* windowClass) {
  sockaddr_un addr;
  std::string path;
  return AddressOf(windowClass, &addr, &path) && Connects(addr);
}

bool ZorPostViewerText(const char* windowClass, const char* text, size_t length) {
  return text != nullptr && Send(windowClass, kText, text, length);
}

bool ZorPostViewerQuit(const char* windowClass) { return Send(windowClass, kQuit, nullptr, 0); }

ZorViewerWindow::~ZorViewerWindow() {
  if (fd_ < 0) return;
  // Remove the socket only while it is still ours.
  struct stat st;
  if (::lstat(path_.c_str(), &st) == 0 && st.st_ino == inode_) ::unlink(path_.c_str());
  ::close(fd_);
}

bool ZorViewerWindow::Create(const char* windowClass) {
  if (fd_ >= 0) return false;
  sockaddr_un addr;
  if (!AddressOf(windowClass, &addr, &path_)) return false;
  if (Connects(addr)) return false;  // another viewer is listening
  struct stat st;
  if (::lstat(path_.c_str(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode)) return false;
    ::unlink(path_.c_str());  // left behind by a viewer that ended without cleaning up
  }
  Socket s;
  if (s.fd() < 0 || ::bind(s.fd(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) return false;
  const int on = 1;
  if (::chmod(path_.c_str(), 0600) != 0 || ::setsockopt(s.fd(), SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0 ||
      ::lstat(path_.c_str(), &st) != 0) {
    ::unlink(path_.c_str());
    return false;
  }
  inode_ = st.st_ino;
  fd_ = s.release();
  return true;
}

ZorViewerWindow::Event ZorViewerWindow::Receive(std::string* text, int timeoutMs) {
  if (fd_ < 0) return Event::Error;
  pollfd p{fd_, POLLIN, 0};
  const int ready = ::poll(&p, 1, timeoutMs);
  if (ready < 0) return errno == EINTR ? Event::Timeout : Event::Error;
  if (ready == 0) {
    struct stat st;
    const bool ours = ::lstat(path_.c_str(), &st) == 0 && st.st_ino == inode_;
    return ours ? Event::Timeout : Event::Gone;
  }
  char buf[65536];
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
  iovec iov{buf, sizeof buf};
  msghdr msg{};
  msg.msg_iov = &iov;
  msg.msg_iovlen = 1;
  msg.msg_control = control;
  msg.msg_controllen = sizeof control;
  const ssize_t n = ::recvmsg(fd_, &msg, MSG_DONTWAIT);
  if (n < 0) return errno == EAGAIN || errno == EINTR ? Event::Timeout : Event::Error;
  // Only this user's processes may talk to the viewer.
  bool fromUser = false;
  for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
    if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_CREDENTIALS) {
      ucred cred;
      std::memcpy(&cred, CMSG_DATA(c), sizeof cred);
      fromUser = cred.uid == ::geteuid();
    }
  }
  if (!fromUser || n == 0) return Event::Timeout;
  if (buf[0] == kQuit) return Event::Quit;
  if (buf[0] != kText) return Event::Timeout;
  text->assign(buf + 1, static_cast<size_t>(n - 1));
  return Event::Text;
}
