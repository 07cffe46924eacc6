// Key pairs and numbers for the cipher tests, from Crypto++ so that the
// library's arithmetic is checked against an independent implementation.
// Random numbers come from a seeded generator: a failure repeats.
#pragma once
#include <cryptopp/aes.h>
#include <cryptopp/integer.h>
#include <cryptopp/modes.h>
#include <cryptopp/rsa.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace zddll_test {

using Bytes32 = std::array<uint8_t, 32>;

// A deterministic generator (AES in OFB mode under a fixed key).
class SeededRandom {
 public:
  explicit SeededRandom(uint8_t seed) {
    uint8_t key[16] = {seed, 0x5a};
    uint8_t iv[16] = {0x17, seed};
    rng_.SetKeyWithIV(key, sizeof key, iv, sizeof iv);
  }
  CryptoPP::RandomNumberGenerator& Rng() { return rng_; }
  Bytes32 Number() {
    Bytes32 b;
    rng_.GenerateBlock(b.data(), b.size());
    return b;
  }

 private:
  CryptoPP::OFB_Mode<CryptoPP::AES>::Encryption rng_;
};

inline CryptoPP::Integer FromLittleEndian(const uint8_t* bytes, size_t size = 32) {
  return CryptoPP::Integer(bytes, size, CryptoPP::Integer::UNSIGNED, CryptoPP::LITTLE_ENDIAN_ORDER);
}

inline Bytes32 ToLittleEndian(const CryptoPP::Integer& v) {
  Bytes32 b{};
  v.Encode(b.data(), b.size());
  std::reverse(b.begin(), b.end());
  return b;
}

inline std::string Hex(const Bytes32& b) {
  static const char digits[] = "0123456789abcdef";
  std::string s;
  for (uint8_t v : b) {
    s += digits[v >> 4];
    s += digits[v & 15];
  }
  return s;
}

struct TestKey {
  CryptoPP::Integer n, d;
  Bytes32 modulus, privateExponent;
};

// An RSA key pair of `bits` bits (at most 256) with e = 65537.
inline TestKey GenerateKey(SeededRandom& random, unsigned bits = 256) {
  CryptoPP::InvertibleRSAFunction f;
  f.Initialize(random.Rng(), bits, CryptoPP::Integer(65537));
  TestKey k;
  k.n = f.GetModulus();
  k.d = f.GetPrivateExponent();
  k.modulus = ToLittleEndian(k.n);
  k.privateExponent = ToLittleEndian(k.d);
  return k;
}

}  // namespace zddll_test
