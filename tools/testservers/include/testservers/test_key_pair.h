// The permission server's test key pair for the login password cipher
// (textbook RSA, 256-bit modulus, public exponent 65537). Numbers travel as
// 64 lower-case hexadecimal digits, least significant byte first; cipher
// texts as "P" and 64 such digits. Immutable after construction; any thread.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace testservers {

class TestKeyPair {
 public:
  // A fresh pair from the system's random source.
  static TestKeyPair generate();
  // Throws std::invalid_argument unless both are 64 hexadecimal digits and
  // the modulus has its top byte set.
  static TestKeyPair fromHex(std::string_view modulusHex, std::string_view privateExponentHex);
  // Key file: the modulus and the private exponent as 64 hexadecimal digits
  // each, separated by white space (the form the client library reads). load throws
  // std::runtime_error on a missing or malformed file; save writes the file
  // readable by its owner only.
  static TestKeyPair load(const std::string& path);
  void save(const std::string& path) const;

  const std::string& modulusHex() const { return modulus_; }
  const std::string& privateExponentHex() const { return private_; }

  // The plain text (bytes up to the first zero byte of the block), or
  // nullopt when the text is not "P" and 64 hexadecimal digits or its number
  // is not below the modulus.
  std::optional<std::string> decrypt(std::string_view cipher) const;
  // The cipher text a client sends for the text: the text padded with zero
  // bytes, the empty text replaced by its MD5 digest; nullopt for 32 bytes
  // or more. Lets tests speak for a client over a plain socket.
  std::optional<std::string> encrypt(std::string_view text) const;

 private:
  TestKeyPair(std::string modulus, std::string privateExponent)
      : modulus_(std::move(modulus)), private_(std::move(privateExponent)) {}
  std::string modulus_;
  std::string private_;
};

}  // namespace testservers
