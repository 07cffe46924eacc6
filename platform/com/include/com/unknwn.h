// IUnknown and IClassFactory: the reference-counted base every interface
// derives from. An object is freed at its last Release.
#pragma once
#include "com/comtypes.h"

#define STDMETHODCALLTYPE
#define STDMETHOD(method) virtual HRESULT method
#define STDMETHOD_(type, method) virtual type method
#define STDMETHODIMP HRESULT
#define STDMETHODIMP_(type) type
// STDMETHOD(Reset)() PURE expands to virtual HRESULT Reset() = 0.
#define PURE = 0

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID riid, void** ppv) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

  // Takes the id from the pointer's type, so the two cannot disagree; a type without
  // ZOR_DEFINE_IID does not compile.
  template <class Q>
  HRESULT QueryInterface(Q** pp) {
    return QueryInterface(ZorIIDOf<Q>(), reinterpret_cast<void**>(pp));
  }

 protected:
  // Protected and non-virtual: delete through an interface pointer does not compile, and the
  // vtable gains no destructor slot.
  ~IUnknown() = default;
};
ZOR_DEFINE_IID(IUnknown, "00000000-0000-0000-C000-000000000046");

struct IClassFactory : IUnknown {
  // Follows IUnknown's three vtable slots; reordering breaks callers already built.
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) = 0;
  virtual HRESULT LockServer(BOOL lock) = 0;

 protected:
  ~IClassFactory() = default;
};
ZOR_DEFINE_IID(IClassFactory, "00000001-0000-0000-C000-000000000046");
