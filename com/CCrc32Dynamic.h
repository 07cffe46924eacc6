// CCrc32Dynamic: CRC-32 (IEEE 802.3) of strings and files, computed by zlib.
// Init takes zlib's table; until then every call answers kErrorCrc. Unused
// by the suite; one thread at a time per object.
#pragma once
#include <cstdint>

#include "win/handle.h"

class CCrc32Dynamic {
 public:
  static constexpr DWORD kErrorCrc = 23;  // ERROR_CRC: no table

  ~CCrc32Dynamic() { Free(); }
  void Init();
  void Free();

  DWORD StringCrc32(const char* text, DWORD& crc) const;
  // The four ways of reading a file give the same value.
  DWORD FileCrc32Streams(const char* path, DWORD& crc) const;
  DWORD FileCrc32Win32(const char* path, DWORD& crc) const;
  DWORD FileCrc32Filemap(const char* path, DWORD& crc) const;
  DWORD FileCrc32Assembly(const char* path, DWORD& crc) const;
  static bool GetFileSizeQW(int fd, int64_t& size);

 private:
  DWORD FileCrc32Reads(const char* path, DWORD& crc) const;

  const uint32_t* m_table = nullptr;
};
