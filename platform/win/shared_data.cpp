#include "win/shared_data.h"

#include <fcntl.h>
#include <new>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "flock_retry.h"
#include "registry_dir.h"

static_assert(std::atomic<int32_t>::is_always_lock_free, "shared values must be lock-free");

namespace {

struct Header {
  uint32_t count;
};

constexpr size_t kValuesOffset = 16;
static_assert(sizeof(Header) <= kValuesOffset);

// "<registry folder>/<name>.shared"; empty for a bad name or no folder.
std::string BlockPath(const char* name) {
  std::string clean;
  for (const char* p = name; *p; ++p) {
    const char c = *p;
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok || clean.size() >= 64) return {};
    clean += c;
  }
  if (clean.empty()) return {};
  const std::string dir = zorwin::RegistryDir();
  if (dir.empty()) return {};
  return dir + "/" + clean + ".shared";
}

// Fills a block that no process has open: its size, count and values. The
// mapping is gone again when it returns, so `fd`'s lock goes with `fd`.
bool Fill(int fd, size_t size, const int32_t* initial, uint32_t count) {
  if (::ftruncate(fd, 0) != 0 || ::ftruncate(fd, static_cast<off_t>(size)) != 0) return false;
  void* map = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (map == MAP_FAILED) return false;
  static_cast<Header*>(map)->count = count;
  auto* values = reinterpret_cast<std::atomic<int32_t>*>(static_cast<char*>(map) + kValuesOffset);
  for (uint32_t i = 0; i < count; ++i) new (&values[i]) std::atomic<int32_t>(initial[i]);
  ::munmap(map, size);
  return true;
}

}  // namespace

struct ZorSharedData {
  int fd = -1;
  std::atomic<int32_t>* values = nullptr;
};

ZorSharedData* ZorOpenSharedData(const char* name, const int32_t* initial, uint32_t count) {
  if (name == nullptr || initial == nullptr || count == 0 || count > 1024) return nullptr;
  const std::string path = BlockPath(name);
  if (path.empty()) return nullptr;
  const size_t size = kValuesOffset + count * sizeof(int32_t);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return nullptr;
  // Every user holds a shared lock for as long as it has the block open, and
  // the kernel drops it when the process ends however it ends: whoever gets
  // the exclusive lock is alone and starts the block afresh.
  bool ok = true;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ok = Fill(fd, size, initial, count);
  ok = ok && zorwin::Flock(fd, LOCK_SH) == 0;
  struct stat st;
  ok = ok && ::fstat(fd, &st) == 0 && st.st_size == static_cast<off_t>(size);
  // A mapping keeps the open file it was made from, and with it any lock
  // on that: the mapping is made through a second, unlocked one.
  void* map = MAP_FAILED;
  if (ok) {
    const int mapFd = ::open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_RDWR | O_CLOEXEC);
    if (mapFd >= 0) {
      map = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, mapFd, 0);
      ::close(mapFd);
    }
  }
  if (map == MAP_FAILED || static_cast<Header*>(map)->count != count) {
    if (map != MAP_FAILED) ::munmap(map, size);
    ::close(fd);
    return nullptr;
  }
  auto* data = new ZorSharedData;
  data->fd = fd;
  data->values = reinterpret_cast<std::atomic<int32_t>*>(static_cast<char*>(map) + kValuesOffset);
  return data;
}

std::atomic<int32_t>* ZorSharedValues(ZorSharedData* data) { return data ? data->values : nullptr; }

void ZorCloseSharedData(ZorSharedData* data) {
  if (data == nullptr) return;
  ::close(data->fd);  // drops this user's lock
  // The mapping stays: threads still logging may read the values.
  delete data;
}
