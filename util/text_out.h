// Copying a finished text into a caller's buffer of `size` bytes. The buffer
// belongs to the caller; nothing is written beyond `size` bytes.
#pragma once
#include <algorithm>
#include <cstring>
#include <string_view>

namespace zddll {

// At most `size` characters; a terminating zero only when there is room
// (a text that fills the buffer stays unterminated). Answers the count copied.
inline int CopyOut(std::string_view text, char* out, int size) {
  if (out == nullptr || size <= 0) return 0;
  const size_t n = std::min(text.size(), static_cast<size_t>(size));
  std::memcpy(out, text.data(), n);
  if (n < static_cast<size_t>(size)) out[n] = '\0';
  return static_cast<int>(n);
}

// At most `size` - 1 characters and always a terminating zero (size >= 1).
// Answers the count of characters copied.
inline int CopyTerminated(std::string_view text, char* out, int size) {
  if (out == nullptr || size <= 0) return 0;
  const size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<int>(n);
}

}  // namespace zddll
