/*
 * Gives a file's checksum: the value stamped after its first Checksum tag, else the CRC-32 of all
 * its bytes. An unreadable or empty file gives 0.
 */
#include "zorcommon/XMLChecksum.h"

#include <zlib.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace {
// Exactly eight hexadecimal digits at `at`.
bool HexValue(const std::string& text, size_t at, uint32_t& out) {
  if (at + 8 > text.size()) return false;
  const char* first = text.data() + at;
  const auto [end, ec] = std::from_chars(first, first + 8, out, 16);
  // Parsing stops at the first non-hexadecimal character, so "12AB" followed by other text ends
  // early and is refused.
  return ec == std::errc() && end == first + 8;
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
  // sizeof counts the terminating null: 11 - 1 skips the tag's 10 characters.
  if (at != std::string::npos && HexValue(text, at + sizeof kTag - 1, stamped)) return stamped;
  return CalcChecksum(text.data(), text.size());
}
