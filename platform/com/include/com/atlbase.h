// ATL-shaped basics for module code: smart pointers, BSTR and VARIANT
// holders, critical sections, activation and error reporting.
#pragma once
#include "com/atlbstr.h"
#include "com/atlerror.h"
#include "com/atlptr.h"
#include "com/atlthread.h"
#include "com/atlvariant.h"
#include "com/objbase.h"
#include "com/oleauto.h"

template <class T>
HRESULT CComPtr<T>::CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context) {
  if (p) return E_UNEXPECTED;  // would leak the pointer it holds
  return ::CoCreateInstance(clsid, outer, context, ZorIIDOf<T>(), reinterpret_cast<void**>(&p));
}
