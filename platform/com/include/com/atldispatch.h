// IDispatchImpl: the IDispatch half of a dual interface. There are no type
// libraries: GetIDsOfNames and Invoke are served from the interface's
// description (ZorDispOf<T>, declared beside the interface), and a class
// whose interface has none answers every name and dispatch id as unknown
// unless it overrides them. Type information is not served.
#pragma once
#include "com/dispinvoke.h"

template <class T, const IID* piid = &ZorIIDOf<T>(), const GUID* plibid = &GUID_NULL, WORD wMajor = 1, WORD wMinor = 0>
class IDispatchImpl : public T {
 public:
  HRESULT GetTypeInfoCount(UINT* pctinfo) override {
    if (!pctinfo) return E_POINTER;
    *pctinfo = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override {
    if (ppTInfo) *ppTInfo = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT cNames, LCID, DISPID* dispids) override {
    return ZorDispGetIDsOfNames(ZorDispOf<T>, riid, names, cNames, dispids);
  }
  HRESULT Invoke(DISPID dispid, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* excepInfo, UINT* argErr) override {
    return ZorDispInvoke(ZorDispOf<T>, static_cast<T*>(this), dispid, riid, flags, params, result, excepInfo, argErr);
  }
};
