// CFakeComMgr: a session manager for tests of windows that reach the
// session's objects through it: it hands out the quote server, the
// preferences, the order client and an auto-complete object a test gives
// it, answers the customer type it is given (0 at first), the
// control limits a test sets (none set: no limit) and counts the controls
// added and removed; every other member answers E_NOTIMPL. Free-threaded.
#pragma once
#include <atomic>
#include <map>
#include <mutex>

#include <zortest/com_fake.h>

#include "idl/zorcom.h"
#include "idl/zorcom_settings.h"
#include "idl/zororders.h"
#include "idl/zorquotes.h"

namespace zortest {

// Stands in for the session behind two interfaces. The object getters go through Hand, which adds
// a reference for the caller, and the control counts live in two maps that the test's helpers and
// the interface methods share under m_lock. The CComPtr members are outside that lock, so a test
// sets them before other threads can call in. A limit is only reported here: AddControl never
// compares with it, so the code under test must do so.
class CFakeComMgr : public FakeObjectRoot<CFakeComMgr>, public IZorComMgr, public IZorComMgrPriv {
 public:
  // IMarshal is answered by the free-threaded marshaler in m_pFTM, so another apartment of the
  // process gets the direct pointer instead of a proxy, and methods then run on the caller's
  // thread.
  BEGIN_COM_MAP(CFakeComMgr)
  COM_INTERFACE_ENTRY(IZorComMgr)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY(IZorComMgrPriv)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()

  // What the test gives it (each may stay null).
  CComPtr<IZorQuotes> quotes;
  CComPtr<IZorPrefs> prefs;
  CComPtr<IZorAutoComplete> autoComplete;
  CComPtr<IZorOrderClient> orderClient;
  // Atomic because get_CustomerType reads it without taking m_lock.
  std::atomic<LONG> customerType{0};

  // Replaces an earlier limit for the same kind and leaves other kinds alone. A max of 0 is a
  // stored limit and is reported as 0, unlike a kind that was never set, which is reported as -1.
  void SetMaxCount(enumCtrlIndex kind, LONG max) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_max[kind] = max;
  }
  // Indexing the map inserts a 0 for a kind not seen before, so even this read changes m_current
  // and needs the lock.
  LONG CurrentCount(enumCtrlIndex kind) {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_current[kind];
  }

  HRESULT get_Quotes(IZorQuotes** out) override { return Hand(quotes, out); }
  HRESULT get_Prefs(IZorPrefs** out) override { return Hand(prefs, out); }
  HRESULT get_AutoComplete(enumAutoCompleteType, IZorAutoComplete** out) override { return Hand(autoComplete, out); }
  HRESULT GetMaxCtrlCount(enumCtrlIndex kind, LONG* count) override {
    std::lock_guard<std::mutex> guard(m_lock);
    // Looked up with find because indexing would insert 0 for a missing kind, and that would read
    // as a limit of 0 instead of the -1 for no limit.
    auto it = m_max.find(kind);
    *count = it == m_max.end() ? -1 : it->second;
    return S_OK;
  }
  HRESULT GetCurrentCtrlCount(enumCtrlIndex kind, LONG* count) override {
    std::lock_guard<std::mutex> guard(m_lock);
    *count = m_current[kind];
    return S_OK;
  }
  // Succeeds even at or above the limit: with a max of 1, two calls leave a count of 2.
  HRESULT AddControl(enumCtrlIndex kind) override {
    std::lock_guard<std::mutex> guard(m_lock);
    ++m_current[kind];
    return S_OK;
  }
  // There is no floor at 0, so a removal without a matching AddControl shows up as a count of -1.
  HRESULT RemoveControl(enumCtrlIndex kind) override {
    std::lock_guard<std::mutex> guard(m_lock);
    --m_current[kind];
    return S_OK;
  }

  // IDispatch
  HRESULT GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  // Agrees with the type info count of 0 above. Names do not resolve and Invoke is not implemented
  // either, so callers must use the interface methods directly, not late binding.
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  // The rest of IZorComMgr
  HRESULT DeprecatedDoLogin(LONG, BSTR, BSTR, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  // The E_NOTIMPL members leave their out parameters untouched, so a caller must go by the result
  // and not by the value.
  HRESULT AboutBox() override { return E_NOTIMPL; }
  HRESULT ReconnectPerms() override { return E_NOTIMPL; }
  HRESULT get_IsConnected(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_UserName(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_CustomerType(LONG* type) override {
    *type = customerType;
    return S_OK;
  }
  HRESULT get_HostId(LONG*) override { return E_NOTIMPL; }
  HRESULT get_OrderClient(IZorOrderClient** out) override { return Hand(orderClient, out); }
  HRESULT get_Alerts(IZorAlerts**) override { return E_NOTIMPL; }
  HRESULT get_CurrentHealth(enumServerIndex, enumConnectionState*) override { return E_NOTIMPL; }
  HRESULT GetRemainingCtrlCount(enumCtrlIndex, LONG*) override { return E_NOTIMPL; }
  HRESULT get_AltCurrencyTitle(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_AltCurrencyRate(double*) override { return E_NOTIMPL; }
  HRESULT get_CrvVersion(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_InstalledComponents(LONG, BSTR*) override { return E_NOTIMPL; }
  HRESULT IsPreviousInstanceDetected(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT EnableSplash(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT get_CurrentUTCTimeOnly(DATE*) override { return E_NOTIMPL; }
  HRESULT get_CurrentUTCDateOnly(DATE*) override { return E_NOTIMPL; }
  HRESULT get_CurrentUTCDateTime(DATE*) override { return E_NOTIMPL; }
  HRESULT get_LocalTimeZone(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_EasternTimeZone(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_ETToUTCMinutes(LONG*) override { return E_NOTIMPL; }
  HRESULT get_LocalToUTCMinutes(LONG*) override { return E_NOTIMPL; }
  HRESULT DoLogin(LONG, BSTR, BSTR, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_SilentMode(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT put_SilentMode(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT get_MATGroups(IZorMATGroups**) override { return E_NOTIMPL; }
  HRESULT get_HistMgr(IZorHistMgr**) override { return E_NOTIMPL; }
  HRESULT get_RemoteAddress(BSTR*) override { return E_NOTIMPL; }
  // The rest of IZorComMgrPriv
  HRESULT DoLoginGetHost(VARIANT*, LONG*) override { return E_NOTIMPL; }
  HRESULT GetWebDataArray(SAFEARRAY**) override { return E_NOTIMPL; }
  HRESULT get_Password(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_TradePerms(ULONG*) override { return E_NOTIMPL; }
  HRESULT put_HostId(LONG) override { return E_NOTIMPL; }
  HRESULT get_ClientOptions(ULONG*) override { return E_NOTIMPL; }
  HRESULT get_HotKeys(IZorHotKeys**) override { return E_NOTIMPL; }
  HRESULT get_TargetName(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_HostMgr(IZorHostMgr**) override { return E_NOTIMPL; }
  HRESULT put_HostMgr(IZorHostMgr*) override { return E_NOTIMPL; }

 private:
  // Gives E_POINTER for a null out, and E_FAIL with *out set to null when the test supplied no
  // object. Otherwise the caller receives one reference that it must release. The assignment to a
  // raw pointer adds none, hence the explicit AddRef.
  template <class I>
  static HRESULT Hand(const CComPtr<I>& have, I** out) {
    if (!out) return E_POINTER;
    *out = have;
    if (!have) return E_FAIL;
    have->AddRef();
    return S_OK;
  }
  // Guards m_max and m_current only.
  std::mutex m_lock;
  std::map<enumCtrlIndex, LONG> m_max, m_current;
};

}  // namespace zortest
