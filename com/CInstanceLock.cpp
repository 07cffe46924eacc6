#include "CInstanceLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "win/runtime_dir.h"

namespace {
int OpenLockFile(const std::string& name) {
  const std::string path = ZorRuntimeFileFor("instance", name);
  return path.empty() ? -1 : ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

// The whole file, as a write lock.
struct flock WholeFile() {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  return lock;
}

int Fcntl(int fd, int command, struct flock* lock) {
  int r;
  do {
    r = ::fcntl(fd, command, lock);
  } while (r < 0 && errno == EINTR);
  return r;
}
}  // namespace

CInstanceLock::~CInstanceLock() {
  if (m_fd >= 0) ::close(m_fd);  // the lock goes with its file description
}

std::unique_ptr<CInstanceLock> CInstanceLock::Take(const std::string& name, Outcome* outcome) {
  Outcome result = Outcome::Unavailable;
  std::unique_ptr<CInstanceLock> taken;
  const int fd = OpenLockFile(name);
  if (fd >= 0) {
    // Locks of open file descriptions conflict within a process too, and are
    // not lost when another descriptor of the same file is closed.
    struct flock lock = WholeFile();
    if (Fcntl(fd, F_OFD_SETLK, &lock) == 0) {
      taken.reset(new CInstanceLock(fd));
      result = Outcome::Taken;
    } else {
      result = errno == EAGAIN || errno == EACCES ? Outcome::HeldElsewhere : Outcome::Unavailable;
      ::close(fd);
    }
  }
  if (outcome) *outcome = result;
  return taken;
}

bool CInstanceLock::IsHeld(const std::string& name) {
  const int fd = OpenLockFile(name);
  if (fd < 0) return false;
  struct flock lock = WholeFile();
  const bool held = Fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
  ::close(fd);
  return held;
}
