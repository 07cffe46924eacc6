#include "CCrc32Dynamic.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {
constexpr size_t kBlock = 4096;
}  // namespace

void CCrc32Dynamic::Init() {
  m_table = std::make_unique<DWORD[]>(256);
  for (DWORD n = 0; n < 256; ++n) {
    DWORD c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    m_table[n] = c;
  }
}

void CCrc32Dynamic::Free() { m_table.reset(); }

void CCrc32Dynamic::Update(const unsigned char* bytes, size_t length, DWORD& value) const {
  for (size_t i = 0; i < length; ++i) value = (value >> 8) ^ m_table[(value ^ bytes[i]) & 0xFF];
}

DWORD CCrc32Dynamic::StringCrc32(const char* text, DWORD& crc) const {
  DWORD value = 0xFFFFFFFFu;
  DWORD error = 0;
  if (!m_table)
    error = kErrorCrc;
  else if (text)
    Update(reinterpret_cast<const unsigned char*>(text), std::strlen(text), value);
  crc = ~value;
  return error;
}

DWORD CCrc32Dynamic::FileCrc32Streams(const char* path, DWORD& crc) const {
  DWORD value = 0xFFFFFFFFu;
  crc = ~value;
  if (!m_table) return kErrorCrc;
  std::ifstream in(path, std::ios::binary);
  if (!in) return ENOENT;
  char block[kBlock];
  while (in.read(block, sizeof block) || in.gcount() > 0)
    Update(reinterpret_cast<const unsigned char*>(block), static_cast<size_t>(in.gcount()), value);
  if (in.bad()) return EIO;
  crc = ~value;
  return 0;
}

DWORD CCrc32Dynamic::FileCrc32Reads(const char* path, DWORD& crc, bool unrolled) const {
  DWORD value = 0xFFFFFFFFu;
  crc = ~value;
  if (!m_table) return kErrorCrc;
  int fd = ::open(path, O_RDONLY);
  if (fd < 0) return static_cast<DWORD>(errno);
  posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  unsigned char block[kBlock];
  DWORD error = 0;
  for (;;) {
    ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0) {
      error = static_cast<DWORD>(errno);
      break;
    }
    if (got == 0) break;
    if (!unrolled) {
      Update(block, static_cast<size_t>(got), value);
      continue;
    }
    // The hand-written inner loop: four bytes a step, then the rest.
    size_t i = 0, n = static_cast<size_t>(got);
    for (; i + 4 <= n; i += 4) {
      value = (value >> 8) ^ m_table[(value ^ block[i]) & 0xFF];
      value = (value >> 8) ^ m_table[(value ^ block[i + 1]) & 0xFF];
      value = (value >> 8) ^ m_table[(value ^ block[i + 2]) & 0xFF];
      value = (value >> 8) ^ m_table[(value ^ block[i + 3]) & 0xFF];
    }
    Update(block + i, n - i, value);
  }
  ::close(fd);
  if (!error) crc = ~value;
  return error;
}

DWORD CCrc32Dynamic::FileCrc32Win32(const char* path, DWORD& crc) const { return FileCrc32Reads(path, crc, false); }
DWORD CCrc32Dynamic::FileCrc32Assembly(const char* path, DWORD& crc) const { return FileCrc32Reads(path, crc, true); }

DWORD CCrc32Dynamic::FileCrc32Filemap(const char* path, DWORD& crc) const {
  DWORD value = 0xFFFFFFFFu;
  crc = ~value;
  if (!m_table) return kErrorCrc;
  int fd = ::open(path, O_RDONLY);
  if (fd < 0) return static_cast<DWORD>(errno);
  int64_t size = 0;
  DWORD error = 0;
  if (!GetFileSizeQW(fd, size)) {
    error = static_cast<DWORD>(errno);
  } else if (size > 0) {
    void* view = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (view == MAP_FAILED) {
      error = static_cast<DWORD>(errno);
    } else {
      Update(static_cast<const unsigned char*>(view), static_cast<size_t>(size), value);
      ::munmap(view, static_cast<size_t>(size));
    }
  }
  ::close(fd);
  if (!error) crc = ~value;
  return error;
}

bool CCrc32Dynamic::GetFileSizeQW(int fd, int64_t& size) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  size = static_cast<int64_t>(st.st_size);
  return true;
}
