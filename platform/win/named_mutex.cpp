// Mutex names seen across processes: each name is a file in the runtime
// folder on which every process that has the name open holds a shared lock.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "flock_retry.h"
#include "sync_objects.h"
#include "win/runtime_dir.h"

namespace zorwin {
namespace {

int OpenMarkFile(const std::string& path) {
  return path.empty() ? -1 : ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

}  // namespace

NameMark::~NameMark() {
  if (m_fd >= 0) ::close(m_fd);
}

NameGuard::NameGuard() : m_fd(-1) {
  const std::string dir = ZorRuntimeDir();
  if (dir.empty()) return;
  m_fd = OpenMarkFile(dir + "/mutex-names.lock");
  if (m_fd >= 0) Flock(m_fd, LOCK_EX);
}

NameGuard::~NameGuard() {
  if (m_fd >= 0) ::close(m_fd);
}

std::unique_ptr<NameMark> MarkName(const std::string& name) {
  const int fd = OpenMarkFile(ZorRuntimeFileFor("mutex", name));
  if (fd < 0) return nullptr;
  if (Flock(fd, LOCK_SH) < 0) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<NameMark>(fd);
}

bool NameMarkedElsewhere(const std::string& name) {
  const int fd = OpenMarkFile(ZorRuntimeFileFor("mutex", name));
  if (fd < 0) return false;
  const bool held = Flock(fd, LOCK_EX | LOCK_NB) < 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

}  // namespace zorwin
