// Registration of in-process classes under HKEY_CLASSES_ROOT:
//   CLSID\{clsid}                 default = description; ProgID, VersionIndependentProgID
//   CLSID\{clsid}\InprocServer32  default = the module's path; ThreadingModel
//   <ProgID>\CLSID, <VersionIndependentProgID>\CLSID and \CurVer
// Any thread may call these; each write goes straight to the registry.
#pragma once
#include <string>

#include "com/comtypes.h"

struct ZorClassRegistration {
  CLSID clsid;
  const char* description;     // may be null
  const char* progId;          // may be null: no ProgID keys
  const char* versionIndependentProgId;  // may be null
  const char* threadingModel;  // "Apartment", "Both", "Free" or null for none
  std::string modulePath;      // the shared library that serves the class
};

ZOR_PLATFORM_API HRESULT ZorRegisterClass(const ZorClassRegistration& reg);
// Removes the class's keys and its ProgID keys when they name this class.
ZOR_PLATFORM_API HRESULT ZorUnregisterClass(const ZorClassRegistration& reg);
// The path of the shared library (or program) that holds address.
ZOR_PLATFORM_API std::string ZorModulePathOf(const void* address);

// The class a ProgID names (its CLSID key; a version-independent ProgID
// through CurVer when it has no CLSID key of its own). REGDB_E_CLASSNOTREG
// for a ProgID that is not registered.
ZOR_PLATFORM_API HRESULT ZorCLSIDFromProgID(const char* progId, CLSID* clsid);
