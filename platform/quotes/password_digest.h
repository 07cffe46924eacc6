// The login digest of the feed protocol: SHA-256 of the password's UTF-8
// bytes as 64 upper-case hexadecimal digits. Only the digest is kept and
// sent, never the password. Any thread.
#pragma once
#include <string>
#include <string_view>

namespace zorquotes {

std::string PasswordDigest(std::string_view password);

}  // namespace zorquotes
