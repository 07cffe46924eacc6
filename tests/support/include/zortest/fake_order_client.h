// A fake order client: records what the session manager configures through
// IZorOrderClientPriv and fires _IZorOrderClientEvents on whatever thread a
// test calls Fire on, through the multi-apartment connection point. Free-
// threaded, like the real one.
#pragma once
#include <atomic>
#include <string>

#include "IConnectionPointImplMT.h"
#include <zortest/com_fake.h>

#include "idl/zororders.h"

namespace zortest {

class CFakeOrderClient;
using FakeOrderClientCP = IConnectionPointImplMT<CFakeOrderClient, &DIID__IZorOrderClientEvents>;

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
    VARIANT copy;
    VariantInit(&copy);
    VariantCopy(&copy, &arg);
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
  void FireObject(DISPID dispid, IDispatch* object) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DISPATCH;
    v.pdispVal = object;  // Fire copies it with its own reference
    Fire(dispid, v);
  }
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
  HRESULT get_Routes(IZorRoutes** routes) override {
    if (!routes) return E_POINTER;
    *routes = nullptr;
    return S_OK;
  }

  // IZorOrderClientPriv
  HRESULT SetPrefs(IUnknown* p) override { return Keep(prefs, p); }
  HRESULT SetQuotes(IUnknown* p) override { return Keep(quotes, p); }
  HRESULT SetSounds(IUnknown* p) override { return Keep(sounds, p); }
  HRESULT Init(BSTR t, LONG login, ULONG options, ULONG perms) override {
    target = ZorUtf8FromBstr(t);
    loginType = login;
    clientOptions = options;
    tradePerms = perms;
    return S_OK;
  }
  HRESULT put_HostId(LONG id) override {
    hostId = id;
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
  HRESULT put_RemoteAddress(BSTR address) override {
    remoteAddress = ZorUtf8FromBstr(address);
    return S_OK;
  }

  std::atomic<int> connects{0}, disconnects{0};
  CComPtr<IUnknown> prefs, quotes, sounds;
  std::string target, userName, password, remoteAddress;
  LONG loginType = -1, hostId = -1;
  ULONG clientOptions = 0, tradePerms = 0;

 private:
  static HRESULT Keep(CComPtr<IUnknown>& slot, IUnknown* p) {
    if (!p) return E_NOINTERFACE;
    slot = p;
    return S_OK;
  }
};

}  // namespace zortest
