// The Barrett reciprocal of the cipher's modulus, computed exactly in plain
// integer arithmetic by Newton's iteration. Stateless.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zddll {

constexpr size_t kReciprocalWords = 10;

// mu = floor(2^512 / n) for a 32-byte little-endian n whose most significant
// byte is not zero, as little-endian 32-bit words.
void BarrettReciprocal(const uint8_t* n, uint32_t (&mu)[kReciprocalWords]);

}  // namespace zddll
