// The manager's life (construction, start-up, shutdown) and the creation of
// its data objects.
#include "CZorHistMgr.h"

#include <utility>

#include "CZorHistApp.h"
#include "CZorHistDayBar.h"
#include "CZorHistMinBar.h"
#include "CZorHistTick.h"
#include "TAutoLock.h"
#include "win/thread.h"
#include "zddll.h"

CZorHistMgr::CZorHistMgr() { zd_sev_msg(ZD_TRACE, "CZorHistMgr::CZorHistMgr"); }

CZorHistMgr::~CZorHistMgr() {
  zd_sev_msg(ZD_TRACE, "~CZorHistMgr");
  // A start-up that failed after the worker began, or a manager deleted
  // without its final release: the worker still ends before the memory goes.
  if (m_queue) m_queue->Stop();
  if (m_hWorker) {
    if (m_dwWorkerId != GetCurrentThreadId()) WaitForSingleObject(m_hWorker, INFINITE);
    theApp.ReleaseWorker(std::exchange(m_hWorker, nullptr), m_dwWorkerId == GetCurrentThreadId());
  }
}

HRESULT CZorHistMgr::FinalConstruct() {
  zd_sev_msg(ZD_TRACE, "CZorHistMgr::FinalConstruct");
  HRESULT hr = CoCreateFreeThreadedMarshaler(GetControllingUnknown(), &m_pFTM);
  if (FAILED(hr)) return hr;
  m_queue = std::make_shared<CHistRequestQueue>();
  // The worker gets its own share of the queue: it may outlive this object.
  auto* start = new std::shared_ptr<CHistRequestQueue>(m_queue);
  m_hWorker = theApp.StartWorker(HistRequestThreadProc, start, &m_dwWorkerId);
  if (!m_hWorker) {
    delete start;
    return E_OUTOFMEMORY;
  }
  m_lRemotePort = kDefaultPort;
  return S_OK;
}

void CZorHistMgr::FinalRelease() {
  zd_sev_msg(ZD_TRACE, "CZorHistMgr::FinalRelease");
  m_bFinalReleased = true;
  // No request is taken from here on; an exchange under way ends at once.
  m_queue->Stop();
  CloseWindows();
  if (m_hWorker) {
    const bool self = m_dwWorkerId == GetCurrentThreadId();
    if (!self) WaitForSingleObject(m_hWorker, INFINITE);
    theApp.ReleaseWorker(std::exchange(m_hWorker, nullptr), self);
  }
  m_queue->Drain();
  // A data object still taking live updates is held by the quote server;
  // the quote server let go here ends that cycle when the session lets the
  // quote server go.
  CComPtr<IZorQuotes> quotes;
  {
    TAutoLock<CZorHistMgr> lock(this);
    quotes.Attach(m_pQuotes.Detach());
  }
  quotes.Release();
  m_pFTM.Release();
}

void CZorHistMgr::Hold() { m_holds.fetch_add(1); }

void CZorHistMgr::Unhold() {
  if (m_holds.fetch_sub(1) == 1) delete this;
}

HRESULT CZorHistMgr::InterfaceSupportsErrorInfo(REFIID riid) { return riid == IID_IZorHistMgr ? S_OK : S_FALSE; }

template <class Object, class I>
HRESULT CZorHistMgr::CreateObject(I** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  CComObject<Object>* object = nullptr;
  HRESULT hr = CComObject<Object>::CreateInstance(&object);
  if (FAILED(hr)) return hr;
  object->AddRef();
  object->SetParent(this);
  hr = object->QueryInterface(ZorIIDOf<I>(), reinterpret_cast<void**>(out));
  object->Release();
  return hr;
}

HRESULT CZorHistMgr::CreateHistTick(IZorHistTick** out) { return CreateObject<CZorHistTick>(out); }
HRESULT CZorHistMgr::CreateHistMinBar(IZorHistMinBar** out) { return CreateObject<CZorHistMinBar>(out); }
HRESULT CZorHistMgr::CreateHistDayBar(IZorHistDayBar** out) { return CreateObject<CZorHistDayBar>(out); }

CHistMgrObject::CHistMgrObject(void*) { _AtlModuleLock::Lock(); }

CHistMgrObject::~CHistMgrObject() { _AtlModuleLock::Unlock(); }

ULONG CHistMgrObject::Release() {
  const ULONG n = InternalRelease();
  if (n == 0) {
    _RunFinalRelease(static_cast<CZorHistMgr&>(*this), m_dwRef);
    Unhold();
  }
  return n;
}
