/*
 * Hashes the password in one call and spells out the 32 digest bytes as text.
 */
#include "password_digest.h"

#include <cryptopp/sha.h>

namespace zorquotes {

std::string PasswordDigest(std::string_view password) {
  CryptoPP::byte digest[CryptoPP::SHA256::DIGESTSIZE];
  CryptoPP::SHA256().CalculateDigest(digest, reinterpret_cast<const CryptoPP::byte*>(password.data()),
                                     password.size());
  static const char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (CryptoPP::byte b : digest) {
    // High half first, so byte 0x3C becomes "3C" and leading zeros stay.
    text += kHex[b >> 4];
    text += kHex[b & 0xF];
  }
  return text;
}

}  // namespace zorquotes
