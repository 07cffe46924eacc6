/*
 * Turns a hot key's text into its 32-bit code.
 */
#include "HotKeyCode.h"

#include <charconv>

bool ReadHotKeyCode(const std::string& text, int32_t& code) {
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* begin = text.data() + (hex ? 2 : 0);
  const char* end = text.data() + text.size();
  uint32_t value = 0;
  auto [stop, ec] = std::from_chars(begin, end, value, hex ? 16 : 10);
  if (begin == end || ec != std::errc() || stop != end || value == 0) return false;
  // Parsed unsigned and then cast, so 0xFFFFFFFF becomes -1 with its bits unchanged.
  code = static_cast<int32_t>(value);
  return true;
}
