// Fake objects the order client's events carry (open order, history record,
// position, account): free-threaded, and counting the queries for their own
// interface so a test sees whether a sink asked for it.
#pragma once
#include <atomic>

#include "com/atlcom.h"
#include "idl/zororders.h"

namespace zortest {

template <class I>
class FakeEventObject final : public I {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == ZorIIDOf<I>()) ++ownInterfaceQueries;
    if (riid == IID_IUnknown || riid == IID_IDispatch || (answersOwnInterface && riid == ZorIIDOf<I>())) {
      *ppv = static_cast<I*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override {
    ULONG n = --refs;
    if (n == 0) delete this;
    return n;
  }
  HRESULT GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }

  // Starts with one reference, the creator's.
  std::atomic<ULONG> refs{1};
  std::atomic<int> ownInterfaceQueries{0};
  bool answersOwnInterface = true;
};

using FakeOpenOrder = FakeEventObject<IZorOpenOrder>;
using FakeOrderHistory = FakeEventObject<IZorOrderHistory>;
using FakePosition = FakeEventObject<IZorPosition>;
using FakeAccount = FakeEventObject<IZorAccount>;

}  // namespace zortest
