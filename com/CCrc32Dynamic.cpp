/*
 * Computes CRC-32 values with zlib over a string, a stream, plain reads or a memory map. Each
 * public calculation first sets crc to 0 and checks m_table, so Init must come before it. The
 * functions return 0 or an error code and give the value through crc, which stays 0 on failure.
 */
#include "CCrc32Dynamic.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <type_traits>

namespace {
constexpr size_t kBlock = 4096;

// zlib inverts the value on entry and exit itself, so one block's result is passed straight in for
// the next, starting from 0.
uLong Update(uLong crc, const void* bytes, size_t length) { return crc32_z(crc, static_cast<const Bytef*>(bytes), length); }
}  // namespace

static_assert(std::is_same_v<z_crc_t, uint32_t>, "zlib's table holds 32-bit entries");

// The table only marks the object as ready; the calculations call zlib and do not read the
// entries.
void CCrc32Dynamic::Init() { m_table = get_crc_table(); }

void CCrc32Dynamic::Free() { m_table = nullptr; }

// On failure crc is 0, the inverted start value.
DWORD CCrc32Dynamic::StringCrc32(const char* text, DWORD& crc) const {
  crc = 0;
  if (!m_table) return kErrorCrc;
  if (text) crc = static_cast<DWORD>(Update(0, text, std::strlen(text)));
  return 0;
}

DWORD CCrc32Dynamic::FileCrc32Streams(const char* path, DWORD& crc) const {
  crc = 0;
  if (!m_table) return kErrorCrc;
  std::ifstream in(path, std::ios::binary);
  if (!in) return ENOENT;
  // The last read usually comes up short and sets the fail state, yet gcount still tells what
  // arrived: 5000 bytes come as 4096 and then 904.
  char block[kBlock];
  uLong value = 0;
  while (in.read(block, sizeof block) || in.gcount() > 0) value = Update(value, block, static_cast<size_t>(in.gcount()));
  // Reaching the end also stops the loop, so only bad() separates a read error from a normal
  // finish.
  if (in.bad()) return EIO;
  crc = static_cast<DWORD>(value);
  return 0;
}

// Both read variants read sequentially; zlib's loop is the fast inner loop.
DWORD CCrc32Dynamic::FileCrc32Reads(const char* path, DWORD& crc) const {
  crc = 0;
  if (!m_table) return kErrorCrc;
  int fd = ::open(path, O_RDONLY);
  if (fd < 0) return static_cast<DWORD>(errno);
  posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  unsigned char block[kBlock];
  uLong value = 0;
  DWORD error = 0;
  for (;;) {
    ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0) {
      // errno is saved at once, because the close below may change it.
      error = static_cast<DWORD>(errno);
      break;
    }
    if (got == 0) break;
    value = Update(value, block, static_cast<size_t>(got));
  }
  ::close(fd);
  if (!error) crc = static_cast<DWORD>(value);
  return error;
}

DWORD CCrc32Dynamic::FileCrc32Win32(const char* path, DWORD& crc) const { return FileCrc32Reads(path, crc); }
DWORD CCrc32Dynamic::FileCrc32Assembly(const char* path, DWORD& crc) const { return FileCrc32Reads(path, crc); }

DWORD CCrc32Dynamic::FileCrc32Filemap(const char* path, DWORD& crc) const {
  crc = 0;
  if (!m_table) return kErrorCrc;
  int fd = ::open(path, O_RDONLY);
  if (fd < 0) return static_cast<DWORD>(errno);
  int64_t size = 0;
  uLong value = 0;
  DWORD error = 0;
  // mmap rejects a length of 0, so an empty file is not mapped and keeps the value 0, as in the
  // other readers.
  if (!GetFileSizeQW(fd, size)) {
    error = static_cast<DWORD>(errno);
  } else if (size > 0) {
    void* view = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (view == MAP_FAILED) {
      error = static_cast<DWORD>(errno);
    } else {
      value = Update(0, view, static_cast<size_t>(size));
      ::munmap(view, static_cast<size_t>(size));
    }
  }
  ::close(fd);
  if (!error) crc = static_cast<DWORD>(value);
  return error;
}

bool CCrc32Dynamic::GetFileSizeQW(int fd, int64_t& size) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  size = static_cast<int64_t>(st.st_size);
  return true;
}
