// IZorComMgr and IZorComMgrPriv: the session manager's COM face.
#include <cstring>

#include "CAboutDlg.h"
#include "CAppVersions.h"
#include "CLock.h"
#include "CZorComApp.h"
#include "CZorComMgr.h"
#include "MyPermClient.h"
#include "zddll.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CZorDateTime.h"

namespace {
HRESULT Out(BSTR* out, const std::string& text) {
  if (!out) return E_POINTER;
  *out = ZorBstrFromUtf8(std::string_view(text));
  return S_OK;
}

template <class V>
HRESULT Out(V* out, V value) {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}
}  // namespace

HRESULT CZorComMgr::GetService(IUnknown* unk, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // A service whose component is not installed is answered as null.
  if (!unk) return S_OK;
  return unk->QueryInterface(iid, out);
}

HRESULT CZorComMgr::DeprecatedDoLogin(LONG, BSTR, BSTR, BSTR, VARIANT_BOOL* result) {
  zd_sev_msg(ZD_WARNING, "CZorComMgr::DeprecatedDoLogin");
  ZorComMessageBox(
      "Corvintal component/client application version mismatch!\nPlease check compatiblity between client "
      "application and Corvintal components.",
      MB_OK);
  if (result) *result = VARIANT_FALSE;
  return S_OK;
}

HRESULT CZorComMgr::AboutBox() {
  CAboutDlg about;
  about.DoModal();
  return S_OK;
}

HRESULT CZorComMgr::get_UserName(BSTR* user) { return Out(user, GetUserName()); }
HRESULT CZorComMgr::get_CustomerType(LONG* type) { return Out<LONG>(type, m_lCustomerType.load()); }
HRESULT CZorComMgr::get_HostId(LONG* hostId) { return Out<LONG>(hostId, m_lHostId.load()); }

HRESULT CZorComMgr::get_OrderClient(IZorOrderClient** client) {
  return GetService(m_unkOrderClient, IID_IZorOrderClient, reinterpret_cast<void**>(client));
}
HRESULT CZorComMgr::get_Prefs(IZorPrefs** prefs) {
  return GetService(m_unkPrefs, IID_IZorPrefs, reinterpret_cast<void**>(prefs));
}
HRESULT CZorComMgr::get_Alerts(IZorAlerts** alerts) {
  return GetService(m_unkAlerts, IID_IZorAlerts, reinterpret_cast<void**>(alerts));
}
HRESULT CZorComMgr::get_Quotes(IZorQuotes** quotes) {
  return GetService(m_unkQuotes, IID_IZorQuotes, reinterpret_cast<void**>(quotes));
}
HRESULT CZorComMgr::get_MATGroups(IZorMATGroups** groups) {
  return GetService(m_unkMATGroups, IID_IZorMATGroups, reinterpret_cast<void**>(groups));
}
HRESULT CZorComMgr::get_HistMgr(IZorHistMgr** histMgr) {
  return GetService(m_unkHistMgr, IID_IZorHistMgr, reinterpret_cast<void**>(histMgr));
}
HRESULT CZorComMgr::get_HotKeys(IZorHotKeys** hotKeys) {
  return GetService(m_unkHotKeys, IID_IZorHotKeys, reinterpret_cast<void**>(hotKeys));
}

HRESULT CZorComMgr::get_CurrentHealth(enumServerIndex server, enumConnectionState* state) {
  if (!state) return E_POINTER;
  if (server < siQuotes || server > siOrders) {
    *state = static_cast<enumConnectionState>(-1);
    return E_INVALIDARG;
  }
  *state = static_cast<enumConnectionState>(m_health[server].load());
  return S_OK;
}

HRESULT CZorComMgr::get_IsConnected(VARIANT_BOOL* connected) {
  if (!connected) return E_POINTER;
  MyPermClient* client;
  {
    CLock lock(m_csPerms, TRUE);
    client = m_pPermClient;
    if (!client) {
      *connected = VARIANT_FALSE;
      return S_OK;
    }
    client->AddRef();
  }
  *connected = client->IsConnected() ? VARIANT_TRUE : VARIANT_FALSE;
  client->Release();
  return S_OK;
}

HRESULT CZorComMgr::AddControl(enumCtrlIndex kind) {
  if (!CheckCtrlKind(kind)) return E_INVALIDARG;
  if (!Ctrl(kind).Increment()) zd_sev_msg(ZD_WARNING, "CZorComMgr::AddControl: failed for %d", static_cast<int>(kind));
  return S_OK;
}

HRESULT CZorComMgr::RemoveControl(enumCtrlIndex kind) {
  if (!CheckCtrlKind(kind)) return E_INVALIDARG;
  if (!Ctrl(kind).Decrement())
    zd_sev_msg(ZD_WARNING, "CZorComMgr::RemoveControl: failed for %d", static_cast<int>(kind));
  return S_OK;
}

HRESULT CZorComMgr::GetCurrentCtrlCount(enumCtrlIndex kind, LONG* count) {
  if (!CheckCtrlKind(kind)) return E_INVALIDARG;
  return Out<LONG>(count, Ctrl(kind).GetCurrent());
}

// For the level-2 kind, the smallest of the level-2, order-entry and
// quick-quote figures, taken as unsigned so that -1 (no limit) loses.
HRESULT CZorComMgr::GetMaxCtrlCount(enumCtrlIndex kind, LONG* count) {
  if (!CheckCtrlKind(kind)) return E_INVALIDARG;
  LONG value = Ctrl(kind).GetMax();
  if (kind == ciZorL2)
    for (enumCtrlIndex k : {ciZorSmOE, ciZorQQ})
      if (static_cast<ULONG>(Ctrl(k).GetMax()) < static_cast<ULONG>(value)) value = Ctrl(k).GetMax();
  return Out<LONG>(count, value);
}

HRESULT CZorComMgr::GetRemainingCtrlCount(enumCtrlIndex kind, LONG* count) {
  if (!CheckCtrlKind(kind)) return E_INVALIDARG;
  LONG value = Ctrl(kind).GetRemaining();
  if (kind == ciZorL2)
    for (enumCtrlIndex k : {ciZorSmOE, ciZorQQ})
      if (static_cast<ULONG>(Ctrl(k).GetRemaining()) < static_cast<ULONG>(value)) value = Ctrl(k).GetRemaining();
  return Out<LONG>(count, value);
}

HRESULT CZorComMgr::get_AltCurrencyTitle(BSTR* title) {
  zd_sev_msg(ZD_WARNING, "CZorComMgr: AltCurrencyTitle has been deprecated!");
  return Out<BSTR>(title, nullptr);
}

HRESULT CZorComMgr::get_AltCurrencyRate(double* rate) {
  zd_sev_msg(ZD_WARNING, "CZorComMgr: AltCurrencyRate has been deprecated!");
  return Out<double>(rate, 0.0);
}

HRESULT CZorComMgr::get_CrvVersion(BSTR* version) { return Out(version, CAppVersions::GetCrvVersion()); }

HRESULT CZorComMgr::get_InstalledComponents(LONG lFlags, BSTR* components) {
  return Out(components, CAppVersions().ToString(lFlags));
}

HRESULT CZorComMgr::EnableSplash(VARIANT_BOOL bEnable) {
  m_bSplashEnabled = bEnable ? 1 : 0;
  return S_OK;
}

HRESULT CZorComMgr::get_CurrentUTCTimeOnly(DATE* time) { return Out<DATE>(time, CZorDateTime::GetCurrentTimeOnly()); }
HRESULT CZorComMgr::get_CurrentUTCDateOnly(DATE* date) { return Out<DATE>(date, CZorDateTime::GetCurrentDateOnly()); }
HRESULT CZorComMgr::get_CurrentUTCDateTime(DATE* dateTime) { return Out<DATE>(dateTime, CZorDateTime::GetTickCount()); }
HRESULT CZorComMgr::get_LocalTimeZone(BSTR* zone) { return Out(zone, CZorDateTime::GetLocalTimeZone()); }
HRESULT CZorComMgr::get_EasternTimeZone(BSTR* zone) { return Out(zone, CZorDateTime::GetEasternTimeZone()); }
HRESULT CZorComMgr::get_ETToUTCMinutes(LONG* minutes) { return Out<LONG>(minutes, CZorDateTime::GetETToUTCMinutes()); }
HRESULT CZorComMgr::get_LocalToUTCMinutes(LONG* minutes) {
  return Out<LONG>(minutes, CZorDateTime::GetLocalToUTCMinutes());
}

HRESULT CZorComMgr::get_SilentMode(VARIANT_BOOL* silent) {
  return Out<VARIANT_BOOL>(silent, m_bSilentMode.load() ? VARIANT_TRUE : VARIANT_FALSE);
}

HRESULT CZorComMgr::put_SilentMode(VARIANT_BOOL silent) {
  m_bSilentMode = silent ? 1 : 0;
  return S_OK;
}

HRESULT CZorComMgr::get_RemoteAddress(BSTR* address) {
  CLock lock(m_csPerms, TRUE);
  return Out(address, m_strPermsAddr);
}

HRESULT CZorComMgr::get_Password(BSTR* password) {
  std::lock_guard<std::mutex> guard(m_textLock);
  return Out(password, m_strPassword);
}

HRESULT CZorComMgr::get_TradePerms(ULONG* perms) { return Out<ULONG>(perms, m_ulTradePerms.load()); }
HRESULT CZorComMgr::get_ClientOptions(ULONG* options) { return Out<ULONG>(options, m_ulClientOptions.load()); }

HRESULT CZorComMgr::get_TargetName(BSTR* target) {
  std::lock_guard<std::mutex> guard(m_textLock);
  return Out(target, m_strOrderTarget);
}

HRESULT CZorComMgr::put_HostId(LONG hostId) {
  m_lHostId = hostId;
  if (m_unkOrderClient) {
    CComPtr<IZorOrderClientPriv> priv;
    if (SUCCEEDED(m_unkOrderClient->QueryInterface(IID_IZorOrderClientPriv, reinterpret_cast<void**>(&priv))))
      priv->put_HostId(hostId);
  }
  return S_OK;
}

HRESULT CZorComMgr::get_HostMgr(IZorHostMgr** hostMgr) {
  if (!hostMgr) return E_POINTER;
  std::lock_guard<std::mutex> guard(m_textLock);
  return m_pHostMgr.CopyTo(hostMgr);
}

HRESULT CZorComMgr::put_HostMgr(IZorHostMgr* hostMgr) {
  CComPtr<IZorHostMgr> previous;
  {
    std::lock_guard<std::mutex> guard(m_textLock);
    previous = m_pHostMgr;
    m_pHostMgr = hostMgr;
  }
  return S_OK;  // the previous one is released outside the lock
}

std::string CZorComMgr::GetUserName() {
  std::lock_guard<std::mutex> guard(m_textLock);
  return m_strUserName;
}

std::string CZorComMgr::GetHomeURL() {
  std::lock_guard<std::mutex> guard(m_textLock);
  return m_strHomeURL;
}

std::string CZorComMgr::GetPermsAddr() {
  CLock lock(m_csPerms, TRUE);
  return m_strPermsAddr;
}

std::string CZorComMgr::GetQuoteAddr() {
  std::lock_guard<std::mutex> guard(m_textLock);
  return m_strQuoteAddr;
}

std::string CZorComMgr::GetOrderAddr() {
  std::lock_guard<std::mutex> guard(m_textLock);
  return m_strOrderAddr;
}

std::string CZorComMgr::GetHistAddr() {
  std::lock_guard<std::mutex> guard(m_textLock);
  return m_strHistAddr;
}
