// The login path: DoLogin and DoLoginGetHost, the login loop, the
// permission session's start (connect thread with its throttle, address
// rotation, the login request) and end, and the data connections that a
// login configures and starts.
#include <arpa/inet.h>
#include <netdb.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <ctime>

#include "CLock.h"
#include "CMainLoginDlg.h"
#include "CSplashWnd.h"
#include "CStatusDlg.h"
#include "CZorHotKeys.h"
#include "CZorPrefs.h"
#include "CZorSounds.h"
#include "ComResources.h"
#include "CZorComApp.h"
#include "CZorComMgr.h"
#include "FieldText.h"
#include "MyPermClient.h"
#include "PermFields.h"
#include "TextTrim.h"
#include "UserNameCheck.h"
#include "WaitWithMessageLoop.h"
#include "win/clock.h"
#include "win/interlocked.h"
#include "win/process.h"
#include "win/thread.h"
#include "zddll.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CRegistry.h"
#include "zorcommon/CSymbolData.h"
#include "zorcommon/CXVersionInfo.h"
#include "zorcommon/DataPath.h"
#include "zorcommon/XMLChecksum.h"

std::atomic<int64_t> CZorComMgr::sm_timeLastConnect{0};

namespace {
constexpr int64_t kConnectSpacingSeconds = 5;
constexpr ULONG kLoadAllAccounts = 0x10000000;  // TP_LOAD_ALL_ACCOUNTS
// The suite's main program, a file of the session module's folder.
constexpr const char* kMainProgram = "RARUZO";

// The dotted form of a host name's first IPv4 address; empty when it does
// not resolve. The all-ones address is the failure value, never an address.
std::string Resolve(const std::string& host) {
  if (host.empty()) return {};  // names no server (a resolver may take it for this machine)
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

// An address entry, "host" or "host:port", with its host resolved; empty
// when the host does not resolve.
std::string ResolveEntry(const std::string& entry) {
  size_t colon = entry.find(':');
  std::string address = Resolve(entry.substr(0, colon));
  if (address.empty()) return {};
  return colon == std::string::npos ? address : address + entry.substr(colon);
}

// A forced server address from the settings, resolved when it resolves; empty when not set.
std::string ForcedAddress(const char* value) {
  CZorRegistry reg;
  std::string text;
  if (!reg.Open() || !reg.GetString(value, text) || Trim(text).empty()) return {};
  text = Trim(text);
  std::string resolved = ResolveEntry(text);
  return resolved.empty() ? text : resolved;
}

bool IsMainProgram() {
  char name[256] = {};
  return ZorGetProgramName(name, sizeof name) > 0 && strcasecmp(name, kMainProgram) == 0;
}

// Host ids the session accepts from a host program.
bool IsHostIdAllowed(LONG hostId) { return hostId == 9 || hostId >= 20 || (hostId == 5 && IsMainProgram()); }


// Waits the given seconds on the timer clock, so that tests can hurry it.
void SleepOnTimerClock(int64_t seconds) {
  HANDLE timer = CreateWaitableTimer(nullptr, TRUE, nullptr);
  if (!timer) return;
  LARGE_INTEGER due;
  due.QuadPart = -seconds * 1000 * 10000;
  if (SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) WaitForSingleObject(timer, INFINITE);
  CloseHandle(timer);
}
}  // namespace

HRESULT CZorComMgr::DoLogin(LONG lHostId, BSTR bstrUserName, BSTR bstrPassword, BSTR bstrHostVersion,
                            VARIANT_BOOL* result) {
  zd_sev_msg(ZD_TRACE, "CZorComMgr::DoLogin");
  if (!IsHostIdAllowed(lHostId)) {
    zd_sev_msg(ZD_INFO, "CZorComMgr::DoLogin: Invalid host id %d...returning False", static_cast<int>(lHostId));
    if (result) *result = VARIANT_FALSE;
    return S_OK;
  }
  if (InterlockedCompareExchange(&m_lLoginGuard, 1, 0) != 0) return S_OK;
  if (result) *result = VARIANT_FALSE;
  m_lHostId = lHostId;
  LONG r = ContinueLogin(nullptr, ZorUtf8FromBstr(bstrUserName), ZorUtf8FromBstr(bstrPassword),
                         ZorUtf8FromBstr(bstrHostVersion));
  if (result) *result = r != -1 ? VARIANT_TRUE : VARIANT_FALSE;
  InterlockedExchange(&m_lLoginGuard, 0);
  return S_OK;
}

HRESULT CZorComMgr::DoLoginGetHost(VARIANT* hosts, LONG* result) {
  zd_sev_msg(ZD_TRACE, "CZorComMgr::DoLoginGetHost");
  SAFEARRAY* array = hosts && (hosts->vt & VT_ARRAY) ? hosts->parray : nullptr;
  LONG r = ContinueLogin(array, {}, {}, {});
  if (result) *result = r;
  return S_OK;
}

// The product version of the suite's main program in this module's folder.
// Without that program the session module's own version serves; a program
// without version information fails the login.
std::string CZorComMgr::ReadHostProgramVersion(bool& failed) {
  failed = false;
  char module[1024] = {};
  if (ZorGetModulePath(reinterpret_cast<const void*>(&CZorComMgr::CreateClientRun), module, sizeof module) == 0)
    return {};
  std::string path = module;
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  std::string program = path.substr(0, slash + 1) + kMainProgram;
  CXVersionInfo version;
  struct stat st {};
  if (::stat(program.c_str(), &st) != 0) {
    zd_sev_msg(ZD_TRACE, "CZorComMgr: no %s beside %s: its own version serves", kMainProgram, module);
    return version.Load(module) ? version.GetProductVersion() : std::string();
  }
  if (version.Load(program.c_str())) return version.GetProductVersion();
  char text[512];
  std::snprintf(text, sizeof text, "Unable to load %s.\nPlease ensure it exists in the %s installation folder.",
                kMainProgram, "ZOR Corvintal");
  ZorComMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
  failed = true;
  return {};
}

LONG CZorComMgr::ContinueLogin(SAFEARRAY* hosts, const std::string& userArg, const std::string& passwordArg,
                               const std::string& hostVersionArg) {
  std::string user, password, hostVersion;
  {
    std::lock_guard<std::mutex> guard(m_textLock);
    if (!userArg.empty()) m_strUserName = userArg;
    if (!passwordArg.empty()) m_strPassword = passwordArg;
    if (!hostVersionArg.empty()) m_strHostVersion = hostVersionArg;
    m_strUserName = user = Trim(m_strUserName);
    m_strPassword = password = Trim(m_strPassword);
    m_strHostVersion = hostVersion = Trim(m_strHostVersion);
  }
  if (!userArg.empty()) CSymbolData::GetStaticInstance().SetUserName(user.c_str());

  bool failed = false;
  std::string programVersion = ReadHostProgramVersion(failed);
  if (failed) return -1;
  {
    std::lock_guard<std::mutex> guard(m_textLock);
    m_strHostProgramVersion = programVersion;
  }

  LONG hostsIndex = -1;
  for (int pass = 0;; ++pass) {
    if (pass > 0) user.clear(), password.clear();
    const bool needDialog = hosts || (!IsSilentMode() && (user.empty() || password.empty()));
    if (needDialog) {
      CMainLoginDlg dlg;
      if (hosts)
        dlg.SetHosts(hosts);
      else
        dlg.SetHostId(m_lHostId.load());
      if (dlg.DoModal() != IDOK) return -1;
      password = Trim(dlg.GetPassword());
      user = Trim(dlg.GetUserNameA());
      CSymbolData::GetStaticInstance().SetUserName(user.c_str());
      if (hosts) {
        m_lHostId = dlg.GetHostId();
        hostsIndex = dlg.GetHostsIndex();
        hostVersion = dlg.GetHostVersion();
      } else {
        hostVersion = Trim(hostVersionArg);
      }
      std::lock_guard<std::mutex> guard(m_textLock);
      m_strUserName = user;
      m_strPassword = password;
      m_strHostVersion = hostVersion;
    }
    if (user.empty() || password.empty()) {
      zd_sev_msg(ZD_INFO, "NULL username or password");
      return -1;
    }
    if (!UserNameFitsInFileName(user)) {
      zd_sev_msg(ZD_WARNING, "CZorComMgr::DoLogin: refused: the user name holds a path separator or \"..\"");
      ZorComMessageBox("The user name may not contain \"/\", \"\\\" or \"..\".", MB_OK | MB_ICONEXCLAMATION);
      return -1;
    }
    if (!IsSafeFieldText(user) || !IsSafeFieldText(hostVersion)) {
      // They would travel as fields of the login request.
      zd_sev_msg(ZD_WARNING, "CZorComMgr::DoLogin: refused: the user name or host version holds ';', a line end or NUL");
      ZorComMessageBox("The user name and the host version may not contain \";\", line breaks or NUL characters.",
                       MB_OK | MB_ICONEXCLAMATION);
      return -1;
    }
    VARIANT_BOOL previous = VARIANT_FALSE;
    CComBSTR bstrUser(user.c_str());
    IsPreviousInstanceDetected(bstrUser, &previous);
    if (previous) {
      zd_sev_msg(ZD_INFO, "PREVIOUS INSTANCE DETECTED for %s...returning False", user.c_str());
      return -1;
    }
    if (StartPerms(true)) break;
    if (IsSilentMode()) return -1;
  }

  if (auto orders = Service<IZorOrderClientPriv>(m_unkOrderClient, IID_IZorOrderClientPriv))
    orders->put_HostId(m_lHostId.load());
  CSplashWnd::SetResource(IDB_SPLASH, kPictureResourceType);
  if (m_bSplashEnabled.load() && !IsSilentMode()) CSplashWnd::ShowSplash();
  // It closes once it has been up for its minimum time.
  CSplashWnd::KillSplash(FALSE);
  LoadUserSettings();
  m_bLoginStarted = true;
  m_bLoggedInOnce = 1;
  AddAlert("Connected to perm server", kConnectionAlert, kConnectionAlertSeverity, 0);
  CSymbolData::GetStaticInstance().LoadXML();
  InitClients();
  return static_cast<LONG>(static_cast<uint32_t>(hostsIndex) * 65536u + (static_cast<uint32_t>(m_lHostId.load()) & 0xFFFFu));
}

// The cached settings of the user, in this order; their results are not looked at.
void CZorComMgr::LoadUserSettings() {
  CZorPrefs* prefs = m_pPrefs;
  VARIANT_BOOL loaded = VARIANT_FALSE;
  if (prefs) prefs->Serialize(VARIANT_FALSE, VARIANT_FALSE, &loaded);
  VARIANT_BOOL done = VARIANT_FALSE;
  if (CZorHotKeys* hotKeys = m_pHotKeys) hotKeys->Serialize(VARIANT_FALSE, &done);
  if (CZorSounds* sounds = m_pSounds) sounds->Serialize(VARIANT_FALSE, &done);
  if (prefs) prefs->ParseRouteXML();
}

bool CZorComMgr::StartPerms(bool showErrors) {
  if (InterlockedCompareExchange(&m_lStartGuard, 1, 0) != 0) return false;
  if (m_bKilled.load()) {
    InterlockedExchange(&m_lStartGuard, 0);
    return false;
  }
  EndPerms();
  if (!IsSilentMode()) CStatusDlg::SetMessage("Connecting to perms...");
  CacheAndFireOnHealthUpdate(siPerms, csConnecting);

  DWORD tid = 0;
  HANDLE thread = CreateThread(nullptr, 0, CreateClientRun, this, 0, &tid);
  if (thread) {
    AtlWaitWithMessageLoop(thread);
    CloseHandle(thread);
  } else {
    zd_sev_msg(ZD_CRITICAL, "CZorComMgr::StartPerms: unable to start the connect thread");
  }

  MyPermClient* client = nullptr;
  {
    CLock lock(m_csPerms, TRUE);
    if (m_pPermClient && m_pPermClient->IsConnected()) {
      client = m_pPermClient;
      client->AddRef();
    }
  }
  if (client) {
    if (!IsSilentMode()) CStatusDlg::SetMessage("Logging in to perms...");
    CacheAndFireOnHealthUpdate(siPerms, csLoginSent);
    PermConnectOpen();
    const std::string user = GetUserName();
    const unsigned prefsChecksum = GetXMLFileChecksum(GetDataPath((user + "-ZorPrefs.xml").c_str()).c_str());
    const unsigned symbolChecksum = CSymbolData::GetStaticInstance().GetXMLFileChecksum();
    const unsigned routeChecksum = GetXMLFileChecksum(GetRoutePermsXMLPath().c_str());
    client->Login(prefsChecksum, symbolChecksum, routeChecksum);
    if (!m_bPermConnected.load()) EndPerms();
    client->Release();
  } else {
    EndPerms();
    if (showErrors && !IsSilentMode())
      ZorComMessageBox("Unable to connect to perms. Please check your network connection.",
                       MB_OK | MB_ICONEXCLAMATION);
  }
  CStatusDlg::SetMessage(nullptr);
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

DWORD CZorComMgr::CreateClientRun(void* manager) {
  zd_sev_msg(ZD_TRACE, "CZorComMgr::CreateClientRun hThread=%x tid=%x", GetCurrentThreadId(), GetCurrentThreadId());
  return static_cast<CZorComMgr*>(manager)->CreateClient();
}

unsigned CZorComMgr::CreateClient() {
  zd_sev_msg(ZD_INFO, "CZorComMgr::CreateClient, partner id=%d", static_cast<int>(m_lHostId.load()));
  CLock lock(m_csPerms, TRUE);
  if (!m_bUseCurrentAddrOnce) GetNextPermsAddr(m_strPermsAddr);
  m_bUseCurrentAddrOnce = 0;
  if (m_strPermsAddr.empty()) {
    ZorComMessageBox("Unable to resolve perms. Please check your network DNS settings.", MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }

  // At most one connection attempt per 5 seconds from this machine's sessions.
  CZorRegistry reg;
  const bool opened = reg.Open();
  DWORD stored = 0;
  if (opened && reg.GetDWORD("LastPermConnect", stored) && static_cast<int64_t>(stored) > sm_timeLastConnect.load())
    sm_timeLastConnect = static_cast<int64_t>(stored);
  if (int64_t last = sm_timeLastConnect.load()) {
    int64_t wait = last + kConnectSpacingSeconds - ZorNowUnixMs() / 1000;
    if (wait > kConnectSpacingSeconds) wait = kConnectSpacingSeconds;
    if (wait > 0) SleepOnTimerClock(wait);
  }
  const int64_t now = ZorNowUnixMs() / 1000;
  sm_timeLastConnect = now;
  if (opened) reg.SetDWORD("LastLogin", static_cast<DWORD>(now));

  std::string user, password, programVersion, hostVersion;
  {
    std::lock_guard<std::mutex> guard(m_textLock);
    user = m_strUserName;
    password = m_strPassword;
    programVersion = m_strHostProgramVersion;
    hostVersion = m_strHostVersion;
  }
  const bool standalone = zd_getBooleanValue("Corvintal", "ForcePermsStandalone", false);
  m_pPermClient = new MyPermClient(this, m_strPermsAddr.c_str(), user.c_str(), password.c_str(),
                                   programVersion.c_str(), standalone ? programVersion.c_str() : hostVersion.c_str(),
                                   standalone ? 0 : m_lHostId.load());
  return 0;
}

BOOL CZorComMgr::GetNextPermsAddr(std::string& out) {
  if (m_arrPermsAddr.empty()) return FALSE;
  for (int tries = 0; tries < 100; ++tries) {
    std::string entry = m_arrPermsAddr[static_cast<size_t>(m_nPermsAddrIndex)];
    m_nPermsAddrIndex = (m_nPermsAddrIndex + 1) % static_cast<int>(m_arrPermsAddr.size());
    // An entry may name its port: "host:port".
    std::string address = ResolveEntry(entry);
    if (address.empty()) continue;
    out = address;
    return TRUE;
  }
  return FALSE;
}

// Replaces a server address by its "Force...IP" setting when one is set.
void CZorComMgr::ApplyForcedAddress(const char* setting, std::string CZorComMgr::*member, const char* what) {
  std::string forced = ForcedAddress(setting);
  if (forced.empty()) return;
  {
    std::lock_guard<std::mutex> guard(m_textLock);
    this->*member = forced;
  }
  zd_sev_msg(ZD_TRACE, "Forcing %s ip: %s", what, forced.c_str());
}

// Address and credentials of a data connection, in the order its object expects them.
template <class I>
void CZorComMgr::PutConnection(I* priv, const std::string& address) {
  std::string user, password;
  {
    std::lock_guard<std::mutex> guard(m_textLock);
    user = m_strUserName;
    password = m_strPassword;
  }
  CComBSTR bstrAddress(address), bstrUser(user), bstrPassword(password);
  priv->put_RemoteAddress(bstrAddress);
  priv->put_UserName(bstrUser);
  priv->put_Password(bstrPassword);
}

bool CZorComMgr::InitClients() {
  static CSection section;
  CLock lock(section, TRUE);
  if (!m_bLoginStarted.load()) return false;
  if (m_bClientsInitialised.load()) return true;
  ApplyForcedAddress("ForceQuoteIP", &CZorComMgr::m_strQuoteAddr, "quote");
  if (auto quotes = Service<IZorQuotesPriv>(m_unkQuotes, IID_IZorQuotesPriv)) PutConnection(quotes.p, GetQuoteAddr());
  ApplyForcedAddress("ForceHistIP", &CZorComMgr::m_strHistAddr, "hist");
  if (auto hist = Service<IZorHistMgrPriv>(m_unkHistMgr, IID_IZorHistMgrPriv)) PutConnection(hist.p, GetHistAddr());
  if (auto quotes = Service<IZorQuotes>(m_unkQuotes, IID_IZorQuotes)) {
    VARIANT_BOOL connected = VARIANT_FALSE;
    quotes->Connect(&connected);
  }
  StartOrders();
  m_bClientsInitialised = true;
  return true;
}

bool CZorComMgr::StartOrders() {
  ApplyForcedAddress("ForceOrdersIP", &CZorComMgr::m_strOrderAddr, "orders");
  if (auto priv = Service<IZorOrderClientPriv>(m_unkOrderClient, IID_IZorOrderClientPriv))
    PutConnection(priv.p, GetOrderAddr());
  auto orders = Service<IZorOrderClient>(m_unkOrderClient, IID_IZorOrderClient);
  if (m_ulTradePerms.load() & kLoadAllAccounts) {
    zd_sev_msg(ZD_INFO, "Forcing OnDemand=False due to presence of TP_LOAD_ALL_ACCOUNTS trade perms!");
    // Refused once the client has connected (a restart of the order
    // connection): the mode it started with stays.
    if (orders) orders->put_OnDemandMode(VARIANT_FALSE);
  }
  if (orders) orders->Connect();
  return true;
}
