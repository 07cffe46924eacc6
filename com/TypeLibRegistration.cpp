#include "TypeLibRegistration.h"

#include <cstring>
#include <string>

#include "com/registration.h"
#include "idl/zorcom.h"
#include "win/registry.h"

namespace {
constexpr const char* kTypeLibName = "ZorCom 2.0 Type Library";

LSTATUS SetDefault(const std::string& path, const char* value) {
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

std::string LibKey() { return "TypeLib\\" + ZorStringFromGUID(LIBID_ZORCOMLib); }
}  // namespace

HRESULT RegisterComTypeLib(REFCLSID clsid) {
  const std::string libid = ZorStringFromGUID(LIBID_ZORCOMLib);
  const std::string cls = "CLSID\\" + ZorStringFromGUID(clsid);
  const std::string path = ZorModulePathOf(reinterpret_cast<const void*>(&RegisterComTypeLib));
  if (SetDefault(cls + "\\TypeLib", libid.c_str()) != ERROR_SUCCESS ||
      SetDefault(cls + "\\Programmable", nullptr) != ERROR_SUCCESS ||
      SetDefault(LibKey() + "\\2.0", kTypeLibName) != ERROR_SUCCESS ||
      SetDefault(LibKey() + "\\2.0\\0\\linux", path.c_str()) != ERROR_SUCCESS)
    return SELFREG_E_CLASS;
  return S_OK;
}

HRESULT UnregisterComTypeLib() {
  LSTATUS st = RegDeleteTreeA(HKEY_CLASSES_ROOT, LibKey().c_str());
  return st == ERROR_SUCCESS || st == ERROR_FILE_NOT_FOUND ? S_OK : SELFREG_E_CLASS;
}

HRESULT CheckComTypeLibRegistered(WORD major, WORD minor) {
  HKEY key = nullptr;
  std::string path = LibKey() + "\\" + std::to_string(major) + "." + std::to_string(minor);
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return TYPE_E_LIBNOTREGISTERED;
  RegCloseKey(key);
  return S_OK;
}
