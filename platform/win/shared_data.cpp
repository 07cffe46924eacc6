#include "win/shared_data.h"

#include <cinttypes>
#include <cstdio>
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
  int32_t users;  // processes that have the block open; changed under the file lock
};

constexpr size_t kValuesOffset = 16;
static_assert(sizeof(Header) <= kValuesOffset);

uint64_t Fnv1a(const std::string& s) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// "/zor-<name>-<uid>-<hash of the registry folder>"; empty for a bad name.
std::string SegmentName(const char* name) {
  std::string clean;
  for (const char* p = name; *p; ++p) {
    const char c = *p;
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok || clean.size() >= 64) return {};
    clean += c;
  }
  if (clean.empty()) return {};
  char buf[128];
  std::snprintf(buf, sizeof buf, "/zor-%s-%u-%016" PRIx64, clean.c_str(), static_cast<unsigned>(::geteuid()),
                Fnv1a(zorwin::RegistryDir()));
  return buf;
}

class FileLock {
 public:
  explicit FileLock(int fd) : fd_(fd) { zorwin::Flock(fd_, LOCK_EX); }
  ~FileLock() { ::flock(fd_, LOCK_UN); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_;
};

}  // namespace

struct ZorSharedData {
  std::string name;
  int fd = -1;
  Header* header = nullptr;
  std::atomic<int32_t>* values = nullptr;
};

ZorSharedData* ZorOpenSharedData(const char* name, const int32_t* initial, uint32_t count) {
  if (name == nullptr || initial == nullptr || count == 0 || count > 1024) return nullptr;
  const std::string segment = SegmentName(name);
  if (segment.empty()) return nullptr;
  const size_t size = kValuesOffset + count * sizeof(int32_t);
  for (int attempt = 0; attempt < 16; ++attempt) {
    const int fd = ::shm_open(segment.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    void* map = MAP_FAILED;
    {
      FileLock lock(fd);
      struct stat st;
      if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return nullptr;
      }
      if (st.st_nlink == 0) {
        // The last user removed it while we waited for the lock: start over.
        ::close(fd);
        continue;
      }
      const bool fresh = st.st_size == 0;
      if ((fresh && ::ftruncate(fd, static_cast<off_t>(size)) != 0) ||
          (!fresh && st.st_size != static_cast<off_t>(size))) {
        ::close(fd);
        return nullptr;
      }
      map = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
      if (map == MAP_FAILED) {
        ::close(fd);
        return nullptr;
      }
      auto* header = static_cast<Header*>(map);
      auto* values = reinterpret_cast<std::atomic<int32_t>*>(static_cast<char*>(map) + kValuesOffset);
      if (fresh) {
        header->count = count;
        header->users = 0;
        for (uint32_t i = 0; i < count; ++i) new (&values[i]) std::atomic<int32_t>(initial[i]);
      }
      ++header->users;
      auto* data = new ZorSharedData;
      data->name = segment;
      data->fd = fd;
      data->header = header;
      data->values = values;
      return data;
    }
  }
  return nullptr;
}

std::atomic<int32_t>* ZorSharedValues(ZorSharedData* data) { return data ? data->values : nullptr; }

void ZorCloseSharedData(ZorSharedData* data) {
  if (data == nullptr) return;
  {
    FileLock lock(data->fd);
    if (--data->header->users <= 0) ::shm_unlink(data->name.c_str());
  }
  ::close(data->fd);
  // The mapping stays: threads still logging may read the values.
  delete data;
}
