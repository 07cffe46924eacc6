// zor_encryptString / zor_decryptString: the string cipher's exports.
#include <cfenv>
#include <cstring>
#include <string_view>

#include "rsa.h"
#include "rsa_key.h"
#include "text_out.h"
#include "zddll.h"

namespace {

// The arithmetic rounds with add-and-subtract tricks that need round to
// nearest; no floating-point exception may trap. Left in force afterwards.
// (x86-64 SSE arithmetic is always 53-bit.)
void SetCipherFloatingPoint() {
  std::fesetround(FE_TONEAREST);
  fedisableexcept(FE_ALL_EXCEPT);
}

}  // namespace

int zor_encryptString(const char* text, char* out, int len) {
  SetCipherFloatingPoint();
  zddll::RsaKey key;
  if (!zddll::CreateKey(key)) return 0;
  const std::string_view plain = text == nullptr ? std::string_view() : std::string_view(text);
  if (text == nullptr || plain.size() >= zddll::kNumberBytes) {
    zd_msg(ZD_INFO, "encryption failed!\n");
    return 0;
  }
  uint8_t m[zddll::kNumberBytes];
  uint8_t c[zddll::kNumberBytes];
  zddll::BuildMessageBlock(plain, m);
  zddll::rsa_encrypt(key, m, c);
  return zddll::CopyTerminated(zddll::ConvertToPlainText(c), out, len);
}

int zor_decryptString(const char* cipher, char* out, int len) {
  SetCipherFloatingPoint();
  zddll::RsaKey key;
  if (cipher == nullptr || !zddll::CreateKey(key)) return 0;
  uint8_t c[zddll::kNumberBytes];
  uint8_t m[zddll::kNumberBytes];
  zddll::ConvertFromPlainText(cipher, c);
  if (!zddll::rsa_decrypt(key, c, m)) return 0;
  const std::string_view plain(reinterpret_cast<const char*>(m), strnlen(reinterpret_cast<const char*>(m), sizeof m));
  zddll::CopyTerminated(plain, out, len);
  return static_cast<int>(plain.size());
}
