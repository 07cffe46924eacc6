// InterfaceStub<I>: a DispatchFake of I whose own members all answer
// E_NOTIMPL, for fakes that stand for an object but need none of its
// members. Interfaces without members of their own use DispatchFake as is.
#pragma once
#include <zortest/com_fake.h>

#include "idl/zororders.h"

namespace zortest {

// Gives fakes a base whose interface members already fail with E_NOTIMPL, so that a fake overrides
// only what its test needs. The general template adds nothing to DispatchFake but its
// constructors; the specializations fill in the members of the account, position and order
// interfaces. Open orders and order histories take their common members from OrderFieldsStub and
// add their own on top. No stub writes to an output argument, so a caller has to look at the
// HRESULT before using a result.
template <class I>
class InterfaceStub : public DispatchFake<I> {
 public:
  using DispatchFake<I>::DispatchFake;
};

// Without a specialization, members that are still pure virtual would leave the stub abstract and
// no object could be made. A new member of the interface therefore needs a line here, and override
// makes the compiler reject one whose signature does not match.
template <>
class InterfaceStub<IZorAccount> : public DispatchFake<IZorAccount> {
 public:
  using DispatchFake<IZorAccount>::DispatchFake;
  // E_NOTIMPL leaves the pointer as the caller had it, neither null nor an empty string, so a
  // caller that frees the BSTR regardless must have set it to null first.
  HRESULT get_Bank(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_Branch(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_Customer(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_Account(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_SemiDelimited(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_MorningCash(double*) override { return E_NOTIMPL; }
  HRESULT get_MorningExcess(double*) override { return E_NOTIMPL; }
  HRESULT get_CurrentExcess(double*) override { return E_NOTIMPL; }
  HRESULT get_DailyRealizedPL(double*) override { return E_NOTIMPL; }
  HRESULT get_TradesToday(LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT get_CancelsToday(LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT get_SharesToday(LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT get_MorningEquity(double*) override { return E_NOTIMPL; }
  HRESULT get_CurrentEquity(double*) override { return E_NOTIMPL; }
  HRESULT get_MorningBP(double*) override { return E_NOTIMPL; }
  HRESULT get_CurrentBP(double*) override { return E_NOTIMPL; }
  HRESULT get_AcctType(LONG*) override { return E_NOTIMPL; }
  HRESULT get_MornOvernightBP(double*) override { return E_NOTIMPL; }
  HRESULT get_Credit(double*) override { return E_NOTIMPL; }
  HRESULT get_MMRMultiplier(double*) override { return E_NOTIMPL; }
  HRESULT get_PermedForOptions(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_PermedForFutures(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_CurrentOvernightBP(double*) override { return E_NOTIMPL; }
  HRESULT get_IsOmnibusAccount(VARIANT_BOOL*) override { return E_NOTIMPL; }
  // Loading starts nothing and get_State reports nothing, so code that waits for an account to
  // become loaded needs a fake that overrides both.
  HRESULT Load() override { return E_NOTIMPL; }
  HRESULT get_State(enumAcctState*) override { return E_NOTIMPL; }
  HRESULT get_PermedForForex(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_PermedForEquities(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_BaseCurrency(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_MMRUsed(double*) override { return E_NOTIMPL; }
  HRESULT get_RoutingID(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_OvernightExcess(double*) override { return E_NOTIMPL; }
  HRESULT get_PermedForCADEquities(VARIANT_BOOL*) override { return E_NOTIMPL; }
};

// The list has no contents, not even an empty one: get_Count fails rather than giving zero. A test
// of code that handles an empty list has to override it.
template <>
class InterfaceStub<IZorAccounts> : public DispatchFake<IZorAccounts> {
 public:
  using DispatchFake<IZorAccounts>::DispatchFake;
  HRESULT get_Count(LONG*) override { return E_NOTIMPL; }
  // The output is not cleared, unlike in FakeRoutes, where it becomes null before the index is
  // checked. The same holds for the other members here that return an account.
  HRESULT get_Item(LONG, IZorAccount**) override { return E_NOTIMPL; }
  HRESULT get_DefaultAccount(IZorAccount**) override { return E_NOTIMPL; }
  HRESULT put_DefaultAccount(IZorAccount*) override { return E_NOTIMPL; }
  HRESULT Find(BSTR, BSTR, BSTR, BSTR, IZorAccount**) override { return E_NOTIMPL; }
  HRESULT FindBySemiDelimited(BSTR, IZorAccount**) override { return E_NOTIMPL; }
  // No dialog appears, and neither the chosen account nor the flag is written, so this is a failed
  // call and not a user's cancel.
  HRESULT ShowSelectAcctDlg(IZorAccount*, VARIANT_BOOL, IZorAccount**, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get__NewEnum(IUnknown**) override { return E_NOTIMPL; }
  // Locking fails here, while FakeRoutes counts it and succeeds. Code that gives up when it cannot
  // lock never gets as far as the items.
  HRESULT LockItems() override { return E_NOTIMPL; }
  HRESULT UnlockItems() override { return E_NOTIMPL; }
  HRESULT LoadAll() override { return E_NOTIMPL; }
};

// A fake position usually needs a few linked values. A derived class that overrides the share
// counts but not get_Symbol or get_Account still fails when asked which position it is.
template <>
class InterfaceStub<IZorPosition> : public DispatchFake<IZorPosition> {
 public:
  using DispatchFake<IZorPosition>::DispatchFake;
  HRESULT get_Account(IZorAccount**) override { return E_NOTIMPL; }
  HRESULT get_Symbol(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_OvernightPrice(double*) override { return E_NOTIMPL; }
  HRESULT get_IntradayPrice(double*) override { return E_NOTIMPL; }
  HRESULT get_MMRUsed(double*) override { return E_NOTIMPL; }
  HRESULT get_MMRPct(double*) override { return E_NOTIMPL; }
  HRESULT get_OvernightPosition(LONG*) override { return E_NOTIMPL; }
  HRESULT get_IntradayPosition(LONG*) override { return E_NOTIMPL; }
  HRESULT get_PendingBuyShares(LONG*) override { return E_NOTIMPL; }
  HRESULT get_PendingSellShares(LONG*) override { return E_NOTIMPL; }
  HRESULT get_RealizedPNL(double*) override { return E_NOTIMPL; }
  HRESULT get_CloseableShares(LONG*) override { return E_NOTIMPL; }
  // No order is sent and the flag is not written. A test that expects a close must override this
  // and note the call itself.
  HRESULT Close(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT ClosePartial(LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT GetClosingConfirmMsg(BSTR*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT ShowClosePartDlg() override { return E_NOTIMPL; }
  HRESULT get_AggregatePosition(LONG*) override { return E_NOTIMPL; }
  HRESULT get_Commission(double*) override { return E_NOTIMPL; }
};

// The members an open order and an order history share, answering E_NOTIMPL.
template <class I>
class OrderFieldsStub : public DispatchFake<I> {
 public:
  using DispatchFake<I>::DispatchFake;
  HRESULT get_Token(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_Symbol(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_Account(IZorAccount**) override { return E_NOTIMPL; }
  HRESULT get_Time(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_Date(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_OrderNumber(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_BuySell(LONG*) override { return E_NOTIMPL; }
  HRESULT get_Quantity(LONG*) override { return E_NOTIMPL; }
  HRESULT get_Price(double*) override { return E_NOTIMPL; }
  HRESULT get_OrderType(LONG*) override { return E_NOTIMPL; }
  HRESULT get_Route(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_SharesFilled(LONG*) override { return E_NOTIMPL; }
  HRESULT get_TimeInForce(LONG*) override { return E_NOTIMPL; }
  HRESULT get_Capacity(LONG*) override { return E_NOTIMPL; }
  HRESULT get_PrefMMID(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_DiscPrice(double*) override { return E_NOTIMPL; }
  HRESULT get_StopLimit(double*) override { return E_NOTIMPL; }
  HRESULT get_DisplayQuantity(LONG*) override { return E_NOTIMPL; }
  HRESULT get_VolumeType(LONG*) override { return E_NOTIMPL; }
  HRESULT get_TraderID(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_RemoteID(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_UTCDateTime(DATE*) override { return E_NOTIMPL; }
  HRESULT get_ContractsAhead(LONG*) override { return E_NOTIMPL; }
};

// Derives from OrderFieldsStub instead of DispatchFake, so only what an open order has beyond a
// history is listed. The constructors pass through both levels, and the stub is built with the
// same arguments as a DispatchFake.
template <>
class InterfaceStub<IZorOpenOrder> : public OrderFieldsStub<IZorOpenOrder> {
 public:
  using OrderFieldsStub<IZorOpenOrder>::OrderFieldsStub;
  HRESULT ShowChangeOrderDlg() override { return E_NOTIMPL; }
  // A failure is not a "no": code that treats an error differently from VARIANT_FALSE needs an
  // override that answers S_OK.
  HRESULT get_Replaceable(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_CurrentEvent(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_Acknowledged(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_TrailingOffset(double*) override { return E_NOTIMPL; }
  HRESULT get_GroupEventID(BSTR*) override { return E_NOTIMPL; }
};

// The history counterpart of the open order stub, with the same base. The two share no object
// type, so a fake that plays both needs a class for each.
template <>
class InterfaceStub<IZorOrderHistory> : public OrderFieldsStub<IZorOrderHistory> {
 public:
  using OrderFieldsStub<IZorOrderHistory>::OrderFieldsStub;
  // A test that feeds histories to code sorting them by event has to override at least this one,
  // since the failure leaves no text to compare.
  HRESULT get_Event(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_Message(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_OrigTraderID(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_ExecId(LONG*) override { return E_NOTIMPL; }
};

}  // namespace zortest
