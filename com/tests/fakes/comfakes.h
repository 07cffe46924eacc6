// Fakes the session manager creates by class id in its tests: the quote
// server, plus
// a wrapper that makes any fake's creation fail when the test asks for it
// (environment variable ZOR_FAKE_FAIL_<name> = the HRESULT in hexadecimal).
// All are free-threaded and record what they were asked.
#pragma once
#include <atomic>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "IConnectionPointImplMT.h"
#include <zortest/fake_settings.h>
#include "com/atlcom.h"
#include "idl/zorcom.h"
#include "win/thread.h"

namespace zortest {

// The failure a test asked for under that name, S_OK when none.
inline HRESULT FakeFailure(const char* name) {
  const char* v = std::getenv((std::string("ZOR_FAKE_FAIL_") + name).c_str());
  return v && *v ? static_cast<HRESULT>(std::strtoul(v, nullptr, 16)) : S_OK;
}

// Sets the process-wide event of that name, which a test waits on.
inline void SignalNamed(const char* name) {
  HANDLE event = CreateEvent(nullptr, FALSE, FALSE, name);
  SetEvent(event);
  CloseHandle(event);
}

// Base with its creation refused as the test asked.
template <class Base, const char* Name>
class Failing : public Base {
 public:
  HRESULT FinalConstruct() {
    HRESULT hr = FakeFailure(Name);
    return FAILED(hr) ? hr : Base::FinalConstruct();
  }
};

class CFakeQuotes;
using FakeQuotesCP = IConnectionPointImplMT<CFakeQuotes, &DIID__IZorQuotesEvents>;

class CFakeQuotes : public FakeObjectRoot<CFakeQuotes>,
                    public IDispatchImpl<IZorQuotes>,
                    public IZorQuotesPriv,
                    public IConnectionPointContainerImpl<CFakeQuotes>,
                    public FakeQuotesCP {
 public:
  BEGIN_COM_MAP(CFakeQuotes)
  COM_INTERFACE_ENTRY(IZorQuotes)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY(IZorQuotesPriv)
  COM_INTERFACE_ENTRY(IConnectionPointContainer)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()
  BEGIN_CONNECTION_POINT_MAP(CFakeQuotes)
  CONNECTION_POINT_ENTRY(DIID__IZorQuotesEvents)
  END_CONNECTION_POINT_MAP()

  // Sets the state and fires the event on the calling thread.
  void FireState(DISPID dispid, enumConnectionState newState, LONG code) {
    state = newState;
    VARIANT arg;
    VariantInit(&arg);
    arg.vt = VT_I4;
    arg.lVal = code;
    DISPPARAMS params{&arg, nullptr, dispid == DISPID_Quotes_OnLogonSucceed ? 0u : 1u, 0};
    FireEvent(dispid, params);
  }
  int Connections() { return GetConnectionCount(); }

  HRESULT Connect(VARIANT_BOOL* result) override {
    ++connects;
    if (result) *result = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT AdviseSymbol(IZorQuotesNotify*, BSTR, LONG) override { return S_OK; }
  HRESULT UnadviseSymbol(IZorQuotesNotify*, BSTR, LONG) override { return S_OK; }
  HRESULT UnadviseAll(IZorQuotesNotify*) override { return S_OK; }
  HRESULT Disconnect() override {
    ++disconnects;
    return S_OK;
  }
  HRESULT GetQuoteSnapshot(BSTR, QUOTERECORD*) override { return S_OK; }
  HRESULT GetConnectionState(enumConnectionState* out) override {
    *out = state.load();
    return S_OK;
  }
  HRESULT GetOptionsSnapshot(BSTR, OPTIONSRECORD*) override { return S_OK; }
  HRESULT GetCachedAggregateLevel2Size(BSTR, double, enumMarketSide, LONG* size) override {
    *size = 0;
    return S_OK;
  }
  // What the test's snapshot answer fills in (called without the fake's
  // lock, so it may wait); untouched without one.
  HRESULT WaitQuoteSnapshot(BSTR symbol, LONG milliseconds, QUOTERECORD* record) override {
    std::function<void(const std::string&, LONG, QUOTERECORD*)> answer;
    {
      std::lock_guard<std::mutex> guard(lock);
      answer = snapshot;
      ++snapshots;
    }
    if (answer && record) answer(ZorUtf8FromBstr(symbol), milliseconds, record);
    return S_OK;
  }
  HRESULT GetRemoteAddress(BSTR* out) override {
    std::lock_guard<std::mutex> guard(lock);
    *out = ZorBstrFromUtf8(address.c_str());
    return S_OK;
  }
  HRESULT SetIntradayBorrow(BSTR, double) override { return S_OK; }
  HRESULT put_RemoteAddress(BSTR a) override {
    std::lock_guard<std::mutex> guard(lock);
    address = ZorUtf8FromBstr(a);
    return S_OK;
  }
  HRESULT Reserved5() override { return E_NOTIMPL; }
  HRESULT Reserved6() override { return E_NOTIMPL; }
  HRESULT put_Password(BSTR) override { return S_OK; }
  HRESULT Reserved8() override { return E_NOTIMPL; }
  HRESULT put_UserName(BSTR) override { return S_OK; }

  std::atomic<enumConnectionState> state{csNotConnected};
  std::atomic<int> connects{0}, disconnects{0};
  std::mutex lock;
  std::string address = "quotes.example";
  std::function<void(const std::string&, LONG, QUOTERECORD*)> snapshot;  // the lock
  int snapshots = 0;                                                      // the lock
};

// Free-threaded dispatch fake of a settings interface, with no members of its own.
template <class I>
class CFakeDispatch : public FakeObjectRoot<CFakeDispatch<I>>, public IDispatchImpl<I> {
 public:
  BEGIN_COM_MAP(CFakeDispatch)
  COM_INTERFACE_ENTRY(I)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()
};

}  // namespace zortest
