/*
 * Opens or creates the registry keys behind the settings. Both functions try the machine-wide hive
 * first and turn to the user's own only when access is denied; the caller closes the returned key
 * with RegCloseKey.
 */
#include "settings_key.h"

#include <cstdio>

namespace zddll {

namespace {

constexpr char kRoot[] = "Software\\Ravelin\\";

// "Software\Ravelin\" + key in a 1024-byte buffer; false when the path does
// not fit, rather than opening a shortened (wrong) key.
bool BuildPath(const char* key, char (&path)[1024]) {
  if (key == nullptr) return false;
  const int n = std::snprintf(path, sizeof path, "%s%s", kRoot, key);
  // snprintf answers the length the whole path needs, so 1023 characters still fit with the zero
  // and 1024 do not.
  return n >= 0 && n < static_cast<int>(sizeof path);
}

}  // namespace

HKEY OpenSettingsKey(const char* key) {
  char path[1024];
  if (!BuildPath(key, path)) return nullptr;
  HKEY result = nullptr;
  LSTATUS st = RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_ALL_ACCESS, &result);
  // A key that is merely absent from the machine hive gives null, without a look at the user's
  // hive.
  if (st == static_cast<LSTATUS>(ERROR_ACCESS_DENIED)) {
    st = RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_ALL_ACCESS, &result);
  }
  return st == ERROR_SUCCESS ? result : nullptr;
}

HKEY GetDefaultKey(const char* key) {
  char path[1024];
  if (!BuildPath(key, path)) return nullptr;
  HKEY result = nullptr;
  DWORD disposition = 0;
  // Opens the key when it already exists, so writers need no separate check.
  LSTATUS st = RegCreateKeyExA(HKEY_LOCAL_MACHINE, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                               nullptr, &result, &disposition);
  if (st == static_cast<LSTATUS>(ERROR_ACCESS_DENIED)) {
    st = RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                         &result, &disposition);
  }
  return st == ERROR_SUCCESS ? result : nullptr;
}

}  // namespace zddll
