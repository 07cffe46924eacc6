// SHA-256 of a text as 64 upper-case hexadecimal digits: the digest the
// client's servers expect in place of a password. Pure; any thread.
#pragma once
#include <string>
#include <string_view>

namespace testservers {

std::string sha256Hex(std::string_view text);

}  // namespace testservers
