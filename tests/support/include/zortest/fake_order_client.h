// A fake order client: records what the session manager configures through
// IZorOrderClientPriv and fires _IZorOrderClientEvents on whatever thread a
// test calls Fire on, through the multi-apartment connection point. Free-
// threaded, like the real one.
#pragma once
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "IConnectionPointImplMT.h"
#include <zortest/com_fake.h>

#include "idl/zororders.h"

namespace zortest {

// Declared ahead because the connection point alias below names the class as a template argument,
// and the class in turn derives from that alias.
class CFakeOrderClient;
using FakeOrderClientCP = IConnectionPointImplMT<CFakeOrderClient, &DIID__IZorOrderClientEvents>;

// Calls from the session manager end up in public fields that a test reads back, while events go
// the other way, from Fire through the connection point to the advised sinks. The counters, the
// mode flags and the handed-out collection pointers are atomic and may change while other threads
// call. The strings, submits, the kept objects and the plain numbers have no guard, so a test must
// not touch them while another thread may be using them.
class CFakeOrderClient : public FakeObjectRoot<CFakeOrderClient>,
                         public IDispatchImpl<IZorOrderClient>,
                         public IZorOrderClientPriv,
                         public IConnectionPointContainerImpl<CFakeOrderClient>,
                         public FakeOrderClientCP {
 public:
  BEGIN_COM_MAP(CFakeOrderClient)
  COM_INTERFACE_ENTRY(IZorOrderClient)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY(IZorOrderClientPriv)
  COM_INTERFACE_ENTRY(IConnectionPointContainer)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()

  BEGIN_CONNECTION_POINT_MAP(CFakeOrderClient)
  CONNECTION_POINT_ENTRY(DIID__IZorOrderClientEvents)
  END_CONNECTION_POINT_MAP()

  // Fires one event with at most one argument (VT_EMPTY: none).
  void Fire(DISPID dispid, const VARIANT& arg) {
    // Sinks see a copy, which holds its own string or object reference until every sink has
    // returned, whatever happens to the caller's variant.
    VARIANT copy;
    // VariantCopy clears its destination first, so the destination must be a valid variant
    // beforehand.
    VariantInit(&copy);
    VariantCopy(&copy, &arg);
    // The argument count follows the type: VT_EMPTY passes 0 arguments, while FireLong(dispid, 7)
    // passes one VT_I4 holding 7. There are no named arguments.
    DISPPARAMS params{&copy, nullptr, copy.vt == VT_EMPTY ? 0u : 1u, 0};
    FireEvent(dispid, params);
    VariantClear(&copy);
  }
  void FireLong(DISPID dispid, LONG value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    Fire(dispid, v);
  }
  // The local variant only borrows the pointer, so it is not cleared here: VariantClear would
  // release a reference that belongs to the caller. A null object still counts as one argument,
  // because the type is VT_DISPATCH.
  void FireObject(DISPID dispid, IDispatch* object) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DISPATCH;
    v.pdispVal = object;  // Fire copies it with its own reference
    Fire(dispid, v);
  }
  // Lets a test check that a sink has advised, or that it has unadvised again.
  int Connections() { return GetConnectionCount(); }

  // IZorOrderClient
  HRESULT Connect() override {
    ++connects;
    return S_OK;
  }
  HRESULT Disconnect() override {
    ++disconnects;
    return S_OK;
  }
  // Not served unless acceptSubmits: then each order is recorded as "side
  // quantity symbol price tif type route" and sent with the token T<n>.
  HRESULT Submit(LONG side, LONG quantity, BSTR symbol, double price, double, LONG tif, LONG, LONG type, LONG, LONG,
                 IZorAccount*, BSTR route, BSTR, double, double, DATE, DATE, LONG, LONG, double, LONG, LONG,
                 BSTR* message, VARIANT_BOOL* sent) override {
    if (!acceptSubmits) return E_NOTIMPL;
    char p[32];
    // %g keeps six significant digits and drops trailing zeros: 10.50 is recorded as "10.5" and
    // 123.4567 as "123.457". Tests should expect the text in that form.
    std::snprintf(p, sizeof p, "%g", price);
    // Side 1, quantity 100, symbol ABC, price 10.5, tif 2, type 3 and route R are recorded as "1
    // 100 ABC 10.5 2 3 R". The other arguments are ignored.
    submits.push_back(std::to_string(side) + " " + std::to_string(quantity) + " " + ZorUtf8FromBstr(symbol) + " " + p +
                      " " + std::to_string(tif) + " " + std::to_string(type) + " " + ZorUtf8FromBstr(route));
    // Taken after the push, so the first order gets T1. Both out parameters are optional, and the
    // caller frees the string.
    if (message) *message = ZorBstrFromUtf8(("T" + std::to_string(submits.size())).c_str());
    if (sent) *sent = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT Cancel(BSTR, BSTR*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT Replace(BSTR, LONG, LONG, LONG, LONG, double, double, double, double, BSTR*, VARIANT_BOOL*) override {
    return E_NOTIMPL;
  }
  // Stays false even after Connect, which only counts its calls. A test that needs a connected
  // client has to fire the event itself.
  HRESULT IsConnected(VARIANT_BOOL* connected) override { return Bool(connected, false); }
  // With no collection set this succeeds and hands out null, so callers must check the pointer as
  // well as the result.
  HRESULT get_Accounts(IZorAccounts** p) override {
    if (!p) return E_POINTER;
    *p = accounts.load();
    // Adds the reference through *p instead of loading the atomic again, so the object counted is
    // the one handed out even if the test swaps the collection in between.
    if (*p) (*p)->AddRef();
    return S_OK;
  }
  HRESULT get_Routes(IZorRoutes** p) override {
    if (!p) return E_POINTER;
    *p = routes.load();
    if (*p) (*p)->AddRef();
    return S_OK;
  }
  // Succeeds with a null collection, the same answer a getter gives when its collection is unset.
  HRESULT get_OpenOrders(IZorOpenOrders** p) override { return None(p); }
  HRESULT get_OrderHistories(IZorOrderHistories** p) override { return None(p); }
  HRESULT get_Positions(IZorPositions** p) override {
    if (!p) return E_POINTER;
    *p = positions.load();
    if (*p) (*p)->AddRef();
    return S_OK;
  }
  HRESULT GotInitialLogonSucceed(VARIANT_BOOL* succeeded) override { return Bool(succeeded, false); }
  HRESULT get_SilentMode(VARIANT_BOOL* silent) override { return Bool(silent, silentMode.load()); }
  HRESULT put_SilentMode(VARIANT_BOOL silent) override {
    silentMode = silent != VARIANT_FALSE;
    return S_OK;
  }
  HRESULT get_OnDemandMode(VARIANT_BOOL* mode) override { return Bool(mode, onDemandMode.load()); }
  // Besides the mode, this notes how many connects had happened at the latest call. Setting the
  // mode and then connecting leaves connectsBeforeOnDemand at 0; connecting first leaves 1; -1
  // means the mode was never put.
  HRESULT put_OnDemandMode(VARIANT_BOOL mode) override {
    onDemandMode = mode != VARIANT_FALSE;
    ++onDemandPuts;
    connectsBeforeOnDemand = connects.load();
    return S_OK;
  }
  HRESULT get_RemoteAddress(BSTR* address) override {
    if (!address) return E_POINTER;
    *address = ZorBstrFromUtf8(remoteAddress.c_str());
    return S_OK;
  }

  // IZorOrderClientPriv
  HRESULT SetPrefs(IUnknown* p) override { return Keep(prefs, p); }
  HRESULT SetQuotes(IUnknown* p) override { return Keep(quotes, p); }
  HRESULT SetSounds(IUnknown* p) override { return Keep(sounds, p); }
  // Only records its arguments. loginType is -1 until this runs, as hostId is until put_HostId.
  HRESULT Init(BSTR t, LONG login, ULONG options, ULONG perms) override {
    target = ZorUtf8FromBstr(t);
    loginType = login;
    clientOptions = options;
    tradePerms = perms;
    return S_OK;
  }
  HRESULT FillOrder(IZorOpenOrder*) override { return E_NOTIMPL; }
  HRESULT GiveOut(IZorOpenOrder*) override { return E_NOTIMPL; }
  HRESULT CreateOut(IZorOpenOrder*) override { return E_NOTIMPL; }
  HRESULT GivePosition(IZorAccount*) override { return E_NOTIMPL; }
  HRESULT GiveBalanceCredit(IZorAccount*) override { return E_NOTIMPL; }
  // Accepted and dropped, so code that logs along the way can carry on.
  HRESULT WriteToLog(BSTR) override { return S_OK; }
  HRESULT ShowAcctShortDlg(IZorAccount**, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT put_HostId(LONG id) override {
    hostId = id;
    return S_OK;
  }
  HRESULT Submit2(SAFEARRAY**, BSTR*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT put_CheckPendingMsg(VARIANT_BOOL) override { return S_OK; }
  HRESULT GiveOrderPosition(IZorAccount*, LONG, LONG, BSTR, double, BSTR, BSTR, BSTR) override { return E_NOTIMPL; }
  HRESULT DoAllocation(IZorAccount*, LONG, IZorAccount*, LONG, BSTR, double, LONG) override { return E_NOTIMPL; }
  HRESULT TradeBreak(IZorOrderHistory*) override { return E_NOTIMPL; }
  HRESULT get_UserName(BSTR* user) override {
    if (!user) return E_POINTER;
    *user = ZorBstrFromUtf8(userName.c_str());
    return S_OK;
  }
  HRESULT put_UserName(BSTR user) override {
    userName = ZorUtf8FromBstr(user);
    return S_OK;
  }
  HRESULT put_Password(BSTR pw) override {
    password = ZorUtf8FromBstr(pw);
    return S_OK;
  }
  HRESULT get_RemotePort(LONG* port) override {
    if (!port) return E_POINTER;
    *port = remotePort;
    return S_OK;
  }
  HRESULT put_RemotePort(LONG port) override {
    remotePort = port;
    return S_OK;
  }
  // Keeps the text whole: unlike CFakeHistMgr it does not split off a port, and remotePort changes
  // only through put_RemotePort.
  HRESULT put_RemoteAddress(BSTR address) override {
    remoteAddress = ZorUtf8FromBstr(address);
    return S_OK;
  }
  HRESULT Suspend(BSTR) override { return E_NOTIMPL; }
  HRESULT Spin(BSTR) override { return E_NOTIMPL; }

  std::atomic<int> connects{0}, disconnects{0};
  // The accounts collection handed out (null: none); the test keeps it alive.
  std::atomic<IZorAccounts*> accounts{nullptr};
  // The position collection handed out (null: none); the test keeps it alive.
  std::atomic<IZorPositions*> positions{nullptr};
  bool acceptSubmits = false;
  std::vector<std::string> submits;  // test thread only
  // The route collection handed out (null: none); the test keeps it alive.
  std::atomic<IZorRoutes*> routes{nullptr};
  CComPtr<IUnknown> prefs, quotes, sounds;
  std::string target, userName, password, remoteAddress;
  LONG loginType = -1, hostId = -1, remotePort = 7000;
  // On-demand mode starts as true, so a test can see a put of false take effect.
  std::atomic<bool> silentMode{false}, onDemandMode{true};
  std::atomic<int> onDemandPuts{0}, connectsBeforeOnDemand{-1};
  ULONG clientOptions = 0, tradePerms = 0;

 private:
  // Converts explicitly because VARIANT_TRUE is -1, while a C++ true would convert to 1.
  static HRESULT Bool(VARIANT_BOOL* out, bool value) {
    if (!out) return E_POINTER;
    *out = value ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  template <class I>
  static HRESULT None(I** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return S_OK;
  }
  // Refuses null with E_NOINTERFACE and leaves the slot as it was, so an object once set can be
  // replaced but not cleared through the interface. The slot holds its own reference.
  static HRESULT Keep(CComPtr<IUnknown>& slot, IUnknown* p) {
    if (!p) return E_NOINTERFACE;
    slot = p;
    return S_OK;
  }
};

}  // namespace zortest
