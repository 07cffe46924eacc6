// The process's session manager made by the module's own class factory in
// the test's process (its services by class id from the test's registry),
// for tests that link the module's code and reach its inner parts.
#pragma once
#include "CComQrxSingletonFactory.h"
#include "CZorComMgr.h"

namespace zortest {

// The manager with the caller's reference, or null (hr says why).
inline CZorComMgr* MakeManagerHere(HRESULT* hr = nullptr) {
  HRESULT result = E_UNEXPECTED;
  CComPtr<IClassFactory> factory;
  IZorComMgr* made = nullptr;
  result = CComCreator<CComObjectCached<CComQrxSingletonFactory<CZorComMgr>>>::CreateInstance(
      nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  if (SUCCEEDED(result)) result = factory->CreateInstance(nullptr, IID_IZorComMgr, reinterpret_cast<void**>(&made));
  if (hr) *hr = result;
  return SUCCEEDED(result) ? static_cast<CZorComMgr*>(made) : nullptr;
}

}  // namespace zortest
