/*
 * Binds the shared type library helpers to this module's library, its name and version 2.0.
 */
#include "TypeLibRegistration.h"

#include "ZorTypeLib.h"
#include "idl/zorcom.h"

namespace {
constexpr const char* kTypeLibName = "ZorCom 2.0 Type Library";
}  // namespace

HRESULT RegisterComTypeLib(REFCLSID clsid) {
  // This function's own address serves to find the path of the module that holds it.
  return zortypelib::Register(LIBID_ZORCOMLib, "2.0", kTypeLibName, clsid,
                              ZorModulePathOf(reinterpret_cast<const void*>(&RegisterComTypeLib)));
}

HRESULT UnregisterComTypeLib() { return zortypelib::Unregister(LIBID_ZORCOMLib); }

HRESULT CheckComTypeLibRegistered(WORD major, WORD minor) {
  return zortypelib::CheckRegistered(LIBID_ZORCOMLib, major, minor);
}
