// CComModule: a COM module's object map, its class objects and its
// registration, in the shape of ATL's module of that name. A module has one
// instance (conventionally _Module); DllGetClassObject, DllCanUnloadNow,
// DllRegisterServer and DllUnregisterServer forward to it.
#pragma once
#include <mutex>

#include "com/atlfactory.h"
#include "com/registration.h"
#include "win/thread.h"

constexpr DWORD THREADFLAGS_APARTMENT = 0x1;
constexpr DWORD THREADFLAGS_BOTH = 0x2;
constexpr DWORD THREADFLAGS_FREE = 0x4;

struct _ATL_OBJMAP_ENTRY {
  const CLSID* pclsid;
  HRESULT (*pfnUpdateRegistry)(BOOL bRegister);
  _ATL_CREATORFUNC* pfnGetClassObject;  // null for classes created only inside the module
  _ATL_CREATORFUNC* pfnCreateInstance;
  IUnknown* pCF;  // the class object once made
};

#define BEGIN_OBJECT_MAP(x) static _ATL_OBJMAP_ENTRY x[] = {
#define OBJECT_ENTRY(clsid, class) \
  {&(clsid), class::UpdateRegistry, class::_ClassFactoryCreatorClass::CreateInstance, class::_CreatorClass::CreateInstance, nullptr},
#define OBJECT_ENTRY_NON_CREATEABLE(class) {&CLSID_NULL, class::UpdateRegistry, nullptr, nullptr, nullptr},
#define END_OBJECT_MAP() {nullptr, nullptr, nullptr, nullptr, nullptr}};

class CComModule;
// The module's instance, set by its constructor (one per module).
inline CComModule* _pAtlModule = nullptr;

class CComModule {
 public:
  CComModule() { _pAtlModule = this; }
  ~CComModule() {
    Term();
    if (_pAtlModule == this) _pAtlModule = nullptr;
  }
  CComModule(const CComModule&) = delete;
  CComModule& operator=(const CComModule&) = delete;

  HRESULT Init(_ATL_OBJMAP_ENTRY* map, HINSTANCE instance, const GUID* plibid = nullptr) {
    m_pObjMap = map;
    m_hInst = instance;
    if (plibid) m_libid = *plibid;
    return S_OK;
  }
  // Releases the class objects the module made.
  void Term() {
    std::lock_guard<std::mutex> guard(m_cfLock);
    for (_ATL_OBJMAP_ENTRY* e = m_pObjMap; e && e->pclsid; ++e)
      if (e->pCF) {
        e->pCF->Release();
        e->pCF = nullptr;
      }
  }

  LONG Lock() { return _AtlModuleLock::Lock(); }
  LONG Unlock() { return _AtlModuleLock::Unlock(); }
  LONG GetLockCount() const { return _AtlModuleLock::count.load(); }
  HINSTANCE GetModuleInstance() const { return m_hInst; }
  const GUID& GetTypeLibId() const { return m_libid; }

  HRESULT GetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    for (_ATL_OBJMAP_ENTRY* e = m_pObjMap; e && e->pclsid; ++e) {
      if (!e->pfnGetClassObject || *e->pclsid != clsid) continue;
      std::lock_guard<std::mutex> guard(m_cfLock);
      if (!e->pCF) {
        HRESULT hr = e->pfnGetClassObject(reinterpret_cast<void*>(e->pfnCreateInstance), IID_IUnknown,
                                          reinterpret_cast<void**>(&e->pCF));
        if (FAILED(hr)) return hr;
      }
      return e->pCF->QueryInterface(riid, ppv);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
  }

  HRESULT RegisterServer(BOOL = FALSE, const CLSID* pclsid = nullptr) { return UpdateAll(TRUE, pclsid); }
  HRESULT UnregisterServer(BOOL = FALSE, const CLSID* pclsid = nullptr) { return UpdateAll(FALSE, pclsid); }

  // Writes or removes one class's keys, naming this module's shared library.
  HRESULT UpdateRegistryClass(REFCLSID clsid, const char* progId, const char* versionIndependentProgId,
                              const char* description, DWORD flags, BOOL bRegister) {
    ZorClassRegistration reg{clsid,
                             description,
                             progId,
                             versionIndependentProgId,
                             (flags & THREADFLAGS_BOTH)        ? "Both"
                             : (flags & THREADFLAGS_FREE)      ? "Free"
                             : (flags & THREADFLAGS_APARTMENT) ? "Apartment"
                                                               : nullptr,
                             ZorModulePathOf(static_cast<const void*>(&_pAtlModule))};
    return bRegister ? ZorRegisterClass(reg) : ZorUnregisterClass(reg);
  }

 private:
  HRESULT UpdateAll(BOOL bRegister, const CLSID* pclsid) {
    for (_ATL_OBJMAP_ENTRY* e = m_pObjMap; e && e->pclsid; ++e) {
      if (pclsid && *e->pclsid != *pclsid) continue;
      if (!e->pfnUpdateRegistry) continue;
      HRESULT hr = e->pfnUpdateRegistry(bRegister);
      if (FAILED(hr) && bRegister) return hr;
    }
    return S_OK;
  }

  _ATL_OBJMAP_ENTRY* m_pObjMap = nullptr;
  HINSTANCE m_hInst = nullptr;
  GUID m_libid{};
  std::mutex m_cfLock;
};

// The class's registration: ProgIDs, description and threading model.
#define DECLARE_REGISTRY(class, pid, vpid, desc, flags)                                                       \
  static HRESULT UpdateRegistry(BOOL bRegister) {                                                            \
    return _pAtlModule ? _pAtlModule->UpdateRegistryClass(GetObjectCLSID(), pid, vpid, desc, flags, bRegister) \
                       : E_UNEXPECTED;                                                                       \
  }
// A class with no registry entries of its own (created only inside its module).
#define DECLARE_NO_REGISTRY() \
  static HRESULT UpdateRegistry(BOOL) { return S_OK; }

// The four entry points of an in-process module that needs nothing more than
// its CComModule: class objects, unloading, registration. The _UNLESS form
// also keeps the module loaded while `busy` holds (an expression). Either form
// keeps it loaded while a thread it started is still in its code.
#define ZOR_COM_MODULE_EXPORTS(module) ZOR_COM_MODULE_EXPORTS_UNLESS(module, false)
#define ZOR_COM_MODULE_EXPORTS_UNLESS(module, busy)                                                        \
  ZOR_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {                          \
    return (module).GetClassObject(clsid, riid, ppv);                                                      \
  }                                                                                                        \
  ZOR_EXPORT HRESULT DllCanUnloadNow() {                                                                   \
    return (module).GetLockCount() == 0 && !(busy) &&                                                      \
                   !ZorThreadsRunningIn(reinterpret_cast<const void*>(&DllCanUnloadNow))                   \
               ? S_OK                                                                                      \
               : S_FALSE;                                                                                  \
  }                                                                                                        \
  ZOR_EXPORT HRESULT DllRegisterServer() { return (module).RegisterServer(); }                             \
  ZOR_EXPORT HRESULT DllUnregisterServer() { return (module).UnregisterServer(); }
