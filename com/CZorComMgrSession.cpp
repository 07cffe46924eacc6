// The permission session as far as it stands before a login: server
// selection, the session's end, heartbeat, health, the server's messages
// and the connection events of the quote server and the order client.
#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <fstream>

#include "CLock.h"
#include "CZorComApp.h"
#include "CZorComMgr.h"
#include "FieldText.h"
#include "MyPermClient.h"
#include "PermFields.h"
#include "win/interlocked.h"
#include "zddll.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CZorDateTime.h"
#include "zorcommon/DataPath.h"

namespace {
constexpr LONG kConnectionAlert = 30014;
constexpr LONG kConnectionAlertSeverity = 30000;

// The dotted form of a host name's first IPv4 address; empty when it does
// not resolve.
std::string Resolve(const std::string& host) {
  in_addr dotted{};
  if (inet_pton(AF_INET, host.c_str(), &dotted) == 1) return dotted.s_addr == INADDR_NONE ? std::string() : host;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return {};
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr, text, sizeof text);
  freeaddrinfo(found);
  return text;
}

std::wstring Wide(const std::string& s) { return ZorWideFromUtf8(s); }
}  // namespace

HRESULT CZorComMgr::DoLogin(LONG lHostId, BSTR bstrUserName, BSTR bstrPassword, BSTR bstrHostVersion,
                            VARIANT_BOOL* result) {
  zd_sev_msg(ZD_TRACE, "CZorComMgr::DoLogin");
  if (InterlockedCompareExchange(&m_lLoginGuard, 1, 0) != 0) return S_OK;
  if (result) *result = VARIANT_FALSE;
  m_lHostId = lHostId;
  const std::string user = ZorUtf8FromBstr(bstrUserName);
  const std::string hostVersion = ZorUtf8FromBstr(bstrHostVersion);
  (void)bstrPassword;
  if (!IsSafeFieldText(user) || !IsSafeFieldText(hostVersion)) {
    // They would travel as fields of the login request.
    zd_sev_msg(ZD_WARNING, "CZorComMgr::DoLogin: refused: the user name or host version holds ';', a line end or NUL");
    ZorComMessageBox("The user name and the host version may not contain \";\", line breaks or NUL characters.",
                     MB_OK | MB_ICONEXCLAMATION);
  } else {
    zd_sev_msg(ZD_INFO, "CZorComMgr::DoLogin: not logged in: no permission session can be started yet");
  }
  InterlockedExchange(&m_lLoginGuard, 0);
  return S_OK;
}

HRESULT CZorComMgr::DoLoginGetHost(VARIANT*, LONG* result) {
  zd_sev_msg(ZD_TRACE, "CZorComMgr::DoLoginGetHost");
  if (result) *result = -1;
  zd_sev_msg(ZD_INFO, "CZorComMgr::DoLoginGetHost: not logged in: no permission session can be started yet");
  return S_OK;
}

bool CZorComMgr::StartPerms(bool) {
  if (InterlockedCompareExchange(&m_lStartGuard, 1, 0) != 0) return false;
  if (!m_bKilled.load()) EndPerms();
  InterlockedExchange(&m_lStartGuard, 0);
  return m_bPermConnected.load();
}

void CZorComMgr::EndPerms() {
  MyPermClient* client;
  {
    CLock lock(m_csPerms, TRUE);
    client = m_pPermClient;
    m_pPermClient = nullptr;
  }
  // Outside the lock: the last reference closes the connection and waits
  // for its callbacks, which may take the lock.
  if (client) client->Release();
  m_bPermConnected = false;
  CacheAndFireOnHealthUpdate(siPerms, csNotConnected);
}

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
  if (m_bLoggedInOnce.load()) AddAlert("Connected to perm server", kConnectionAlert, kConnectionAlertSeverity, 0);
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
  CComPtr<IZorOrderClient> orders;
  if (m_unkOrderClient && SUCCEEDED(m_unkOrderClient->QueryInterface(IID_IZorOrderClient, reinterpret_cast<void**>(&orders))))
    orders->Disconnect();
  CComPtr<IZorQuotes> quotes;
  if (m_unkQuotes && SUCCEEDED(m_unkQuotes->QueryInterface(IID_IZorQuotes, reinterpret_cast<void**>(&quotes))))
    quotes->Disconnect();
}

void CZorComMgr::CacheAndFireOnHealthUpdate(enumServerIndex index, enumConnectionState state) {
  if (index < siQuotes || index > siOrders || state < csNotConnected || state > csReserved5) return;
  if (m_health[index].exchange(state) == state) return;
  Fire_OnHealthUpdate(index, state);
}

BOOL CZorComMgr::GetNextPermsAddr(std::string& out) {
  if (m_arrPermsAddr.empty()) return FALSE;
  for (int tries = 0; tries < 100; ++tries) {
    std::string entry = m_arrPermsAddr[static_cast<size_t>(m_nPermsAddrIndex)];
    m_nPermsAddrIndex = (m_nPermsAddrIndex + 1) % static_cast<int>(m_arrPermsAddr.size());
    // An entry may name its port: "host:port".
    size_t colon = entry.find(':');
    std::string host = entry.substr(0, colon);
    std::string port = colon == std::string::npos ? std::string() : entry.substr(colon);
    std::string address = Resolve(host);
    if (address.empty()) continue;
    out = address + port;
    return TRUE;
  }
  return FALSE;
}

std::string CZorComMgr::GetRoutePermsXMLPath() { return GetDataPath((GetUserName() + "-ZorRoutePerms.xml").c_str()); }

void CZorComMgr::AddAlert(const char* text, LONG event, LONG severity, DATE when) {
  CComPtr<IZorAlertsPriv> alerts;
  if (!m_unkAlerts || FAILED(m_unkAlerts->QueryInterface(IID_IZorAlertsPriv, reinterpret_cast<void**>(&alerts))))
    return;
  CComBSTR bstr(text);
  alerts->AddAlert(bstr, event, severity, when);
}

void CZorComMgr::GotLoginAck(ZORMessage&) { zd_sev_msg(ZD_TRACE, "CZorComMgr::GotLoginAck"); }

void CZorComMgr::GotLoginDeny(ZORMessage& msg) {
  zd_sev_msg(ZD_TRACE, "CZorComMgr::GotLoginDeny");
  std::string reason;
  msg.GetMessageField(permfid::kDenyReason, reason);
  m_bPermConnected = false;
  CacheAndFireOnHealthUpdate(siPerms, csNotConnected);
  Fire_OnLogonDeny(Wide(reason).c_str());
  zd_sev_msg(ZD_TRACE, "Exiting GotLoginDeny");
}

void CZorComMgr::GotNewsMessage(int eventCode, int severity, const char* text, CZorDateTime* time,
                                const ZORMessage&) {
  if (eventCode == kServerControlEvent) {
    zd_sev_msg(ZD_INFO, "CZorComMgr::GotNewsMessage: server control %d: %s", severity, text ? text : "");
    return;
  }
  AddAlert(text, eventCode, severity, time && time->IsValid() ? time->GetDATE() : 0);
}

void CZorComMgr::GotRoutePerms(ZORMessage& msg) {
  std::string xml;
  if (!msg.GetMessageField(permfid::kRoutePermsXml, xml) || xml.empty()) return;
  const std::string path = GetRoutePermsXMLPath();
  std::ofstream file(path, std::ios::trunc);
  if (!file) {
    zd_sev_msg(ZD_WARNING, "Warning: unable to open %s...%s", path.c_str(), std::strerror(errno));
    return;
  }
  file << xml;
}

void CZorComMgr::GotSetConfig(ZORMessage& msg) {
  int32_t kind = 0;
  msg.GetMessageField(permfid::kConfigKind, kind);
  zd_sev_msg(ZD_TRACE, "CZorComMgr::GotSetConfig %d", kind);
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
  CacheAndFireOnHealthUpdate(siOrders, csLoggedOn);
  AddAlert("Connected to order server", kConnectionAlert, kConnectionAlertSeverity, 0);
}
