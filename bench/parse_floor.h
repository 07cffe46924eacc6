// The parse floor shared by the benchmarks that parse: each item of a text
// split at the separator and "=" by memchr, its key's digits read. A native
// text's type and "|" are skipped.
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

inline int64_t ScanItems(std::string_view text, char separator) {
  const char* p = text.data();
  const char* end = p + text.size();
  if (separator != '\x01') p += 2;
  int64_t sum = 0;
  while (p < end) {
    const char* next = static_cast<const char*>(std::memchr(p, separator, static_cast<size_t>(end - p)));
    if (!next) next = end;
    if (const char* eq = static_cast<const char*>(std::memchr(p, '=', static_cast<size_t>(next - p)))) {
      int32_t key = 0;
      for (const char* d = p; d < eq; ++d) key = key * 10 + (*d - '0');
      sum += key + (next - eq);
    }
    p = next + 1;
  }
  return sum;
}
