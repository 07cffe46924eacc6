// IEnumString: an enumerator of strings, each handed out in memory of the
// task allocator (CoTaskMemAlloc) that the caller frees.
#pragma once
#include "com/unknwn.h"

struct IEnumString : IUnknown {
  // Up to celt strings into rgelt; S_FALSE when fewer remained.
  virtual HRESULT Next(ULONG celt, LPOLESTR* rgelt, ULONG* pceltFetched) = 0;
  virtual HRESULT Skip(ULONG celt) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumString** ppenum) = 0;

 protected:
  ~IEnumString() = default;
};
ZOR_DEFINE_IID(IEnumString, "00000101-0000-0000-C000-000000000046");
