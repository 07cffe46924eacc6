// zor_hashString: SHA-256 of a text as 64 upper-case hexadecimal digits.
#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cryptopp/sha.h>

#include <cstring>

#include "zddll.h"

void zor_hashString(const char* text, char* out) {
  if (out == nullptr) return;
  if (text == nullptr) text = "";
  CryptoPP::SHA256 sha;
  CryptoPP::byte digest[CryptoPP::SHA256::DIGESTSIZE];
  sha.CalculateDigest(digest, reinterpret_cast<const CryptoPP::byte*>(text), std::strlen(text));
  CryptoPP::HexEncoder encoder(nullptr, true);  // upper case, no separators
  encoder.Put(digest, sizeof digest);
  encoder.MessageEnd();
  const size_t n = encoder.Get(reinterpret_cast<CryptoPP::byte*>(out), 2 * sizeof digest);
  out[n] = '\0';
}
