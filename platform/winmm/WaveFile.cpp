#include <cstdio>
#include <cstring>

#include "winmm/sound_output.h"

bool ZorIsWaveFile(const char* path) {
  if (!path || !*path) return false;
  std::FILE* in = std::fopen(path, "rb");
  if (!in) return false;
  // "RIFF", the chunk's size, "WAVE", then at least one chunk header.
  unsigned char head[20];
  const size_t got = std::fread(head, 1, sizeof head, in);
  std::fclose(in);
  return got == sizeof head && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
}
