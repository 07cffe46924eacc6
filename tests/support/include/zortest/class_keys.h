// Reading what a module's registration wrote under HKEY_CLASSES_ROOT: a
// key's default (or named) text value, and whether a key exists.
#pragma once
#include <string>

#include "win/registry.h"

namespace zortest {

// "<missing>" when the key or the value is not there.
inline std::string ReadClassesValue(const std::string& path, const char* value = nullptr) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return "<missing>";
  char text[512] = {};
  DWORD size = sizeof text, type = 0;
  LSTATUS st = RegQueryValueExA(key, value, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(key);
  return st == ERROR_SUCCESS ? std::string(text) : "<missing>";
}

inline bool ClassesKeyExists(const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

}  // namespace zortest
