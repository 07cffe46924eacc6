// The watch over the three server connections: the permission session's
// heartbeat, reconnection after a loss, the shutdown after a critical
// denial, the health cache, and the connection events of the quote server
// and the order client.
#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <fstream>

#include "CLock.h"
#include "CZorAlerts.h"
#include "CZorComApp.h"
#include "CZorComMgr.h"
#include "CZorMATGroups.h"
#include "CZorPrefs.h"
#include "FieldText.h"
#include "MyPermClient.h"
#include "PermFields.h"
#include "com/com_error.h"
#include "zorcommon/CBrandedResources.h"
#include "win/interlocked.h"
#include "zddll.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CZorDateTime.h"
#include "zorcommon/DataPath.h"

HRESULT CZorComMgr::ReconnectPerms() {
  theApp.EndHeartbeat();
  StartPerms(false);
  if (m_bLoginAcknowledged.load()) {
    CLock lock(m_csPerms, TRUE);
    if (!m_pPermClient || !m_pPermClient->IsConnected()) theApp.StartDelayedReconnect(20000);
  }
  return S_OK;
}

void CZorComMgr::SendHeartbeat() {
  if (m_bKilled.load() || m_bFinalReleased.load()) return;
  MyPermClient* client;
  {
    CLock lock(m_csPerms, TRUE);
    client = m_pPermClient;
    if (!client || !client->IsConnected()) return;
    client->AddRef();
  }
  // Sent without the permission lock held: a missed heartbeat ends the
  // session, and the client's last release waits for its callbacks, which
  // take that lock.
  client->SendHeartbeat();
  client->Release();
}

void CZorComMgr::PermConnectOpen() {
  CacheAndFireOnHealthUpdate(siPerms, csConnected);
  // A reconnection: the first login adds its own alert.
  if (!m_bLoggedInOnce.load()) return;
  AddAlert("Connected to perm server", kConnectionAlert, kConnectionAlertSeverity, 0);
  if (m_pAlerts) m_pAlerts->ClearAllNonInternal();
}

void CZorComMgr::PermConnectClosed(DWORD delayMs) {
  CacheAndFireOnHealthUpdate(siPerms, csNotConnected);
  AddAlert("Disconnected from perm server", kConnectionAlert, kConnectionAlertSeverity, 0);
  zd_sev_msg(ZD_TRACE, "Perms: Got Disconnected (%d)", static_cast<int>(delayMs));
  EndPerms();
  if (m_bLoginAcknowledged.load()) theApp.StartDelayedReconnect(delayMs);
}

void CZorComMgr::KillAllConnections() {
  m_bKilled = 1;
  EndPerms();
  // Every connection is closed, whatever closing another one met.
  HRESULT hr = S_OK;
  if (auto orders = Service<IZorOrderClient>(m_unkOrderClient, IID_IZorOrderClient)) hr = orders->Disconnect();
  if (FAILED(hr))
    zd_sev_msg(ZD_CRITICAL, "CZorComMgr::KillAllConnections: the order client's disconnect failed: %s",
               _com_error(hr).ErrorMessage());
  hr = S_OK;
  if (auto quotes = Service<IZorQuotes>(m_unkQuotes, IID_IZorQuotes)) hr = quotes->Disconnect();
  if (FAILED(hr))
    zd_sev_msg(ZD_CRITICAL, "CZorComMgr::KillAllConnections: the quote server's disconnect failed: %s",
               _com_error(hr).ErrorMessage());
}

void CZorComMgr::CacheAndFireOnHealthUpdate(enumServerIndex index, enumConnectionState state) {
  if (index < siQuotes || index > siOrders || state < csNotConnected || state > csReserved5) return;
  if (m_health[index].exchange(state) == state) return;
  Fire_OnHealthUpdate(index, state);
}

std::string CZorComMgr::GetRoutePermsXMLPath() { return GetDataPath((GetUserName() + "-ZorRoutePerms.xml").c_str()); }

void CZorComMgr::AddAlert(const char* text, LONG event, LONG severity, DATE when) {
  if (!m_pAlerts) return;
  if (when == 0.0) m_pAlerts->Add(event, severity, text ? text : "");
  else m_pAlerts->Add(event, severity, text ? text : "", when);
}

// Records the quote server's own state; with an alert text, also adds
// "<text> (<address>)" as a connection alert.
void CZorComMgr::ReportQuotesState(const char* alert) {
  CComPtr<IZorQuotes> quotes;
  if (FAILED(get_Quotes(&quotes)) || !quotes) return;
  enumConnectionState state = csNotConnected;
  quotes->GetConnectionState(&state);
  CacheAndFireOnHealthUpdate(siQuotes, state);
  if (!alert) return;
  CComBSTR address;
  quotes->GetRemoteAddress(&address);
  AddAlert((std::string(alert) + " (" + address.ToUtf8() + ")").c_str(), kConnectionAlert, kConnectionAlertSeverity,
           0);
}

void CZorComMgr::Quotes_OnConnect(LONG errorCode) {
  zd_sev_msg(ZD_TRACE, "CZorComMgr::Quotes_OnConnect, lErrorCode=%d", errorCode);
  ReportQuotesState(nullptr);
}

void CZorComMgr::Quotes_OnClose(LONG errorCode) {
  zd_sev_msg(ZD_TRACE, "CZorComMgr::Quotes_OnClose, lErrorCode=%d", errorCode);
  // A close while already not connected changes nothing.
  if (m_health[siQuotes].load() != csNotConnected) ReportQuotesState("Disconnected from quote server");
}

void CZorComMgr::Quotes_OnLogonSucceed() {
  zd_sev_msg(ZD_TRACE, "CZorComMgr::Quotes_OnLogonSucceed");
  ReportQuotesState("Connected to quote server");
}

void CZorComMgr::OrderClient_OnConnect(LONG errorCode) {
  zd_sev_msg(ZD_TRACE, "CZorComMgr::OrderClient_OnConnect, lErrorCode=%d", errorCode);
  CacheAndFireOnHealthUpdate(siOrders, csConnected);
}

void CZorComMgr::OrderClient_OnClose(LONG errorCode) {
  zd_sev_msg(ZD_TRACE, "CZorComMgr::OrderClient_OnClose, lErrorCode=%d", errorCode);
  if (m_health[siOrders].load() == csNotConnected) return;
  CacheAndFireOnHealthUpdate(siOrders, csNotConnected);
  AddAlert("Disconnected from order server", kConnectionAlert, kConnectionAlertSeverity, 0);
}

void CZorComMgr::OrderClient_OnLogonSucceed() {
  zd_sev_msg(ZD_TRACE, "CZorComMgr::OrderClient_OnLogonSucceed");
  DefaultRoutes();
  CacheAndFireOnHealthUpdate(siOrders, csLoggedOn);
  AddAlert("Connected to order server", kConnectionAlert, kConnectionAlertSeverity, 0);
  InitMATGroups();
}

// The default order and closing routes of each market follow the house
// route this user has: the branded one, else "ZORR", else "DEMO".
void CZorComMgr::DefaultRoutes() {
  auto orders = Service<IZorOrderClient>(m_unkOrderClient, IID_IZorOrderClient);
  CComPtr<IZorRoutes> routes;
  if (!orders || FAILED(orders->get_Routes(&routes)) || !routes) return;
  std::string chosen;
  for (const std::string& name : {CBrandedResources::GetZORXName(), std::string("ZORR"), std::string("DEMO")}) {
    CComPtr<IZorRoute> route;
    CComBSTR bstrName(name);
    if (SUCCEEDED(routes->Find(bstrName, &route)) && route) {
      chosen = name;
      break;
    }
  }
  if (chosen.empty()) return;
  if (CZorPrefs* prefs = m_pPrefs) prefs->ValidateRoutingDefaults(routes, chosen.c_str());
}

// The all-accounts group holds the accounts of this logon.
void CZorComMgr::InitMATGroups() {
  CZorMATGroups* groups = m_pMATGroups;
  if (!groups) return;
  if (TZorPtr<CZorMATGroup> all = groups->Find(CZorMATGroups::GetAllAccountsName())) groups->Remove(all);
  groups->CreateAllAccountsGroup();
}
