// IConnectionPointImplMT<T, piid, CDV>: a connection point whose events may
// be fired from any thread. Every advised sink is kept in the process's
// global interface table and fetched anew for each call, so each sink is
// reached through a pointer valid on the firing thread (directly for
// free-threaded sinks, through its apartment otherwise). The lock guards
// only the cookie array; no lock is held while a sink runs, so a sink may
// advise or unadvise from inside an event. Each call holds a reference on
// the sink for its duration, and holds the sink's module mapped until the
// sink's Release has returned. T provides IsFinalReleased() (true once its
// final release has begun: nothing is fired from then on) and answers
// IConnectionPointContainer. The point's references count on T.
#pragma once
#include <vector>

#include "CLock.h"
#include "CSection.h"
#include "com/atlconnect.h"
#include "com/git.h"
#include "win/module_call.h"

template <class T, const IID* piid, class CDV = CComDynamicUnkArray>
class IConnectionPointImplMT : public _ICPLocator<piid> {
 public:
  IConnectionPointImplMT() : m_point(this) {
    CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_INPROC_SERVER, IID_IGlobalInterfaceTable,
                     reinterpret_cast<void**>(&m_pGIT.p));
  }
  ~IConnectionPointImplMT() {
    if (!m_pGIT) return;
    for (int i = 0; i < m_vec.GetSize(); ++i)
      if (DWORD cookie = static_cast<DWORD>(m_vec.GetAt(i))) m_pGIT->RevokeInterfaceFromGlobal(cookie);
  }
  IConnectionPointImplMT(const IConnectionPointImplMT&) = delete;
  IConnectionPointImplMT& operator=(const IConnectionPointImplMT&) = delete;

  IConnectionPoint* _LocConnectionPoint() override { return &m_point; }

  HRESULT _LocCPQueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    if (riid == IID_IConnectionPoint || riid == IID_IUnknown) {
      *ppv = static_cast<IConnectionPoint*>(&m_point);
      m_point.AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }

  HRESULT GetConnectionInterface(IID* iid) {
    if (!iid) return E_POINTER;
    *iid = *piid;
    return S_OK;
  }
  HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) {
    if (!ppCPC) return E_POINTER;
    return Owner()->GetUnknown()->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(ppCPC));
  }

  HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) {
    if (!pUnkSink || !pdwCookie) return E_POINTER;
    *pdwCookie = 0;
    if (!m_pGIT) return E_UNEXPECTED;
    IUnknown* sink = nullptr;
    HRESULT hr = pUnkSink->QueryInterface(*piid, reinterpret_cast<void**>(&sink));
    if (hr == E_NOINTERFACE) return CONNECT_E_CANNOTCONNECT;
    if (FAILED(hr)) return hr;
    DWORD cookie = 0;
    {
      CLock lock(m_sec, TRUE);
      hr = m_pGIT->RegisterInterfaceInGlobal(sink, *piid, &cookie);
      if (SUCCEEDED(hr) && m_vec.Add(cookie) < 0) hr = CONNECT_E_ADVISELIMIT;
    }
    if (hr == CONNECT_E_ADVISELIMIT) m_pGIT->RevokeInterfaceFromGlobal(cookie);
    sink->Release();  // the table holds it
    if (SUCCEEDED(hr)) *pdwCookie = cookie;
    return hr;
  }

  HRESULT Unadvise(DWORD dwCookie) {
    {
      CLock lock(m_sec, TRUE);
      if (!m_vec.Remove(dwCookie)) return CONNECT_E_NOCONNECTION;
    }
    // Outside the lock: the sink may be released (and run code) here.
    if (m_pGIT) m_pGIT->RevokeInterfaceFromGlobal(dwCookie);
    return S_OK;
  }

  HRESULT EnumConnections(IEnumConnections** ppEnum) {
    if (!ppEnum) return E_POINTER;
    *ppEnum = nullptr;
    CComObject<CComEnumConnections>* en = nullptr;
    if (FAILED(CComObject<CComEnumConnections>::CreateInstance(&en))) return E_OUTOFMEMORY;
    en->AddRef();
    std::vector<DWORD> cookies;
    {
      CLock lock(m_sec, TRUE);
      for (int i = 0; i < m_vec.GetSize(); ++i)
        if (DWORD cookie = static_cast<DWORD>(m_vec.GetAt(i))) cookies.push_back(cookie);
    }
    std::vector<CONNECTDATA> data;
    for (DWORD cookie : cookies) {
      IUnknown* sink = nullptr;
      if (m_pGIT && SUCCEEDED(m_pGIT->GetInterfaceFromGlobal(cookie, *piid, reinterpret_cast<void**>(&sink))) && sink)
        data.push_back(CONNECTDATA{sink, cookie});
    }
    // The enumerator takes the fetched references over.
    HRESULT hr = en->Init(data.data(), data.data() + data.size(), nullptr, AtlFlagTakeOwnership);
    if (SUCCEEDED(hr)) hr = en->QueryInterface(IID_IEnumConnections, reinterpret_cast<void**>(ppEnum));
    if (FAILED(hr))
      for (CONNECTDATA& d : data) d.pUnk->Release();
    en->Release();
    return hr;
  }

 protected:
  // The sink in slot index with an added reference (valid on this thread), or null.
  IUnknown* GetInterfaceAt(int index) {
    DWORD cookie;
    {
      CLock lock(m_sec, TRUE);
      cookie = static_cast<DWORD>(m_vec.GetAt(index));
    }
    if (!cookie || !m_pGIT) return nullptr;
    IUnknown* sink = nullptr;
    if (FAILED(m_pGIT->GetInterfaceFromGlobal(cookie, *piid, reinterpret_cast<void**>(&sink)))) return nullptr;
    return sink;
  }

  int GetConnectionCount() {
    CLock lock(m_sec, TRUE);
    return m_vec.GetSize();
  }

  // Calls every sink advised when firing starts, one after another on this
  // thread. Results are ignored; a sink that fails or is gone does not stop
  // the others.
  void FireEvent(DISPID dispid, DISPPARAMS& params) {
    int count = GetConnectionCount();
    for (int i = 0; i < count; ++i) {
      if (Owner()->IsFinalReleased()) return;
      IUnknown* sink = GetInterfaceAt(i);
      if (!sink) continue;
      // The sink's Release may hand it back to an owner who ends its module's
      // last object at once: that module stays mapped until the Release has
      // returned here.
      CZorModuleCall call(sink);
      // The connection interface is a dispatch interface.
      reinterpret_cast<IDispatch*>(sink)->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                                 nullptr, nullptr, nullptr);
      sink->Release();
    }
  }

  CDV m_vec;
  CComPtr<IGlobalInterfaceTable> m_pGIT;
  CSection m_sec;

 private:
  T* Owner() { return static_cast<T*>(this); }

  // The IConnectionPoint clients hold; its references count on the owner.
  class Point final : public IConnectionPoint {
   public:
    explicit Point(IConnectionPointImplMT* cp) : m_cp(cp) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override { return m_cp->_LocCPQueryInterface(riid, ppv); }
    ULONG AddRef() override { return m_cp->Owner()->GetUnknown()->AddRef(); }
    ULONG Release() override { return m_cp->Owner()->GetUnknown()->Release(); }
    HRESULT GetConnectionInterface(IID* iid) override { return m_cp->GetConnectionInterface(iid); }
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) override {
      return m_cp->GetConnectionPointContainer(ppCPC);
    }
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override { return m_cp->Advise(sink, cookie); }
    HRESULT Unadvise(DWORD cookie) override { return m_cp->Unadvise(cookie); }
    HRESULT EnumConnections(IEnumConnections** ppEnum) override { return m_cp->EnumConnections(ppEnum); }

   private:
    IConnectionPointImplMT* m_cp;
  };
  Point m_point;
};
