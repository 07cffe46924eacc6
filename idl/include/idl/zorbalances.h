// The balances control of the controls module's type library: its dispatch
// and event interfaces, its class and its property page. Dispatch ids are
// the library's.
#pragma once
#include "com/dispdesc.h"

// Gives late-bound callers a balances control with five read-write properties and one event. Each
// property is stated in three places that must agree: a dispatch id, a get_/put_ pair in the
// vtable, and two rows of the dispatch table that repeat the id and give the VARTYPE. The event
// side has an id and a row but no struct, because a sink receives it through its own
// IDispatch::Invoke.
ZOR_DEFINE_GUID(CLSID_ZorBalances, "8F81F1D1-BA95-4027-B5B7-A80B06C3B922");
ZOR_DEFINE_GUID(CLSID_ZorBalancesPropPage, "15506149-2F27-4B11-B188-998701BBE533");

constexpr DISPID DISPID_ZorBalances_Account = 0x64;
constexpr DISPID DISPID_ZorBalances_AccountSemiDelimited = 0x65;
// -518 is OLE's stock DISPID_CAPTION, so a container that asks for the standard caption property
// finds this one; the positive ids are the control's own.
constexpr DISPID DISPID_ZorBalances_Caption = -518;
constexpr DISPID DISPID_ZorBalances_CaptionBarVisible = 0x6f;
constexpr DISPID DISPID_ZorBalances_CaptionFormat = 0x70;

// A dispatch interface: its members are reached through Invoke; the vtable
// form is for the control's own code.
struct _DZorBalances : IDispatch {
  virtual HRESULT get_Account(IDispatch** account) = 0;
  virtual HRESULT put_Account(IDispatch* account) = 0;
  virtual HRESULT get_AccountSemiDelimited(BSTR* key) = 0;
  virtual HRESULT put_AccountSemiDelimited(BSTR key) = 0;
  virtual HRESULT get_Caption(BSTR* caption) = 0;
  virtual HRESULT put_Caption(BSTR caption) = 0;
  virtual HRESULT get_CaptionBarVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT put_CaptionBarVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT get_CaptionFormat(BSTR* format) = 0;
  virtual HRESULT put_CaptionFormat(BSTR format) = 0;
};
ZOR_DEFINE_IID(_DZorBalances, "FE133A53-F36A-42A0-BF7F-AEE106D94C6D");
// A get and a put row share one id, and Invoke's DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT flag
// tells them apart, so a writable property needs both rows.
inline constexpr ZorDispMember kDisp_DZorBalancesRows[] = {
    ZOR_DISP_GET(_DZorBalances, DISPID_ZorBalances_Account, Account, VT_DISPATCH),
    ZOR_DISP_PUT(_DZorBalances, DISPID_ZorBalances_Account, Account, VT_DISPATCH),
    ZOR_DISP_GET(_DZorBalances, DISPID_ZorBalances_AccountSemiDelimited, AccountSemiDelimited, VT_BSTR),
    ZOR_DISP_PUT(_DZorBalances, DISPID_ZorBalances_AccountSemiDelimited, AccountSemiDelimited, VT_BSTR),
    ZOR_DISP_GET(_DZorBalances, DISPID_ZorBalances_Caption, Caption, VT_BSTR),
    ZOR_DISP_PUT(_DZorBalances, DISPID_ZorBalances_Caption, Caption, VT_BSTR),
    ZOR_DISP_GET(_DZorBalances, DISPID_ZorBalances_CaptionBarVisible, CaptionBarVisible, VT_BOOL),
    ZOR_DISP_PUT(_DZorBalances, DISPID_ZorBalances_CaptionBarVisible, CaptionBarVisible, VT_BOOL),
    ZOR_DISP_GET(_DZorBalances, DISPID_ZorBalances_CaptionFormat, CaptionFormat, VT_BSTR),
    ZOR_DISP_PUT(_DZorBalances, DISPID_ZorBalances_CaptionFormat, CaptionFormat, VT_BSTR),
};
ZOR_DISP_INTERFACE(_DZorBalances, kDisp_DZorBalancesRows);

ZOR_DEFINE_GUID(DIID__DZorBalancesEvents, "8975996F-7361-4203-A654-E522B49A0892");
constexpr DISPID DISPID_ZorBalances_OnAccountChanged = 0x12c;  // (IDispatch* account)
inline constexpr ZorDispMember kDisp_DZorBalancesEventsRows[] = {
    ZOR_DISP_EVENT(DISPID_ZorBalances_OnAccountChanged, OnAccountChanged, VT_DISPATCH),
};
// The dispatch interface above is described from its C++ type; the events have no such type, so
// their DIID is paired with the rows directly.
inline constexpr ZorDispInterface kDisp_DZorBalancesEvents =
    ZorDispDescribe(DIID__DZorBalancesEvents, kDisp_DZorBalancesEventsRows);
