// The cipher's key pair is configuration: the GlobalSettings value
// "EncryptionKeyFile" names a file, readable by its owner only, that holds the
// modulus and the private exponent as two numbers of 64 hex digits (byte 0
// first), separated by white space. The pair is loaded at the first call that
// finds it and kept while the setting names the same file; any thread may
// call.
#pragma once
#include <string>
#include <string_view>

#include "rsa.h"

namespace zddll {

inline constexpr const char* kKeyFileValue = "EncryptionKeyFile";

// Parses a key file's text; on failure says why in `reason`.
bool ParseKeyPair(std::string_view text, RsaKey& key, std::string& reason);

// The configured key pair. False, with the reason logged, when none is
// configured or the file is unusable.
bool CreateKey(RsaKey& key);

}  // namespace zddll
