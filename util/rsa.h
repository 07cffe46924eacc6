// Textbook RSA of short strings over a 256-bit modulus with public exponent
// 65537, on the library's own arithmetic. Stateless: the key pair is passed in.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "crypt_smpa.h"

namespace zddll {

struct RsaKey {
  uint8_t modulus[kNumberBytes];  // little-endian, most significant byte non-zero
  uint8_t privateExponent[kNumberBytes];
};

// "P" and two lower-case hex digits per byte, byte 0 first.
std::string ConvertToPlainText(const uint8_t (&number)[kNumberBytes]);
// Hex pairs after an optional leading "P"; missing bytes are zero.
void ConvertFromPlainText(std::string_view text, uint8_t (&number)[kNumberBytes]);

// The message block of a text shorter than 32 bytes: the text, zeros to the
// next multiple of 16, then MD5 digests while room for one more remains below
// 16 bytes from the end.
void BuildMessageBlock(std::string_view text, uint8_t (&block)[kNumberBytes]);

// c = m^65537 mod n.
void rsa_encrypt(const RsaKey& key, const uint8_t (&m)[kNumberBytes], uint8_t (&c)[kNumberBytes]);
// m = c^d mod n; false (m untouched) when c is not below n.
bool rsa_decrypt(const RsaKey& key, const uint8_t (&c)[kNumberBytes], uint8_t (&m)[kNumberBytes]);

}  // namespace zddll
