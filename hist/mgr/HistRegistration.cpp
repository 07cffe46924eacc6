// The module's registry entries: the manager under its ProgIDs, the tick
// object under its class id only (its key names the ProgIDs, but they get
// no keys of their own), both with the type library.
#include "CZorHistMgr.h"
#include "CZorHistTick.h"
#include "ZorTypeLib.h"

namespace {
constexpr const char* kTypeLibName = "ZorHist 1.0 Type Library";

const void* ModuleAddress() { return reinterpret_cast<const void*>(&CZorHistMgr::UpdateRegistry); }
}  // namespace

HRESULT CZorHistMgr::UpdateRegistry(BOOL bRegister) {
  if (!_pAtlModule) return E_UNEXPECTED;
  HRESULT hr = _pAtlModule->UpdateRegistryClass(CLSID_ZorHistMgr, "Ravelin.ZorHistMgr.1", "Ravelin.ZorHistMgr",
                                                "ZorHistMgr Class", THREADFLAGS_BOTH, bRegister);
  if (FAILED(hr)) return hr;
  if (!bRegister) return zortypelib::Unregister(LIBID_ZORHISTLib);
  return zortypelib::Register(LIBID_ZORHISTLib, "1.0", kTypeLibName, CLSID_ZorHistMgr,
                              ZorModulePathOf(ModuleAddress()));
}

HRESULT CZorHistTick::UpdateRegistry(BOOL bRegister) {
  if (!_pAtlModule) return E_UNEXPECTED;
  HRESULT hr = _pAtlModule->UpdateRegistryClass(CLSID_ZorHistTick, nullptr, nullptr, "ZorHistTick Class",
                                                THREADFLAGS_BOTH, bRegister);
  if (FAILED(hr) || !bRegister) return hr;
  const std::string cls = "CLSID\\" + ZorStringFromGUID(CLSID_ZorHistTick);
  if (zortypelib::SetDefault(cls + "\\ProgID", "Ravelin.ZorHistTick.1") != ERROR_SUCCESS ||
      zortypelib::SetDefault(cls + "\\VersionIndependentProgID", "Ravelin.ZorHistTick") != ERROR_SUCCESS)
    return SELFREG_E_CLASS;
  return zortypelib::Register(LIBID_ZORHISTLib, "1.0", kTypeLibName, CLSID_ZorHistTick,
                              ZorModulePathOf(ModuleAddress()));
}
