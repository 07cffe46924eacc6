#include "zorcommon/XMLChecksum.h"

#include <zlib.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {
bool HexValue(const std::string& text, size_t at, uint32_t& out) {
  if (at + 8 > text.size()) return false;
  uint32_t v = 0;
  for (size_t i = at; i < at + 8; ++i) {
    char c = text[i];
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return false;
    v = v * 16 + static_cast<uint32_t>(d);
  }
  out = v;
  return true;
}
}  // namespace

uint32_t CalcChecksum(const void* bytes, size_t length) {
  return static_cast<uint32_t>(crc32_z(0, static_cast<const Bytef*>(bytes), length));
}

uint32_t GetXMLFileChecksum(const char* path) {
  if (!path || !*path) return 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.empty()) return 0;
  static constexpr const char kTag[] = "<Checksum>";
  size_t at = text.find(kTag);
  uint32_t stamped = 0;
  if (at != std::string::npos && HexValue(text, at + sizeof kTag - 1, stamped)) return stamped;
  return CalcChecksum(text.data(), text.size());
}
