#include "testservers/sha256_hex.h"

#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cryptopp/sha.h>

namespace testservers {

std::string sha256Hex(std::string_view text) {
  std::string out;
  CryptoPP::SHA256 sha;
  // HexEncoder writes upper-case digits unless told otherwise.
  CryptoPP::StringSource source(reinterpret_cast<const CryptoPP::byte*>(text.data()), text.size(), true,
                                new CryptoPP::HashFilter(sha, new CryptoPP::HexEncoder(new CryptoPP::StringSink(out))));
  return out;
}

}  // namespace testservers
