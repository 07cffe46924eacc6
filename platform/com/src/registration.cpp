// Class registration keys under HKEY_CLASSES_ROOT.
#include "com/registration.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "win/registry.h"

namespace {
// Writes, reads and removes the registry keys that tie a class id to its module and its ProgIDs.
// Registration fills the CLSID key first and the ProgID keys after it, and stops at the first
// failure, leaving what was written so far. Look-up goes the other way, from a ProgID to class id
// text and through the GUID parser to the binary id.
LSTATUS SetDefault(HKEY root, const std::string& path, const char* value, const char* name = nullptr) {
  HKEY key = nullptr;
  LSTATUS st = RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                               nullptr);
  if (st != ERROR_SUCCESS) return st;
  // A null value just makes sure the key exists; a null name addresses the key's default value.
  if (value)
    st = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                        static_cast<DWORD>(std::strlen(value) + 1));
  RegCloseKey(key);
  return st;
}

// The default value of a key, empty when the key or value is missing.
std::string ReadDefault(const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  char buf[512];
  DWORD size = sizeof buf, type = 0;
  std::string out;
  // A value longer than the buffer makes the query fail and so reads as empty, as does one that is
  // not REG_SZ.
  if (RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) == ERROR_SUCCESS &&
      type == REG_SZ && size > 0) {
    buf[sizeof buf - 1] = '\0';
    // Stored strings may lack a terminator, so the byte count bounds the length too.
    out.assign(buf, strnlen(buf, size));
  }
  RegCloseKey(key);
  return out;
}

// A class without this name is no error: a null or empty progId writes nothing and succeeds.
HRESULT WriteProgId(const char* progId, const char* description, const std::string& clsid, const char* curVer) {
  if (!progId || !*progId) return S_OK;
  std::string base = progId;
  if (SetDefault(HKEY_CLASSES_ROOT, base, description) != ERROR_SUCCESS ||
      SetDefault(HKEY_CLASSES_ROOT, base + "\\CLSID", clsid.c_str()) != ERROR_SUCCESS)
    return SELFREG_E_CLASS;
  if (curVer && SetDefault(HKEY_CLASSES_ROOT, base + "\\CurVer", curVer) != ERROR_SUCCESS) return SELFREG_E_CLASS;
  return S_OK;
}

void RemoveProgId(const char* progId, const std::string& clsid) {
  if (!progId || !*progId) return;
  // Only when it still names this class: another module may have taken it over.
  if (ReadDefault(std::string(progId) + "\\CLSID") == clsid) RegDeleteTreeA(HKEY_CLASSES_ROOT, progId);
}
}  // namespace

HRESULT ZorRegisterClass(const ZorClassRegistration& reg) {
  // Checked before the first write, so this failure leaves the registry untouched.
  if (reg.modulePath.empty()) return SELFREG_E_CLASS;
  std::string clsid = ZorStringFromGUID(reg.clsid);
  std::string key = "CLSID\\" + clsid;
  const char* desc = reg.description ? reg.description : "";
  if (SetDefault(HKEY_CLASSES_ROOT, key, desc) != ERROR_SUCCESS ||
      SetDefault(HKEY_CLASSES_ROOT, key + "\\InprocServer32", reg.modulePath.c_str()) != ERROR_SUCCESS)
    return SELFREG_E_CLASS;
  if (reg.threadingModel &&
      SetDefault(HKEY_CLASSES_ROOT, key + "\\InprocServer32", reg.threadingModel, "ThreadingModel") != ERROR_SUCCESS)
    return SELFREG_E_CLASS;
  if (reg.progId && SetDefault(HKEY_CLASSES_ROOT, key + "\\ProgID", reg.progId) != ERROR_SUCCESS)
    return SELFREG_E_CLASS;
  if (reg.versionIndependentProgId &&
      SetDefault(HKEY_CLASSES_ROOT, key + "\\VersionIndependentProgID", reg.versionIndependentProgId) != ERROR_SUCCESS)
    return SELFREG_E_CLASS;
  // The versioned name gets no CurVer; the version-independent one below points at it, as
  // "App.Thing" would at "App.Thing.2".
  HRESULT hr = WriteProgId(reg.progId, desc, clsid, nullptr);
  if (SUCCEEDED(hr)) hr = WriteProgId(reg.versionIndependentProgId, desc, clsid, reg.progId);
  return hr;
}

HRESULT ZorUnregisterClass(const ZorClassRegistration& reg) {
  std::string clsid = ZorStringFromGUID(reg.clsid);
  RemoveProgId(reg.progId, clsid);
  RemoveProgId(reg.versionIndependentProgId, clsid);
  LSTATUS st = RegDeleteTreeA(HKEY_CLASSES_ROOT, ("CLSID\\" + clsid).c_str());
  // A missing key counts as success, so a class can be unregistered twice.
  return st == ERROR_SUCCESS || st == ERROR_FILE_NOT_FOUND ? S_OK : SELFREG_E_CLASS;
}

// Asks the dynamic linker which module contains the address. The result is the resolved absolute
// path, the linker's own name for the module if resolving fails, or empty if no module is found.
std::string ZorModulePathOf(const void* address) {
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_fname || !*info.dli_fname) return {};
  char resolved[PATH_MAX];
  if (realpath(info.dli_fname, resolved)) return resolved;
  return info.dli_fname;
}

HRESULT ZorCLSIDFromProgID(const char* progId, CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_NULL;
  if (!progId || !*progId) return REGDB_E_CLASSNOTREG;
  std::string text = ReadDefault(std::string(progId) + "\\CLSID");
  if (text.empty()) {
    const std::string current = ReadDefault(std::string(progId) + "\\CurVer");
    // Follows CurVer for one step only; a CurVer that names the ProgID itself would just repeat
    // the failed read.
    if (!current.empty() && current != progId) text = ReadDefault(current + "\\CLSID");
  }
  // The parser writes its output only on success, so malformed text leaves CLSID_NULL in place.
  return !text.empty() && ZorGUIDFromString(text.c_str(), clsid) ? S_OK : REGDB_E_CLASSNOTREG;
}
