// Builds a FIX 4.1 text the way the message library frames it: header,
// body, checksum field, "\n".
#pragma once
#include <cstdio>
#include <string>

inline std::string FixText(const std::string& body, int checksumDelta = 0) {
  std::string text = "8=FIX.4.1\x01" "9=" + std::to_string(body.size()) + "\x01" + body;
  unsigned sum = 0;
  for (unsigned char c : text) sum += c;
  char trailer[16];
  std::snprintf(trailer, sizeof trailer, "10=%03u\x01", (sum + static_cast<unsigned>(checksumDelta)) % 256);
  return text + trailer + "\n";
}
