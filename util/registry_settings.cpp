// The global settings exports: typed values below Software\Ravelin\<key>.
// A getter answers the caller's default for a value that is missing or of the
// wrong type, and writes that default back. A stored string too long for the
// buffer is answered with the default too, but is kept in the registry: a
// caller with a larger buffer still reads it.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <unistd.h>

#include "settings_key.h"
#include "text_out.h"
#include "zddll.h"

namespace {

using zddll::GetDefaultKey;
using zddll::OpenSettingsKey;

constexpr DWORD kSmallBuffer = 256;  // booleans and the working directory

// Closes a settings key at the end of a scope.
class KeyHolder {
 public:
  explicit KeyHolder(HKEY key) : key_(key) {}
  ~KeyHolder() {
    if (key_) RegCloseKey(key_);
  }
  KeyHolder(const KeyHolder&) = delete;
  KeyHolder& operator=(const KeyHolder&) = delete;
  HKEY get() const { return key_; }

 private:
  HKEY key_;
};

enum class Stored { Present, Missing, TooLong };

// Reads a REG_SZ value into buf (size bytes) and leaves it terminated.
Stored ReadString(HKEY key, const char* value, char* buf, DWORD size, bool emptyIsMissing) {
  if (key == nullptr) return Stored::Missing;
  DWORD type = REG_NONE, stored = 0;
  if (RegQueryValueExA(key, value, nullptr, &type, nullptr, &stored) != ERROR_SUCCESS || type != REG_SZ) {
    return Stored::Missing;
  }
  if (stored == 0) {
    if (emptyIsMissing) return Stored::Missing;
    buf[0] = '\0';
    return Stored::Present;
  }
  if (stored > size) return Stored::TooLong;
  DWORD got = size;
  const LSTATUS st = RegQueryValueExA(key, value, nullptr, &type, reinterpret_cast<BYTE*>(buf), &got);
  if (st == static_cast<LSTATUS>(ERROR_MORE_DATA)) return Stored::TooLong;
  if (st != ERROR_SUCCESS || type != REG_SZ || (got == 0 && emptyIsMissing)) return Stored::Missing;
  if (got == 0 || buf[got - 1] == '\0') {
    if (got == 0) buf[0] = '\0';
    return Stored::Present;
  }
  // Stored without its terminator: add one where there is room.
  if (got < size) {
    buf[got] = '\0';
    return Stored::Present;
  }
  return Stored::TooLong;
}

bool IsTrueText(const char* text) {
  const char c = text[0];
  return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

std::string CurrentDirectoryWithSlash() {
  char cwd[PATH_MAX];
  if (::getcwd(cwd, sizeof cwd) == nullptr) return {};
  std::string dir = cwd;
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

bool zd_getWorkingDirectory(char* out, int len) {
  if (out == nullptr || len <= 0) return true;
  char stored[kSmallBuffer];
  Stored state;
  {
    KeyHolder key(OpenSettingsKey("GlobalSettings"));
    state = ReadString(key.get(), "CurrentDirectory", stored, sizeof stored, false);
  }
  if (state == Stored::Present) {
    // As stored, with or without a trailing slash; no terminator when it fills len.
    zddll::CopyOut(stored, out, len);
    return true;
  }
  const std::string dir = CurrentDirectoryWithSlash();
  zddll::CopyTerminated(dir, out, len);
  // The whole directory is stored, never a shortened copy of it.
  if (state == Stored::Missing && !dir.empty()) zd_setStringValue("GlobalSettings", "CurrentDirectory", dir.c_str());
  return true;
}

int zd_getInstallType() { return zd_getIntValue("GlobalSettings", "InstallType", 1); }

int zd_getIntValue(const char* key, const char* value, int defaultValue) {
  {
    KeyHolder k(OpenSettingsKey(key));
    if (k.get()) {
      DWORD type = REG_NONE, data = 0, size = sizeof data;
      if (RegQueryValueExA(k.get(), value, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) == ERROR_SUCCESS &&
          type == REG_DWORD && size == sizeof data) {
        return static_cast<int>(data);
      }
    }
  }
  zd_setIntValue(key, value, defaultValue);
  return defaultValue;
}

bool zd_getBooleanValue(const char* key, const char* value, bool defaultValue) {
  char text[kSmallBuffer];
  Stored state;
  {
    KeyHolder k(OpenSettingsKey(key));
    state = ReadString(k.get(), value, text, sizeof text, false);
  }
  if (state == Stored::Present) return IsTrueText(text);
  if (state == Stored::Missing) zd_setBooleanValue(key, value, defaultValue);
  return defaultValue;
}

void zd_getStringValue(const char* key, const char* value, char* out, int len, const char* defaultValue) {
  if (out == nullptr || len <= 0) return;
  Stored state;
  {
    KeyHolder k(OpenSettingsKey(key));
    state = ReadString(k.get(), value, out, static_cast<DWORD>(len), true);
  }
  if (state == Stored::Present) return;
  const char* text = defaultValue ? defaultValue : "";
  // Cleared, then at most len characters: no terminator when the default fills len.
  std::memset(out, 0, static_cast<size_t>(len));
  std::memcpy(out, text, std::min(std::strlen(text), static_cast<size_t>(len)));
  // The whole default is written, not the part that fitted the caller's buffer.
  if (state == Stored::Missing) zd_setStringValue(key, value, text);
}

bool zd_setIntValue(const char* key, const char* value, int data) {
  KeyHolder k(GetDefaultKey(key));
  if (!k.get()) return false;
  const auto dword = static_cast<DWORD>(data);
  return RegSetValueExA(k.get(), value, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dword), sizeof dword) ==
         ERROR_SUCCESS;
}

bool zd_setBooleanValue(const char* key, const char* value, bool data) {
  return zd_setStringValue(key, value, data ? "True" : "False");
}

bool zd_setStringValue(const char* key, const char* value, const char* text) {
  if (text == nullptr) return false;
  KeyHolder k(GetDefaultKey(key));
  if (!k.get()) return false;
  return RegSetValueExA(k.get(), value, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                        static_cast<DWORD>(std::strlen(text) + 1)) == ERROR_SUCCESS;
}
