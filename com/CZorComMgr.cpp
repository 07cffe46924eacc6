// The session manager's construction, start-up and final release.
#include "CZorComMgr.h"

#include <cstdio>
#include <cstdlib>

#include "CAppVersions.h"
#include "CComQrxSingletonFactory.h"
#include "CLock.h"
#include "CSplashWnd.h"
#include "CZorAlerts.h"
#include "CZorHotKeys.h"
#include "CZorSounds.h"
#include "CZorComApp.h"
#include "CZorMATGroups.h"
#include "CZorPrefs.h"
#include "MyPermClient.h"
#include "TextTrim.h"
#include "TypeLibRegistration.h"
#include "com/com_error.h"
#include "com/objbase.h"
#include "win/sync.h"
#include "zddll.h"
#include "zoripc/zoripc.h"
#include "zorcommon/CRegistry.h"
#include "zorcommon/CTokenEx.h"

std::atomic<CZorComMgr*> g_pComMgr{nullptr};
CZorComMgr* CZorComMgr::staticInstance = nullptr;

namespace {
// The product's own permission server when no "PermsAddr" is set: the local one.
constexpr const char* kBuiltInPermsAddr = "127.0.0.1";

constexpr LONG kDefaultCtrlLimits[CZorComMgr::kCtrlKinds] = {3, 2, 4, -1, 1, 2, 2, 2, 2, -1, 1, 1, 1, 1};
}  // namespace

CZorComMgr::CZorComMgr() : m_hClientCallsDone(CreateEvent(nullptr, TRUE, TRUE, nullptr)) {
  zd_sev_msg(ZD_TRACE, "CZorComMgr::CZorComMgr");
}

CZorComMgr::~CZorComMgr() {
  zd_sev_msg(ZD_TRACE, "~CZorComMgr");
  if (m_hClientCallsDone) CloseHandle(m_hClientCallsDone);
  std::lock_guard<std::recursive_mutex> guard(CZorComInstanceLock::Mutex());
  if (staticInstance == this) staticInstance = nullptr;
  CZorComInstanceLock::Gone().notify_all();
}

HRESULT CZorComMgr::UpdateRegistry(BOOL bRegister) {
  if (!_pAtlModule) return E_UNEXPECTED;
  HRESULT hr = _pAtlModule->UpdateRegistryClass(CLSID_ZorComMgr, "Ravelin.ZorComMgr.1", "Ravelin.ZorComMgr",
                                                "ZorComMgr Class", THREADFLAGS_BOTH, bRegister);
  if (FAILED(hr)) return hr;
  return bRegister ? RegisterComTypeLib(CLSID_ZorComMgr) : UnregisterComTypeLib();
}

HRESULT CZorComMgr::ReportFinalConstructError(const char* what, HRESULT hr) {
  char text[512];
  std::snprintf(text, sizeof text, "CZorComMgr::FinalConstruct: warning: failed to %s. Error 0x%x", what,
                static_cast<unsigned>(hr));
  zd_msg(ZD_CRITICAL, text);
  ZorComMessageBox(text);
  return hr;
}

void CZorComMgr::ReadPermsAddrList() {
  std::string text = kBuiltInPermsAddr;
  CZorRegistry reg;
  std::string configured;
  if (reg.Open() && reg.GetString("PermsAddr", configured) && !Trim(configured).empty()) text = configured;
  std::vector<std::string> parts;
  CTokenEx::Split(text, ";", parts);
  m_arrPermsAddr.clear();
  bool named = false;
  for (const std::string& part : parts) {
    // Empty entries keep their places; the rotation passes over them.
    m_arrPermsAddr.push_back(Trim(part));
    named = named || !m_arrPermsAddr.back().empty();
  }
  // A value of separators only names no server: the built-in list serves.
  if (!named) m_arrPermsAddr.assign(1, kBuiltInPermsAddr);
  m_nPermsAddrIndex = std::rand() % static_cast<int>(m_arrPermsAddr.size());
}

HRESULT CZorComMgr::CreateService(REFCLSID clsid, const char* what, CComPtr<IUnknown>& out) {
  HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&out));
  if (FAILED(hr)) ReportFinalConstructError(what, hr);
  // A component that is not installed leaves its service missing; the
  // session goes on without it.
  return hr == REGDB_E_CLASSNOTREG ? S_OK : hr;
}

// One of the module's own settings objects, made here without the
// registry and named the session it reports to.
template <class T>
HRESULT CZorComMgr::CreateOwn(const char* what, CComPtr<IUnknown>& unk, T*& object) {
  CComObject<T>* made = nullptr;
  HRESULT hr = CComObject<T>::CreateInstance(&made);
  if (FAILED(hr)) return ReportFinalConstructError(what, hr);
  unk = made->GetUnknown();
  object = made;
  made->SetSession(this);
  return S_OK;
}

HRESULT CZorComMgr::CreateServices() {
  HRESULT hr;
  if (FAILED(hr = CreateOwn("create ZorPrefs", m_unkPrefs, m_pPrefs))) return hr;
  if (FAILED(hr = CreateOwn("create ZorMATGroups", m_unkMATGroups, m_pMATGroups))) return hr;
  if (FAILED(hr = CreateOwn("create ZorAlerts", m_unkAlerts, m_pAlerts))) return hr;
  if (FAILED(hr = CreateOwn("create ZorHotKeys", m_unkHotKeys, m_pHotKeys))) return hr;
  if (FAILED(hr = CreateOwn("create ZorSounds", m_unkSounds, m_pSounds))) return hr;
  if (FAILED(hr = CreateService(CLSID_ZorQuotes, "create ZorQuotes", m_unkQuotes))) return hr;
  try {
    if (FAILED(hr = CreateService(CLSID_ZorHistMgr, "create ZorHistMgr", m_unkHistMgr))) return hr;
    if (m_unkHistMgr && m_unkQuotes) {
      CComPtr<IZorHistMgrPriv> hist;
      CComPtr<IZorQuotes> quotes;
      _com_util::CheckError(m_unkHistMgr->QueryInterface(IID_IZorHistMgrPriv, reinterpret_cast<void**>(&hist)));
      _com_util::CheckError(m_unkQuotes->QueryInterface(IID_IZorQuotes, reinterpret_cast<void**>(&quotes)));
      _com_util::CheckError(hist->SetQuotes(quotes));
    }
    if (FAILED(hr = CreateService(CLSID_ZorOrderClient, "create ZorOrderClient", m_unkOrderClient))) return hr;
    if (m_unkOrderClient) {
      CComPtr<IZorOrderClientPriv> priv;
      _com_util::CheckError(
          m_unkOrderClient->QueryInterface(IID_IZorOrderClientPriv, reinterpret_cast<void**>(&priv)));
      if (m_unkPrefs) _com_util::CheckError(priv->SetPrefs(m_unkPrefs));
      if (m_unkQuotes) _com_util::CheckError(priv->SetQuotes(m_unkQuotes));
      if (m_unkSounds) _com_util::CheckError(priv->SetSounds(m_unkSounds));
    }
    if (m_unkQuotes && FAILED(hr = m_pQuoteSink->DispEventAdvise(m_unkQuotes)))
      return ReportFinalConstructError("Advise Quotes events", hr);
    if (m_unkOrderClient) {
      if (FAILED(hr = m_pOrdersSink->DispEventAdvise(m_unkOrderClient)))
        return ReportFinalConstructError("Advise OrderClient events", hr);
      m_pOrdersSink->AddEvent(DISPID_OrderClient_OnConnect);
      m_pOrdersSink->AddEvent(DISPID_OrderClient_OnClose);
      m_pOrdersSink->AddEvent(DISPID_OrderClient_OnLogonSucceed);
    }
  } catch (const _com_error& e) {
    char text[512];
    std::snprintf(text, sizeof text, "Caught _com_error: %s", e.ErrorMessage());
    zd_msg(ZD_CRITICAL, text);
    ZorComMessageBox(text);
    return E_FAIL;
  }
  return S_OK;
}

HRESULT CZorComMgr::FinalConstruct() {
  zd_sev_msg(ZD_TRACE, "CZorComMgr::FinalConstruct");
  HRESULT hr = CoCreateFreeThreadedMarshaler(GetControllingUnknown(), &m_pFTM);
  if (FAILED(hr)) return hr;

  m_lHostId = -1;
  m_lCustomerType = kCustomerStandard;
  m_bSilentMode = 0;
  m_bSplashEnabled = 1;
  m_bUseCurrentAddrOnce = 1;
  g_pComMgr = this;

  m_pQuoteSink = new CZorComMgrQuoteSink(this, TRUE);
  m_pOrdersSink = new CZorComMgrOrdersSink(this, TRUE);

  ReadPermsAddrList();
  {
    CLock lock(m_csPerms, TRUE);
    GetNextPermsAddr(m_strPermsAddr);
  }

  if (FAILED(hr = CreateServices())) return hr;

  for (int i = 0; i < kCtrlKinds; ++i) m_ctrlInfo[i].SetMax(kDefaultCtrlLimits[i]);
  InitIPC();
  m_bIPCOpen = true;

  zd_sev_msg(ZD_INFO, "Component List:");
  const CAppVersions components;
  for (const MODULEINFO& m : components.GetModules())
    zd_sev_msg(ZD_INFO, "%s\t%s\t%s\t%s", m.name.c_str(), m.version.c_str(), m.date.c_str(), m.path.c_str());

  LoadWebDataArray();
  theApp.BeginProcessMessages();
  return S_OK;
}

void CZorComMgr::StopEventSinks() {
  if (m_pQuoteSink) {
    if (m_unkQuotes) m_pQuoteSink->DispEventUnadvise(m_unkQuotes);
    delete m_pQuoteSink;
    m_pQuoteSink = nullptr;
  }
  if (m_pOrdersSink) {
    if (m_unkOrderClient) m_pOrdersSink->DispEventUnadvise(m_unkOrderClient);
    delete m_pOrdersSink;
    m_pOrdersSink = nullptr;
  }
}

bool CZorComMgr::EnterClientCall() {
  std::lock_guard<std::mutex> guard(m_clientCallLock);
  if (m_bClientCallsClosed) return false;
  if (m_clientCalls++ == 0) ResetEvent(m_hClientCallsDone);
  return true;
}

void CZorComMgr::LeaveClientCall() {
  std::lock_guard<std::mutex> guard(m_clientCallLock);
  if (--m_clientCalls == 0) SetEvent(m_hClientCallsDone);
}

void CZorComMgr::FinalRelease() {
  zd_sev_msg(ZD_TRACE, "CZorComMgr::FinalRelease");
  m_bFinalReleased = TRUE;
  // Before the wait below: a save that has not entered its send by now
  // sends nothing.
  if (m_pPrefs) m_pPrefs->SetSession(nullptr);
  if (m_pMATGroups) m_pMATGroups->SetSession(nullptr);
  if (m_pAlerts) m_pAlerts->SetSession(nullptr);
  if (m_pHotKeys) m_pHotKeys->SetSession(nullptr);
  if (m_pSounds) m_pSounds->SetSession(nullptr);
  // The splash is the module's window: it goes with the session manager.
  CSplashWnd::KillSplash(TRUE);
  {
    std::lock_guard<std::mutex> guard(m_clientCallLock);
    m_bClientCallsClosed = true;
  }
  // A network thread may still be inside a handler; it may fire into this
  // thread's apartment, so the wait pumps.
  DWORD index = 0;
  if (m_hClientCallsDone) CoWaitForMultipleHandles(0, INFINITE, 1, &m_hClientCallsDone, &index);
  // The last call sets the event while it still holds the lock: taking the
  // lock once more waits until it has let go, before anything is torn down.
  { std::lock_guard<std::mutex> guard(m_clientCallLock); }
  theApp.EndHeartbeat();
  theApp.StopDelayedReconnect();
  // Also reached when final construction failed: nothing may be assumed made.
  if (g_pComMgr.load() == this) theApp.EndProcessMessages();

  StopEventSinks();

  m_pAlerts = nullptr;
  m_unkAlerts.Release();
  m_pHotKeys = nullptr;
  m_unkHotKeys.Release();
  m_pPrefs = nullptr;
  m_unkPrefs.Release();
  m_pSounds = nullptr;
  m_unkSounds.Release();
  {
    std::lock_guard<std::mutex> guard(m_textLock);
    m_pHostMgr.Release();
  }
  m_pMATGroups = nullptr;
  m_unkMATGroups.Release();
  {
    std::lock_guard<std::mutex> guard(m_autoCompleteLock);
    m_pSymbolAutoComplete.Release();
    m_pFXAutoComplete.Release();
  }
  EndPerms();
  m_unkQuotes.Release();
  m_unkHistMgr.Release();
  m_unkOrderClient.Release();
  DestroySingleInstanceMutex();
  if (m_pFTM) {
    m_pFTM->Release();
    m_pFTM = nullptr;
  }
  if (m_bIPCOpen) CloseIPC();
  m_bIPCOpen = false;
  CZorComMgr* self = this;
  g_pComMgr.compare_exchange_strong(self, nullptr);
}
