// MD5 (RFC 1321) as the string cipher pads its blocks with it. Stateless.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zddll {

// One 64-byte block into the running state.
void hash_block(uint32_t (&state)[4], const uint8_t* block);
// The 16-byte digest of `size` bytes.
void hash_data(const uint8_t* data, size_t size, uint8_t (&digest)[16]);

}  // namespace zddll
