// The order client object: identity and registration, construction and
// release, configuration, the host interface's simple properties, tokens and
// the day's roll-over.
#include "CZorOrderClient.h"

#include <cstdlib>

#include "CLock.h"
#include "CZorAccounts.h"
#include "CZorAdminChannel.h"
#include "CZorOrdersApp.h"
#include "CZorRoutes.h"
#include "TextTrim.h"
#include "UserNameCheck.h"
#include "ZorTypeLib.h"
#include "com/atlerror.h"
#include "com/marshal.h"
#include "win/clock.h"
#include "win/thread.h"
#include "win/timer_clock.h"
#include "zddll.h"
#include "zorcommon/CRegistry.h"
#include "zoripc/zoripc.h"

// The current client, set by the constructor and cleared by the destructor. It holds no reference,
// so a reader must expect null.
std::atomic<CZorOrderClient*> g_pOrderClient{nullptr};

namespace {
constexpr const char* kTypeLibName = "ZorOrders 2.1 Type Library";
constexpr const char* kOnDemandRefused = "IZorOrderClient: OnDemandMode may only be set prior to first Connect.";

// Stores VARIANT_TRUE, which is -1 and not 1, or VARIANT_FALSE; a null result pointer gives
// E_POINTER.
HRESULT PutBool(VARIANT_BOOL* out, bool value) {
  if (!out) return E_POINTER;
  *out = value ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// The string stored belongs to the caller, who frees it. A null string from the conversion is
// reported as E_OUTOFMEMORY.
HRESULT PutText(BSTR* out, const std::string& text) {
  if (!out) return E_POINTER;
  *out = ZorBstrFromUtf8(text);
  return *out ? S_OK : E_OUTOFMEMORY;
}
}  // namespace

CZorOrderClient::CZorOrderClient() : m_pAdminChannel(std::make_unique<CZorAdminChannel>(*this)) {
  zd_sev_msg(ZD_TRACE, "CZorOrderClient::CZorOrderClient");
  g_pOrderClient = this;
  // A borrowed pointer: m_pAdminChannel owns the channel, so m_trading must not use it after that
  // member is gone.
  m_trading.admin = m_pAdminChannel.get();
}

CZorOrderClient::~CZorOrderClient() {
  zd_sev_msg(ZD_TRACE, "CZorOrderClient::~CZorOrderClient");
  g_pOrderClient = nullptr;
  KillPendingCreatClient();
  CLock lock(m_csCreate, TRUE);
  // Closing the handle does not stop a thread, which is why the pending attempt is dealt with
  // first.
  if (m_hCreateThread) CloseHandle(m_hCreateThread);
  m_hCreateThread = nullptr;
}

// The class entry is handled first and the type library second, in both directions; if the class
// step fails, the type library is left untouched.
HRESULT CZorOrderClient::UpdateRegistry(BOOL bRegister) {
  if (!_pAtlModule) return E_UNEXPECTED;
  HRESULT hr = _pAtlModule->UpdateRegistryClass(CLSID_ZorOrderClient, "Ravelin.ZorOrderClient.1",
                                                "Ravelin.ZorOrderClient", "ZorOrderClient Class", THREADFLAGS_BOTH,
                                                bRegister);
  if (FAILED(hr)) return hr;
  if (!bRegister) return zortypelib::Unregister(LIBID_ZORORDERSLib);
  return zortypelib::Register(LIBID_ZORORDERSLib, "2.1", kTypeLibName, CLSID_ZorOrderClient,
                              ZorModulePathOf(reinterpret_cast<const void*>(&CZorOrderClient::UpdateRegistry)));
}

// Adds a fifth to the count and takes the table entry after the first one larger than that. A
// count of 100 gives 120, the first larger entry is 251, and the result is 503. Results stay
// within 13 and 2347; a negative count gives 13.
int CZorOrderClient::CalcOptimalHashSize(int32_t count) {
  static constexpr int kSizes[] = {13, 53, 101, 251, 503, 811, 1229, 1777, 2347};
  const int x = static_cast<int>(count * 1.2);
  if (x < 13) return 13;
  if (x > 2347) return 2347;
  constexpr int n = sizeof kSizes / sizeof kSizes[0];
  for (int i = 0; i < n; ++i)
    if (kSizes[i] > x) return i + 1 < n ? kSizes[i + 1] : kSizes[n - 1];
  // Reached when the enlarged count is exactly 2347, since no entry is larger.
  return kSizes[n - 1];
}

void CZorOrderClient::ReadRegistrySettings() {
  // Stands when the registry cannot be opened or holds neither count.
  m_nAcctHashSize = kDefaultAcctHashSize;
  CZorRegistry reg;
  if (!reg.Open()) return;
  DWORD value = 0;
  if (reg.GetDWORD("PrevAccountCount", value)) {
    // This count serves one start only and is deleted as it is read; PrevAcctCount, consulted only
    // in its absence, stays.
    reg.DeleteValue("PrevAccountCount");
    m_nAcctHashSize = CalcOptimalHashSize(static_cast<int32_t>(value));
  } else if (reg.GetDWORD("PrevAcctCount", value)) {
    m_nAcctHashSize = CalcOptimalHashSize(static_cast<int32_t>(value));
  }
  DWORD api = 0, fxDay = 0;
  // A value that is not there leaves the member as it was.
  if (reg.GetDWORD("EnableAPI", api)) m_bAPIEnabled = api != 0;
  if (reg.GetDWORD("AllowFXDayTIF", fxDay)) m_bAllowFXDayTIF = fxDay != 0;
  if (m_bAPIEnabled && !IsAdmin()) {
    zd_sev_msg(ZD_TRACE, "EnableAPI mode. Disabling OnDemandMode");
    // Must come before the first Connect, after which put_OnDemandMode refuses every change.
    put_OnDemandMode(VARIANT_FALSE);
  }
}

HRESULT CZorOrderClient::FinalConstruct() {
  zd_sev_msg(ZD_TRACE, "CZorOrderClient::FinalConstruct");
  // The free-threaded marshaler lets other apartments of this process call the object directly, so
  // methods can arrive on any thread and shared fields need their locks. FinalRelease gives it up.
  HRESULT hr = CoCreateFreeThreadedMarshaler(GetControllingUnknown(), &m_pFTM);
  if (FAILED(hr)) return hr;

  {
    CLock lock(m_csOrderMaps, TRUE);
    // Room is made in advance so that the maps need not rehash while they fill up to this size.
    m_mapOrders.reserve(kOrderMapBuckets);
    m_mapAliases.reserve(kOrderMapBuckets);
  }
  // Makes the tokens of one run differ from those of another, as the counters begin anew each
  // time.
  m_dwTokenSeed = GetTickCount();
  std::srand(static_cast<unsigned>(ZorNowUnixMs() / 1000));
  InitIPC();

  // Comes before the collections, so that the account hash size is known when they are created.
  ReadRegistrySettings();
  if (FAILED(hr = CreateCollections())) return hr;
  // Published before message processing begins, so that the queue thread finds its client from the
  // first message on.
  g_pQueueClient = this;
  theApp.BeginProcessMessages();
  return S_OK;
}

void CZorOrderClient::FinalRelease() {
  zd_sev_msg(ZD_TRACE, "CZorOrderClient::FinalRelease");
  // Set before anything is torn down: OnReconnectTimer tests it, and a timer firing from here on
  // connects nothing.
  m_bFinalReleased = true;
  theApp.StopDelayedReconnect();
  // The queue thread's quit handler destroys the connection; when the last
  // reference went on the queue thread itself, the thread ends only after
  // this returns, and the connection goes here.
  theApp.EndProcessMessages();
  DestroyClient(FALSE);
  // A connection thread empties the trading state in its own tear-down: it
  // ends (its attempt called off above) before the collections go.
  KillPendingCreatClient();
  IOrderQueueClient* self = this;
  // Clears the global only if it still names this object, so a client made since then keeps its
  // place.
  g_pQueueClient.compare_exchange_strong(self, nullptr);
  CloseIPC();
  m_spQuotes.Release();
  // This plain pointer is dropped before m_unkRoutes releases its reference below.
  m_pRoutes = nullptr;
  ReleaseAccounts();
  ReleaseOpenOrders();
  m_unkRoutes.Release();
  ReleaseOrderHistories();
  ReleasePositions();
  m_spPrefs.Release();
  m_spSounds.Release();
  if (m_pFTM) {
    m_pFTM->Release();
    m_pFTM = nullptr;
  }
  CloseLog();
  EmptyOrderMaps();
}

HRESULT CZorOrderClient::InterfaceSupportsErrorInfo(REFIID riid) {
  // S_OK tells a host that the error text set by put_OnDemandMode may be read for this interface.
  return riid == IID_IZorOrderClient ? S_OK : S_FALSE;
}

// IZorOrderClient

HRESULT CZorOrderClient::Connect() {
  // A reconnect still waiting is cancelled, since this call takes its place.
  theApp.StopDelayedReconnect();
  // From here on put_OnDemandMode refuses, whether or not the connection succeeds.
  m_bConnectCalled = true;
  OpenLog();
  ReopenOrderLogs();
  LONG span = 0;
  // Without preferences, or when they give no offset, the local time is taken as it is.
  if (!m_spPrefs || FAILED(m_spPrefs->get_LocalToEstSeconds(&span))) span = 0;
  m_lEasternOffset = span;
  zd_sev_msg(ZD_TRACE, "CZorOrderClient::Connect(), span=%d", span);
  // Connecting goes on in another thread, so the S_OK below says only that the request was taken.
  StartConnectionThread();
  return S_OK;
}

void CZorOrderClient::StartConnectionThread() {
  // Covers the test, the creation and the stored id, so two calls at once cannot both start a
  // thread, and a holder of the lock sees handle and id together.
  CLock lock(m_csCreate, TRUE);
  if (m_hCreateThread) {
    // A Connect while a connection thread still runs starts nothing, unless
    // a tear-down called its attempt off (a host connecting again from
    // OnClose while that thread is still finishing): the thread then
    // connects again once done.
    if (m_dwCalledOffThreadId == m_dwCreateThreadId) m_bConnectAgain = true;
    return;
  }
  m_bConnectAgain = false;
  DWORD id = 0;
  m_hCreateThread = CreateThread(nullptr, 0, CreateClientRun, this, 0, &id);
  // If the thread could not be created, both handle and id are empty and a later Connect tries
  // again.
  m_dwCreateThreadId = m_hCreateThread ? id : 0;
}

HRESULT CZorOrderClient::Disconnect() {
  // The request goes through the message queue instead of ending the connection on the caller's
  // thread, so the client may still be connected when this returns.
  ZORMessage msg;
  msg.SetMessageType('0');
  msg.SetMessageField(9992, 9970);
  AddMsgToQueue(msg);
  return S_OK;
}

HRESULT CZorOrderClient::IsConnected(VARIANT_BOOL* connected) { return PutBool(connected, m_bConnected.load()); }

HRESULT CZorOrderClient::GotInitialLogonSucceed(VARIANT_BOOL* succeeded) {
  return PutBool(succeeded, m_bInitialLogonSucceed.load());
}

HRESULT CZorOrderClient::get_SilentMode(VARIANT_BOOL* silent) { return PutBool(silent, m_bSilentMode.load()); }

HRESULT CZorOrderClient::put_SilentMode(VARIANT_BOOL silent) {
  // Any value other than zero counts as true, so a host passing 1 instead of VARIANT_TRUE is
  // understood.
  m_bSilentMode = silent != 0;
  return S_OK;
}

HRESULT CZorOrderClient::get_OnDemandMode(VARIANT_BOOL* onDemand) { return PutBool(onDemand, m_bOnDemandMode.load()); }

HRESULT CZorOrderClient::put_OnDemandMode(VARIANT_BOOL onDemand) {
  zd_sev_msg(ZD_INFO, "CZorOrderClient::put_OnDemandMode(%d)", static_cast<int>(onDemand));
  // The host gets the reason as COM error information along with E_FAIL, and the mode stays as it
  // was.
  if (m_bConnectCalled) return AtlReportError(CLSID_ZorOrderClient, kOnDemandRefused, IID_IZorOrderClient, E_FAIL);
  m_bOnDemandMode = onDemand != 0;
  return S_OK;
}

HRESULT CZorOrderClient::get_RemoteAddress(BSTR* address) {
  CLock lock(m_csConnection, TRUE);
  return PutText(address, m_strRemoteAddress);
}

HRESULT CZorOrderClient::ShowAcctShortDlg(IZorAccount** account, VARIANT_BOOL* result) {
  if (!m_pAccounts) {
    // Results are cleared before failing, and either pointer may be null on this path.
    if (account) *account = nullptr;
    if (result) *result = VARIANT_FALSE;
    return E_UNEXPECTED;
  }
  return m_pAccounts->ShowAcctShortDlg(account, result);
}

// IZorOrderClientPriv

HRESULT CZorOrderClient::SetPrefs(IUnknown* prefs) {
  // Queried into a local first, so a null or unsuitable object gives E_NOINTERFACE and leaves the
  // present preferences in place. SetQuotes and SetSounds work the same way.
  CComPtr<IZorPrefs> p;
  if (!prefs || FAILED(prefs->QueryInterface(IID_IZorPrefs, reinterpret_cast<void**>(&p)))) return E_NOINTERFACE;
  m_spPrefs = p;
  // The routes collection is told as well, so a new preferences object reaches both.
  if (m_pRoutes) m_pRoutes->SetPrefs(prefs);
  return S_OK;
}

HRESULT CZorOrderClient::SetQuotes(IUnknown* quotes) {
  CComPtr<IZorQuotes> p;
  if (!quotes || FAILED(quotes->QueryInterface(IID_IZorQuotes, reinterpret_cast<void**>(&p)))) return E_NOINTERFACE;
  m_spQuotes = p;
  return S_OK;
}

HRESULT CZorOrderClient::SetSounds(IUnknown* sounds) {
  CComPtr<IZorSounds> p;
  if (!sounds || FAILED(sounds->QueryInterface(IID_IZorSounds, reinterpret_cast<void**>(&p)))) return E_NOINTERFACE;
  m_spSounds = p;
  return S_OK;
}

HRESULT CZorOrderClient::Init(BSTR target, LONG loginType, ULONG clientOptions, ULONG tradePerms) {
  {
    // The lock guards the target text alone, so it ends before the other settings are stored.
    CLock lock(m_csTarget, TRUE);
    m_strTarget = ZorUtf8FromBstr(target);
  }
  m_lLoginType = loginType;
  m_ulClientOptions = clientOptions;
  m_ulTradePerms = tradePerms;
  return S_OK;
}

HRESULT CZorOrderClient::WriteToLog(BSTR text) {
  if (!text) {
    // The cast picks the overload for plain text, and a null BSTR is passed on as a null pointer.
    WriteToLog(static_cast<const char*>(nullptr));
    return S_OK;
  }
  WriteToLog(ZorUtf8FromBstr(text).c_str());
  return S_OK;
}

HRESULT CZorOrderClient::put_HostId(LONG hostId) {
  // Acts only on the change to 10; setting 10 again does nothing more, and a later change to
  // another id does not turn the API off.
  if (hostId == 10 && hostId != m_lHostId.load()) {
    // The local API's host: the API is on, and accounts load at once for an
    // ordinary login.
    m_bAPIEnabled = true;
    const VARIANT_BOOL onDemand = IsAdmin() ? VARIANT_TRUE : VARIANT_FALSE;
    zd_sev_msg(ZD_TRACE, "CZorOrderClient::put_HostId(10): local API enabled, OnDemandMode=%d",
               onDemand ? 1 : 0);
    // The result is not looked at: after a Connect the mode is refused and stays, yet the API is
    // enabled and the host id is stored.
    put_OnDemandMode(onDemand);
  }
  m_lHostId = hostId;
  return S_OK;
}

HRESULT CZorOrderClient::put_CheckPendingMsg(VARIANT_BOOL check) {
  m_bCheckPendingMsg = check != 0;
  return S_OK;
}

HRESULT CZorOrderClient::get_UserName(BSTR* user) {
  CLock lock(m_csConnection, TRUE);
  return PutText(user, m_strUserName);
}

HRESULT CZorOrderClient::put_UserName(BSTR user) {
  // Trimmed before the check, so the name tested is exactly the one stored. A refused name leaves
  // the former one in place.
  std::string name = Trim(ZorUtf8FromBstr(user));
  // The name becomes part of the order log's file name.
  if (!UserNameFitsInFileName(name)) {
    zd_sev_msg(ZD_WARNING, "CZorOrderClient::put_UserName: refused: the user name holds a path separator or \"..\"");
    return E_INVALIDARG;
  }
  CLock lock(m_csConnection, TRUE);
  m_strUserName = name;
  return S_OK;
}

HRESULT CZorOrderClient::put_Password(BSTR password) {
  std::string text = ZorUtf8FromBstr(password);
  // Text of 64 bytes or more is stored as given; anything shorter is replaced by its hash. The
  // buffer has room for 64 characters and the terminator.
  if (text.size() < 64) {
    char digest[65];
    zor_hashString(text.c_str(), digest);
    text = digest;
  }
  CLock lock(m_csConnection, TRUE);
  m_strPassword = text;
  return S_OK;
}

HRESULT CZorOrderClient::get_RemotePort(LONG* port) {
  // Tested before the lock is taken, as nothing shared is needed to refuse a null pointer.
  if (!port) return E_POINTER;
  CLock lock(m_csConnection, TRUE);
  *port = m_lRemotePort;
  return S_OK;
}

HRESULT CZorOrderClient::put_RemotePort(LONG port) {
  CLock lock(m_csConnection, TRUE);
  m_lRemotePort = port;
  return S_OK;
}

HRESULT CZorOrderClient::put_RemoteAddress(BSTR address) {
  std::string text = ZorUtf8FromBstr(address);
  // Address and port change together under the lock the connection thread
  // reads them under.
  CLock lock(m_csConnection, TRUE);
  // "host:4000" sets the port to 4000 and leaves "host" as the address. Without a colon the port
  // set earlier is kept, so a host may also set it through put_RemotePort.
  size_t colon = text.find(':');
  if (colon != std::string::npos) {
    m_lRemotePort = std::atol(text.c_str() + colon + 1);
    text.erase(colon);
  }
  m_strRemoteAddress = Trim(text);
  return S_OK;
}

void CZorOrderClient::GetRemoteEndpoint(std::string& address, LONG& port) {
  // Both are copied under one lock, so an address is never paired with the port of another.
  CLock lock(m_csConnection, TRUE);
  address = m_strRemoteAddress;
  port = m_lRemotePort;
}

std::string CZorOrderClient::GetUserName() {
  // Returns a copy, which the caller can use without the lock.
  CLock lock(m_csConnection, TRUE);
  return m_strUserName;
}

std::string CZorOrderClient::GetTarget() {
  CLock lock(m_csTarget, TRUE);
  return m_strTarget;
}

HRESULT CZorOrderClient::CreateCollections() {
  // Accounts are the first of the five, open orders the second, routes
  // the third, order histories the fourth, positions the fifth.
  HRESULT hr = CreateAccounts();
  // Each step runs only if the one before succeeded, and the first failure is what FinalConstruct
  // returns.
  if (SUCCEEDED(hr)) hr = CreateOpenOrders();
  if (SUCCEEDED(hr)) hr = CreateRoutes();
  if (SUCCEEDED(hr)) hr = CreateOrderHistories();
  if (SUCCEEDED(hr)) hr = CreatePositions();
  return hr;
}

// Tokens

std::string CZorOrderClient::GetNextUserToken() {
  const uint32_t n = ++m_ulUserTokenCounter;
  char text[64];
  std::snprintf(text, sizeof text, "%x-", static_cast<unsigned>(m_dwTokenSeed));
  std::string token = text;
  // The name is added to the string and not formatted into the fixed buffer, so its length does
  // not matter. Seed 1a2b, user "joe" and counter 10 give "1a2b-joe-a".
  token += GetUserName();
  std::snprintf(text, sizeof text, "-%x", static_cast<unsigned>(n));
  return token + text;
}

std::string CZorOrderClient::GetNextAcctSubscribeID() {
  const uint32_t n = ++m_ulSubscribeCounter;
  char text[32];
  // Only the low 16 bits of the seed are used: seed 12345678 (hex) and counter 1 give "5678-1".
  std::snprintf(text, sizeof text, "%x-%x", static_cast<unsigned>(m_dwTokenSeed & 0xFFFF), static_cast<unsigned>(n));
  return text;
}

void CZorOrderClient::UpdateOrderId(ZORMessage& msg) {
  std::string id;
  // A message without this field is left alone, as is one whose id has no alias.
  if (!msg.GetMessageField(1010, id)) return;
  CLock lock(m_csOrderMaps, TRUE);
  auto it = m_mapAliases.find(id);
  if (it != m_mapAliases.end()) msg.SetMessageField(1010, it->second);
}

bool CZorOrderClient::CopyOrderMessage(const std::string& number, ZORMessage& out) {
  CLock lock(m_csOrderMaps, TRUE);
  auto it = m_mapOrders.find(number);
  // An entry without a message counts as absent; the caller's message is then unchanged.
  if (it == m_mapOrders.end() || !it->second) return false;
  // Copied while the lock is held, so the caller's message no longer depends on the cached one,
  // which may be replaced or freed afterwards.
  out = *it->second;
  return true;
}

void CZorOrderClient::PlaySound(enumSound n) {
  // Silent until logon is complete, and whenever new messages are not being processed or no sounds
  // object is set.
  if (!m_bLogonComplete || !m_bProcessingNewMsgs || !m_spSounds) return;
  VARIANT_BOOL played = VARIANT_FALSE;
  m_spSounds->Play(n, &played);
}

void CZorOrderClient::PlayBuySellSound(ZORMessage& msg) {
  int32_t side = 0;
  if (!msg.GetMessageField(1001, side)) return;
  // Any side other than the three tested here plays nothing.
  if (side == 10000) PlaySound(sndBuyPlaced);
  else if (side == 10001) PlaySound(sndSellPlaced);
  else if (side == 10002) PlaySound(sndSellShortPlaced);
}

void CZorOrderClient::DoRollover() {
  // The queues are emptied first: the connection's end ends the heartbeat
  // and fires OnClose, from which a host may already connect again, and
  // that session's first messages must not be dropped.
  theApp.EmptyQueues();
  DestroyClient(TRUE);
  // What grows for the process's life starts the new day empty: the
  // per-order cache and the cancel throttle's times.
  EmptyOrderMaps();
  m_throttle.Clear();
}

// IOrderQueueClient

IUnknown* CZorOrderClient::QueueUnknown() { return GetUnknown(); }

void CZorOrderClient::OnReconnectTimer() {
  // Not through the object's table: its final release may have begun (and
  // waits for the queue thread), and then nothing is reconnected.
  if (!IsFinalReleased()) CZorOrderClient::Connect();
}

// Ends the connection on the queue thread itself. FinalRelease calls DestroyClient again after the
// queue has stopped, so that method must bear a second call.
void CZorOrderClient::OnQueueQuit() { DestroyClient(FALSE); }
