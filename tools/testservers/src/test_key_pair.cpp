#include "testservers/test_key_pair.h"

#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/integer.h>
#include <cryptopp/md5.h>
#include <cryptopp/nbtheory.h>
#include <cryptopp/osrng.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <fstream>
#include <stdexcept>

namespace testservers {

namespace {

constexpr size_t kBytes = 32;
using Block = std::array<CryptoPP::byte, kBytes>;

std::optional<Block> blockFromHex(std::string_view hex) {
  if (hex.size() != 2 * kBytes) return std::nullopt;
  Block b{};
  for (size_t i = 0; i < kBytes; ++i) {
    const char* pair = hex.data() + 2 * i;
    const auto [end, ec] = std::from_chars(pair, pair + 2, b[i], 16);
    if (ec != std::errc() || end != pair + 2) return std::nullopt;
  }
  return b;
}

std::string hexFromBlock(const Block& b) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (CryptoPP::byte v : b) {
    out += digits[v >> 4];
    out += digits[v & 15];
  }
  return out;
}

CryptoPP::Integer numberOf(const Block& b) {
  return CryptoPP::Integer(b.data(), b.size(), CryptoPP::Integer::UNSIGNED, CryptoPP::LITTLE_ENDIAN_ORDER);
}

Block blockOf(const CryptoPP::Integer& n) {
  Block b{};
  for (size_t i = 0; i < kBytes; ++i) b[i] = n.GetByte(i);
  return b;
}

CryptoPP::Integer numberOfHex(const std::string& hex) { return numberOf(*blockFromHex(hex)); }

CryptoPP::Integer randomPrime(CryptoPP::RandomNumberGenerator& rng, const CryptoPP::Integer& e) {
  // Top two bits set, so that the product of two has all 256 bits.
  const CryptoPP::Integer min = CryptoPP::Integer::Power2(127) + CryptoPP::Integer::Power2(126);
  const CryptoPP::Integer max = CryptoPP::Integer::Power2(128) - 1;
  for (int tries = 0; tries < 1000; ++tries) {
    CryptoPP::Integer p;
    if (p.Randomize(rng, min, max, CryptoPP::Integer::PRIME) && CryptoPP::GCD(e, p - 1) == 1) return p;
  }
  throw std::runtime_error("no prime found for the test key pair");
}

}  // namespace

TestKeyPair TestKeyPair::generate() {
  CryptoPP::AutoSeededRandomPool rng;
  const CryptoPP::Integer e(65537L);
  for (int tries = 0; tries < 100; ++tries) {
    CryptoPP::Integer p = randomPrime(rng, e), q = randomPrime(rng, e);
    if (p == q) continue;
    CryptoPP::Integer n = p * q;
    if (n.BitCount() != 256) continue;
    CryptoPP::Integer d = e.InverseMod(CryptoPP::LCM(p - 1, q - 1));
    return TestKeyPair(hexFromBlock(blockOf(n)), hexFromBlock(blockOf(d)));
  }
  throw std::runtime_error("no test key pair found");
}

TestKeyPair TestKeyPair::fromHex(std::string_view modulusHex, std::string_view privateExponentHex) {
  auto n = blockFromHex(modulusHex);
  auto d = blockFromHex(privateExponentHex);
  if (!n || !d) throw std::invalid_argument("a key number is not 64 hexadecimal digits");
  if ((*n)[kBytes - 1] == 0) throw std::invalid_argument("the modulus's most significant byte is zero");
  return TestKeyPair(hexFromBlock(*n), hexFromBlock(*d));
}

TestKeyPair TestKeyPair::load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read key file " + path);
  std::string modulus, exponent, extra;
  in >> modulus >> exponent;
  if (in >> extra) modulus.clear();
  try {
    return fromHex(modulus, exponent);
  } catch (const std::invalid_argument& e) {
    throw std::runtime_error("malformed key file " + path + ": " + e.what());
  }
}

void TestKeyPair::save(const std::string& path) const {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot write key file " + path);
  ::fchmod(fd, 0600);
  std::string text = modulus_ + "\n" + private_ + "\n";
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ok = (::close(fd) == 0) && ok;
  if (!ok) throw std::runtime_error("cannot write key file " + path);
}

std::optional<std::string> TestKeyPair::decrypt(std::string_view cipher) const {
  if (cipher.empty() || cipher[0] != 'P') return std::nullopt;
  auto block = blockFromHex(cipher.substr(1));
  if (!block) return std::nullopt;
  CryptoPP::Integer c = numberOf(*block), n = numberOfHex(modulus_);
  if (c >= n) return std::nullopt;
  Block m = blockOf(a_exp_b_mod_c(c, numberOfHex(private_), n));
  std::string text;
  for (CryptoPP::byte b : m) {
    if (b == 0) break;
    text += static_cast<char>(b);
  }
  return text;
}

std::optional<std::string> TestKeyPair::encrypt(std::string_view text) const {
  if (text.size() >= kBytes) return std::nullopt;
  Block m{};
  std::copy(text.begin(), text.end(), m.begin());
  size_t filled = (text.size() + 15) / 16 * 16;
  while (filled < kBytes - 16) {
    CryptoPP::Weak::MD5 md5;
    md5.CalculateDigest(m.data() + filled, m.data(), filled);
    filled += 16;
  }
  Block c = blockOf(a_exp_b_mod_c(numberOf(m), CryptoPP::Integer(65537L), numberOfHex(modulus_)));
  return "P" + hexFromBlock(c);
}

}  // namespace testservers
