#include "zorcommon/XMLChecksum.h"

#include <array>
#include <fstream>
#include <iterator>
#include <string>

namespace {
const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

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
  const auto* p = static_cast<const unsigned char*>(bytes);
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < length; ++i) crc = (crc >> 8) ^ CrcTable()[(crc ^ p[i]) & 0xFF];
  return ~crc;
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
