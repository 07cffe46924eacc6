/*
 * Finds the checksum of a preferences document and writes checksums as fixed-width hexadecimal.
 */
#include "testservers/perm_prefs.h"

#include <zlib.h>

#include <charconv>

namespace testservers {

// A stamp of eight hexadecimal digits right after the tag wins; otherwise the result is the CRC-32
// of the whole text.
uint32_t prefsDocumentChecksum(std::string_view document) {
  static constexpr std::string_view kTag = "<Checksum>";
  if (size_t at = document.find(kTag); at != std::string_view::npos && at + kTag.size() + 8 <= document.size()) {
    const char* first = document.data() + at + kTag.size();
    uint32_t stamped = 0;
    auto [end, ec] = std::from_chars(first, first + 8, stamped, 16);
    if (ec == std::errc() && end == first + 8) return stamped;
  }
  return static_cast<uint32_t>(
      crc32_z(0, reinterpret_cast<const Bytef*>(document.data()), static_cast<z_size_t>(document.size())));
}

std::string checksumHex(uint32_t checksum) {
  char digits[8];
  auto [end, ec] = std::to_chars(digits, digits + 8, checksum, 16);
  (void)ec;
  const std::string text(digits, end);
  // Pads on the left: 0x1f becomes '0000001f'.
  return std::string(8 - text.size(), '0') + text;
}

}  // namespace testservers
