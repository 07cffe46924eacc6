// Late-bound reads as a host without a type library makes them: the member's
// id by name, then get or method with one argument at most. A Reply owns what
// the call handed back, its exception texts included.
#pragma once
#include <gtest/gtest.h>

#include "com/atlbase.h"
#include "com/atlvariant.h"
#include "com/bstr.h"
#include "com/atlbstr.h"

namespace latebound {

struct Reply {
  HRESULT hr = E_UNEXPECTED;
  CComVariant value;
  EXCEPINFO info{};
  ~Reply() {
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
  }
};

inline DISPID IdOf(IDispatch* d, const wchar_t* name) {
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  DISPID id = DISPID_UNKNOWN;
  EXPECT_EQ(d->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK) << ZorUtf8FromWide(name);
  return id;
}

// A late-bound read: get or method, one argument at most.
inline void Get(IDispatch* d, DISPID id, Reply& r, const VARIANT* arg = nullptr) {
  VARIANT copy;
  VariantInit(&copy);
  if (arg) VariantCopy(&copy, arg);
  DISPPARAMS params{arg ? &copy : nullptr, nullptr, arg ? 1U : 0U, 0};
  UINT argErr = 0;
  r.hr = d->Invoke(id, IID_NULL, 0, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params, &r.value, &r.info, &argErr);
  VariantClear(&copy);
}

}  // namespace latebound
