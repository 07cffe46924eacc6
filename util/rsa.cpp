/*
 * Moves short texts through 32-byte little-endian numbers and modular exponentiation. A block from
 * BuildMessageBlock is the input for rsa_encrypt, whose result ConvertToPlainText prints as hex;
 * ConvertFromPlainText reads such a text back for rsa_decrypt.
 */
#include "rsa.h"

#include <charconv>
#include <cstring>

#include "md5.h"

namespace zddll {
namespace {

// A number's hex digits up to the first non-digit, as strtol reads them: a
// pair that starts with a non-digit reads 0.
uint8_t ReadHexPair(std::string_view pair) {
  unsigned value = 0;
  std::from_chars(pair.data(), pair.data() + pair.size(), value, 16);
  return static_cast<uint8_t>(value);
}

// a < b, both little-endian, compared from the most significant byte down.
bool Below(const uint8_t* a, const uint8_t* b) {
  for (size_t i = kNumberBytes; i-- > 0;)
    if (a[i] != b[i]) return a[i] < b[i];
  return false;
}

}  // namespace

std::string ConvertToPlainText(const uint8_t (&number)[kNumberBytes]) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "P";
  for (const uint8_t b : number) {
    text += kDigits[b >> 4];
    text += kDigits[b & 0xF];
  }
  return text;
}

void ConvertFromPlainText(std::string_view text, uint8_t (&number)[kNumberBytes]) {
  std::memset(number, 0, sizeof number);
  if (!text.empty() && text.front() == 'P') text.remove_prefix(1);
  // An odd last digit stands alone, so "P1a2" gives the bytes 1a and 02; digits beyond the 64th
  // are ignored.
  for (size_t i = 0; i < kNumberBytes && 2 * i < text.size(); ++i) number[i] = ReadHexPair(text.substr(2 * i, 2));
}

void BuildMessageBlock(std::string_view text, uint8_t (&block)[kNumberBytes]) {
  std::memset(block, 0, sizeof block);
  std::memcpy(block, text.data(), text.size());
  // 5 bytes round up to 16 and get no digest, 17 to 31 round up to 32, and an empty text gets one
  // digest. Byte 31 stays zero in each case, which keeps the block below a modulus whose top byte
  // is non-zero.
  size_t filled = (text.size() + 15) / 16 * 16;
  while (filled < kNumberBytes - 16) {
    uint8_t digest[16];
    hash_data(block, filled, digest);
    std::memcpy(block + filled, digest, sizeof digest);
    filled += 16;
  }
}

void rsa_encrypt(const RsaKey& key, const uint8_t (&m)[kNumberBytes], uint8_t (&c)[kNumberBytes]) {
  // Little-endian 2^16 + 1, whose highest set bit is bit 16.
  const uint8_t exponent[kNumberBytes] = {0x01, 0x00, 0x01};
  numt_powmod(m, exponent, 16, key.modulus, c);
}

bool rsa_decrypt(const RsaKey& key, const uint8_t (&c)[kNumberBytes], uint8_t (&m)[kNumberBytes]) {
  if (!Below(c, key.modulus)) return false;
  numt_powmod(c, key.privateExponent, 255, key.modulus, m);
  return true;
}

}  // namespace zddll
