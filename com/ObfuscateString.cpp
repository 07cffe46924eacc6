#include "ObfuscateString.h"

namespace {
// The key stream: k0 = seed, k(n+1) = k(n)^2 mod modulus + offset. Every key
// byte lies in [offset, offset + modulus - 1] = [107, 213], which holds no
// hex digit; 'P' (80) lies below it.
constexpr unsigned kSeed = 0xB7;
constexpr unsigned kModulus = 107;
constexpr unsigned kOffset = 107;
}  // namespace

void ObfuscateString(char* text) {
  if (!text) return;
  unsigned key = kSeed;
  for (char* p = text; *p; ++p) {
    *p = static_cast<char>(static_cast<unsigned char>(*p) ^ key);
    key = key * key % kModulus + kOffset;
  }
}
