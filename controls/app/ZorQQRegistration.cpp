/*
 * Writes and removes the registry keys by which COM finds the controls, their property pages and
 * the type library. Registering and unregistering both start with the type library and then hand
 * the classes to the ATL module; registering adds the AppID keys last. Each stops at the first
 * failure and does not undo what earlier steps wrote.
 */
#include "ZorQQRegistration.h"

#include <string>

#include "ZorTypeLib.h"
#include "com/atlmodule.h"
#include "idl/zorqq.h"

namespace {
constexpr const char* kTypeLibName = "ZorQQ ActiveX Control module";
constexpr HRESULT SELFREG_E_TYPELIB_CODE = static_cast<HRESULT>(0x80040200u);  // SELFREG_E_TYPELIB


// The address of a function in this module identifies the module, so the path is that of the file
// actually loaded.
std::string ModulePath() { return ZorModulePathOf(reinterpret_cast<const void*>(&ZorQQRegister)); }

LSTATUS SetValue(const std::string& path, const char* name, const char* value) {
  HKEY key = nullptr;
  LSTATUS st = RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                               nullptr, &key, nullptr);
  if (st != ERROR_SUCCESS) return st;
  // The size of a REG_SZ value includes the terminating null: a class id string of 38 characters
  // is written as 39 bytes.
  st = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                      static_cast<DWORD>(std::char_traits<char>::length(value) + 1));
  RegCloseKey(key);
  return st;
}
}  // namespace

HRESULT ZorQQRegisterTypeLib(BOOL bRegister) {
  if (!bRegister) return zortypelib::Unregister(LIBID_ZORQQLib);
  const std::string lib = zortypelib::LibKey(LIBID_ZORQQLib) + "\\2.0";
  if (zortypelib::SetDefault(lib, kTypeLibName) != ERROR_SUCCESS ||
      zortypelib::SetDefault(lib + "\\0\\linux", ModulePath().c_str()) != ERROR_SUCCESS)
    return SELFREG_E_TYPELIB_CODE;
  return S_OK;
}

HRESULT ZorQQRegisterControlKeys(REFCLSID clsid, DWORD miscStatus, int bitmap) {
  const std::string cls = "CLSID\\" + ZorStringFromGUID(clsid);
  const std::string misc = std::to_string(miscStatus);
  const std::string toolbox = ModulePath() + ", " + std::to_string(bitmap);
  const std::string lib = ZorStringFromGUID(LIBID_ZORQQLib);
  if (zortypelib::SetDefault(cls + "\\Control", nullptr) != ERROR_SUCCESS ||
      zortypelib::SetDefault(cls + "\\MiscStatus", "0") != ERROR_SUCCESS ||
      zortypelib::SetDefault(cls + "\\MiscStatus\\1", misc.c_str()) != ERROR_SUCCESS ||
      zortypelib::SetDefault(cls + "\\ToolboxBitmap32", toolbox.c_str()) != ERROR_SUCCESS ||
      zortypelib::SetDefault(cls + "\\Version", "2.0") != ERROR_SUCCESS ||
      zortypelib::SetDefault(cls + "\\TypeLib", lib.c_str()) != ERROR_SUCCESS)
    return SELFREG_E_CLASS;
  return S_OK;
}

HRESULT ZorQQRegister() {
  HRESULT hr = ZorQQRegisterTypeLib(TRUE);
  if (FAILED(hr)) return SELFREG_E_TYPELIB_CODE;
  // Without an ATL module there is no object map to register from, which is reported as a class
  // failure.
  if (!_pAtlModule || FAILED(_pAtlModule->RegisterServer())) return SELFREG_E_CLASS;
  // The AppID keys (kept when the module unregisters).
  const std::string appId = ZorStringFromGUID(APPID_ZorQQ);
  if (zortypelib::SetDefault("AppID\\" + appId, "ZorQQ") != ERROR_SUCCESS ||
      SetValue("AppID\\ZorQQ.EXE", "AppID", appId.c_str()) != ERROR_SUCCESS)
    return E_FAIL;
  return S_OK;
}

HRESULT ZorQQUnregister() {
  // If the type library's entries cannot be removed, the classes stay registered.
  if (FAILED(ZorQQRegisterTypeLib(FALSE))) return SELFREG_E_TYPELIB_CODE;
  if (!_pAtlModule || FAILED(_pAtlModule->UnregisterServer())) return SELFREG_E_CLASS;
  return S_OK;
}
