// The registration of a module's type library under HKEY_CLASSES_ROOT\TypeLib
// (its name and the module's path for one version) and of the TypeLib and
// Programmable keys of a class that it describes. Header-only, so each
// module names its own path. Any thread.
#pragma once
#include <cstring>
#include <string>

#include "com/registration.h"
#include "win/registry.h"

constexpr HRESULT TYPE_E_LIBNOTREGISTERED = static_cast<HRESULT>(0x8002801Du);

namespace zortypelib {

inline LSTATUS SetDefault(const std::string& path, const char* value) {
  HKEY key = nullptr;
  LSTATUS st = RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                               nullptr, &key, nullptr);
  if (st != ERROR_SUCCESS) return st;
  if (value)
    st = RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                        static_cast<DWORD>(std::strlen(value) + 1));
  RegCloseKey(key);
  return st;
}

inline std::string LibKey(REFGUID libid) { return "TypeLib\\" + ZorStringFromGUID(libid); }

// version is "major.minor"; modulePath the library that carries it.
inline HRESULT Register(REFGUID libid, const char* version, const char* name, REFCLSID clsid,
                        const std::string& modulePath) {
  const std::string lib = ZorStringFromGUID(libid);
  const std::string cls = "CLSID\\" + ZorStringFromGUID(clsid);
  const std::string ver = LibKey(libid) + "\\" + version;
  if (SetDefault(cls + "\\TypeLib", lib.c_str()) != ERROR_SUCCESS ||
      SetDefault(cls + "\\Programmable", nullptr) != ERROR_SUCCESS || SetDefault(ver, name) != ERROR_SUCCESS ||
      SetDefault(ver + "\\0\\linux", modulePath.c_str()) != ERROR_SUCCESS)
    return SELFREG_E_CLASS;
  return S_OK;
}

inline HRESULT Unregister(REFGUID libid) {
  LSTATUS st = RegDeleteTreeA(HKEY_CLASSES_ROOT, LibKey(libid).c_str());
  return st == ERROR_SUCCESS || st == ERROR_FILE_NOT_FOUND ? S_OK : SELFREG_E_CLASS;
}

inline HRESULT CheckRegistered(REFGUID libid, WORD major, WORD minor) {
  HKEY key = nullptr;
  std::string path = LibKey(libid) + "\\" + std::to_string(major) + "." + std::to_string(minor);
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return TYPE_E_LIBNOTREGISTERED;
  RegCloseKey(key);
  return S_OK;
}

}  // namespace zortypelib
