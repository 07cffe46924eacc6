// Fake objects the order client's events carry (open order, history record,
// position, account): free-threaded, and counting the queries for their own
// interface so a test sees whether a sink asked for it.
#pragma once
#include <atomic>

#include <zortest/com_fake.h>
#include <zortest/interface_stubs.h>

#include "idl/zororders.h"

namespace zortest {

// Starts with one reference, the creator's.
template <class I>
class FakeEventObject final : public InterfaceStub<I> {
 public:
  FakeEventObject() : InterfaceStub<I>(FakeLife::kDeletesItself, {IID_IDispatch}) {}
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }

  mutable std::atomic<int> ownInterfaceQueries{0};
  bool answersOwnInterface = true;

 protected:
  bool Answers(REFIID riid) const override {
    if (riid == ZorIIDOf<I>()) {
      ++ownInterfaceQueries;
      return answersOwnInterface;
    }
    return InterfaceStub<I>::Answers(riid);
  }
};

using FakeOpenOrder = FakeEventObject<IZorOpenOrder>;
using FakeOrderHistory = FakeEventObject<IZorOrderHistory>;
using FakePosition = FakeEventObject<IZorPosition>;
using FakeAccount = FakeEventObject<IZorAccount>;

}  // namespace zortest
