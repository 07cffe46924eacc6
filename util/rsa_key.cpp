/*
 * Loads the key pair from the configured file and caches it for the process. CreateKey looks up
 * the path on every call and goes to the file only when nothing is cached or the path has changed;
 * the text then passes the file checks and ParseKeyPair before it replaces the cached pair.
 */
#include "rsa_key.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "zddll.h"

namespace zddll {
namespace {

std::mutex g_keyLock;
bool g_haveKey = false;  // the three under g_keyLock
std::string g_keyPath;   // the file g_key came from
RsaKey g_key;

// Needs exactly 64 digits. The end check refuses a half-valid pair such as "4g", which from_chars
// alone would accept as 4.
bool ParseNumber(std::string_view hex, uint8_t (&number)[kNumberBytes]) {
  if (hex.size() != 2 * kNumberBytes) return false;
  for (size_t i = 0; i < kNumberBytes; ++i) {
    const char* pair = hex.data() + 2 * i;
    uint8_t value = 0;
    const auto [end, ec] = std::from_chars(pair, pair + 2, value, 16);
    if (ec != std::errc() || end != pair + 2) return false;
    number[i] = value;
  }
  return true;
}

// Cuts the next token off the front of text, so successive calls walk through it; an empty result
// means only blanks were left.
std::string_view NextToken(std::string_view& text) {
  const char* blanks = " \t\r\n";
  const size_t start = text.find_first_not_of(blanks);
  if (start == std::string_view::npos) {
    text = {};
    return {};
  }
  text.remove_prefix(start);
  const size_t end = std::min(text.find_first_of(blanks), text.size());
  const std::string_view token = text.substr(0, end);
  text.remove_prefix(end);
  return token;
}

// The key file's text, refused when other users may read or change it.
bool ReadKeyFile(const std::string& path, std::string& text, std::string& reason) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    reason = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  // Checked on the open descriptor rather than the path, so the answers concern the very file that
  // is read below.
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!ok) reason = path + " is not a regular file";
  if (ok && (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    ok = false;
    reason = path + " is open to other users (mode must be 0600 or stricter)";
  }
  if (ok) {
    char buf[512];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0 && text.size() < 4096) text.append(buf, static_cast<size_t>(n));
    if (n < 0) {
      ok = false;
      reason = "cannot read " + path + ": " + std::strerror(errno);
    }
  }
  close(fd);
  return ok;
}

// The key file the settings name, empty when none.
std::string ConfiguredKeyFile() {
  char path[1024];
  // A missing setting comes back as an empty path, which LoadKey reports as no key file
  // configured.
  zd_getStringValue("GlobalSettings", kKeyFileValue, path, sizeof path, "");
  path[sizeof path - 1] = '\0';
  return path;
}

bool LoadKey(const std::string& path, RsaKey& key, std::string& reason) {
  if (path.empty()) {
    reason = std::string("no key file configured (GlobalSettings value ") + kKeyFileValue + ")";
    return false;
  }
  std::string text;
  if (!ReadKeyFile(path, text, reason)) return false;
  if (!ParseKeyPair(text, key, reason)) {
    reason = path + ": " + reason;
    return false;
  }
  return true;
}

}  // namespace

bool ParseKeyPair(std::string_view text, RsaKey& key, std::string& reason) {
  const std::string_view modulus = NextToken(text);
  const std::string_view exponent = NextToken(text);
  // A third token makes the text invalid. On failure key may already be partly overwritten.
  if (!ParseNumber(modulus, key.modulus) || !ParseNumber(exponent, key.privateExponent) ||
      !NextToken(text).empty()) {
    reason = "not a key pair (modulus and private exponent, 64 hex digits each)";
    return false;
  }
  if (key.modulus[kNumberBytes - 1] == 0) {
    reason = "the modulus's most significant byte is zero";
    return false;
  }
  return true;
}

bool CreateKey(RsaKey& key) {
  const std::string path = ConfiguredKeyFile();
  // Held during the load and the warning too, so nothing called from here may call CreateKey
  // again: the mutex is not recursive.
  std::lock_guard<std::mutex> lock(g_keyLock);
  if (!g_haveKey || path != g_keyPath) {
    std::string reason;
    // Loaded into a local, so a failed attempt leaves the cached pair and its path as they were.
    // The next call with the failing path tries the file again.
    RsaKey loaded;
    if (!LoadKey(path, loaded, reason)) {
      zd_sev_msg(ZD_WARNING, "encryption key unavailable: %s", reason.c_str());
      return false;
    }
    g_key = loaded;
    g_keyPath = path;
    g_haveKey = true;
  }
  key = g_key;
  return true;
}

}  // namespace zddll
