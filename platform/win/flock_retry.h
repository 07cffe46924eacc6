// Internal to zorwin: flock(2) retried while a signal interrupts it, for the
// lock files and shared blocks that several processes open. Any thread.
#pragma once
#include <cerrno>
#include <sys/file.h>

namespace zorwin {

inline int Flock(int fd, int operation) {
  int r;
  do {
    r = ::flock(fd, operation);
  } while (r < 0 && errno == EINTR);
  return r;
}

}  // namespace zorwin
