// In-process activation: class id -> registered shared library -> its
// DllGetClassObject. Loaded libraries stay loaded until CoFreeUnusedLibraries
// finds that they can go.
#include <dlfcn.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "builtin_classes.h"
#include "com/errorinfo.h"
#include "com/objbase.h"
#include "win/registry.h"

namespace {
struct Library {
  void* handle = nullptr;
  LPFNGETCLASSOBJECT getClassObject = nullptr;
  LPFNCANUNLOADNOW canUnloadNow = nullptr;
};

struct LibraryTable {
  std::mutex lock;
  std::map<std::string, Library> byPath;
};

LibraryTable& Libraries() {
  static LibraryTable* table = new LibraryTable;  // outlives every module that may still call in
  return *table;
}

// The InprocServer32 path registered for clsid, or an error.
HRESULT LookUpServer(REFCLSID clsid, std::string& path) {
  std::string key = "CLSID\\" + ZorStringFromGUID(clsid) + "\\InprocServer32";
  HKEY hkey = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &hkey) != ERROR_SUCCESS) return REGDB_E_CLASSNOTREG;
  DWORD type = 0, size = 0;
  LSTATUS st = RegQueryValueExA(hkey, nullptr, nullptr, &type, nullptr, &size);
  if (st == ERROR_SUCCESS && type == REG_SZ && size > 1) {
    std::string buf(size, '\0');
    st = RegQueryValueExA(hkey, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buf.data()), &size);
    path.assign(buf.c_str());
  }
  RegCloseKey(hkey);
  if (st != ERROR_SUCCESS || type != REG_SZ || path.empty()) return REGDB_E_CLASSNOTREG;
  return S_OK;
}

HRESULT LoadLibraryFor(const std::string& path, Library& out) {
  LibraryTable& table = Libraries();
  std::lock_guard<std::mutex> guard(table.lock);
  auto it = table.byPath.find(path);
  if (it != table.byPath.end()) {
    out = it->second;
    return S_OK;
  }
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    return ZorSetErrorInfo("CoCreateInstance", why ? why : path.c_str(), IID_IClassFactory, CO_E_DLLNOTFOUND);
  }
  Library lib;
  lib.handle = handle;
  lib.getClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(dlsym(handle, "DllGetClassObject"));
  lib.canUnloadNow = reinterpret_cast<LPFNCANUNLOADNOW>(dlsym(handle, "DllCanUnloadNow"));
  if (!lib.getClassObject) {
    dlclose(handle);
    std::string why = path + " exports no DllGetClassObject";
    return ZorSetErrorInfo("CoCreateInstance", why.c_str(), IID_IClassFactory, CO_E_ERRORINDLL);
  }
  table.byPath.emplace(path, lib);
  out = lib;
  return S_OK;
}
}  // namespace

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID riid, void** ppv) {
  if (!ppv) return E_INVALIDARG;
  *ppv = nullptr;
  // Only in-process servers exist on this platform.
  if (!(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
  HRESULT builtin = zorole::GetBuiltinClassObject(clsid, riid, ppv);
  if (builtin != CLASS_E_CLASSNOTAVAILABLE) return builtin;
  std::string path;
  HRESULT hr = LookUpServer(clsid, path);
  if (FAILED(hr)) return hr;
  Library lib;
  hr = LoadLibraryFor(path, lib);
  if (FAILED(hr)) return hr;
  return lib.getClassObject(clsid, riid, ppv);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** ppv) {
  if (!ppv) return E_INVALIDARG;
  *ppv = nullptr;
  // An aggregating caller may only ask for the inner unknown.
  if (outer && riid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
  IClassFactory* factory = nullptr;
  HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  if (FAILED(hr)) return hr;
  hr = factory->CreateInstance(outer, riid, ppv);
  factory->Release();
  return hr;
}

void CoFreeUnusedLibraries() {
  LibraryTable& table = Libraries();
  std::lock_guard<std::mutex> guard(table.lock);
  for (auto it = table.byPath.begin(); it != table.byPath.end();) {
    if (it->second.canUnloadNow && it->second.canUnloadNow() == S_OK) {
      dlclose(it->second.handle);
      it = table.byPath.erase(it);
    } else {
      ++it;
    }
  }
}
