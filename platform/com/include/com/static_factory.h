// ZorStaticClassFactory: the class factory of a class the platform serves
// itself, one static object that lives as long as the process, so it keeps
// no reference count. A derived factory makes the instances.
#pragma once
#include "com/unknwn.h"

class ZorStaticClassFactory : public IClassFactory {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IClassFactory) {
      *ppv = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT LockServer(BOOL) override { return S_OK; }
};
