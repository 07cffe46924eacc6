// What the session manager does with the permission server's messages
// (on the transport's thread), and the messages it sends the server itself.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "CLock.h"
#include "CZorComApp.h"
#include "CZorComMgr.h"
#include "CZorHotKeys.h"
#include "CZorPrefs.h"
#include "FieldText.h"
#include "MyPermClient.h"
#include "PermFields.h"
#include "WaitWithMessageLoop.h"
#include "com/oledate.h"
#include "win/clock.h"
#include "win/message.h"
#include "win/process.h"
#include "win/sync.h"
#include "win/timer_clock.h"
#include "win/window.h"
#include "zddll.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CRegistry.h"
#include "zorcommon/CSymbolData.h"
#include "zorcommon/CTokenEx.h"
#include "zorcommon/CZorDateTime.h"
#include "zorcommon/DataPath.h"
#include "zorcommon/OpenIE.h"

namespace {
constexpr double kSecondsPerDay = 86400.0;

std::wstring Wide(const std::string& s) { return ZorWideFromUtf8(s); }

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// "%H:%M:%S" of a span of seconds, a "-" in front of a negative one.
std::string SpanText(double seconds) {
  const bool negative = seconds < 0;
  int64_t s = static_cast<int64_t>(std::fabs(seconds));
  char text[48];
  std::snprintf(text, sizeof text, "%s%02d:%02d:%02d", negative ? "-" : "", static_cast<int>(s / 3600 % 24),
                static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
  return text;
}

// "%H:%M:%S" of an instant, in local time.
std::string LocalClockText(int64_t unixSeconds) {
  SYSTEMTIME st{};
  if (!ZorUnixMsToSystemTime(unixSeconds * 1000, true, &st)) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", st.wHour, st.wMinute, st.wSecond);
  return text;
}

// The window options a denial's address may carry in its query.
struct DenyWindow {
  LONG left = 125, top = 125, right = 725, bottom = 350;
  bool toolBar = false, menuBar = false, statusBar = false, addressBar = false, onTop = true;
  std::string url;
};

bool YesValue(const std::string& value) { return value.find_first_of("yt") != std::string::npos; }

DenyWindow ReadDenyWindow(const std::string& reason) {
  DenyWindow w;
  w.url = reason;
  size_t question = reason.find('?');
  if (question != std::string::npos) {
    std::vector<std::string> items, kept;
    CTokenEx::Split(std::string_view(reason).substr(question + 1), "&", items);
    const std::pair<const char*, bool DenyWindow::*> flags[] = {{"toolbar", &DenyWindow::toolBar},
                                                                {"statusbar", &DenyWindow::statusBar},
                                                                {"menubar", &DenyWindow::menuBar},
                                                                {"ontop", &DenyWindow::onTop},
                                                                {"addressbar", &DenyWindow::addressBar}};
    for (const std::string& item : items) {
      std::vector<std::string> parts;
      CTokenEx::Split(item, "=", parts);
      const std::string& name = parts[0];
      const bool two = parts.size() == 2;
      bool known = false;
      for (const auto& [flagName, member] : flags)
        if (name == flagName) {
          known = true;
          if (two) w.*member = YesValue(parts[1]);
        }
      if (name == "rect") {
        known = true;
        std::vector<std::string> numbers;
        if (two) CTokenEx::Split(parts[1], ",", numbers);
        if (numbers.size() == 4) {
          w.left = std::atoi(numbers[0].c_str());
          w.top = std::atoi(numbers[1].c_str());
          w.right = std::atoi(numbers[2].c_str());
          w.bottom = std::atoi(numbers[3].c_str());
        }
      }
      if (!known) kept.push_back(item);
    }
    w.url = reason.substr(0, question + 1);
    for (size_t i = 0; i < kept.size(); ++i) w.url += (i ? "&" : "") + kept[i];
  }
  for (size_t at; (at = w.url.find("&&")) != std::string::npos;) w.url.erase(at, 1);
  while (!w.url.empty() && (w.url.back() == '&' || w.url.back() == '?')) w.url.pop_back();
  return w;
}

UINT ImportResponseMessage() {
  static const UINT message = RegisterWindowMessage("RWM_ZOR_IMPORT_RESPONSE");
  return message;
}
// Registered as the module loads.
const UINT g_rwmImportResponse = ImportResponseMessage();
}  // namespace

UINT CZorComMgr::GetImportResponseMessage() { return ImportResponseMessage(); }

MyPermClient* CZorComMgr::AddRefPermClient() {
  CLock lock(m_csPerms, TRUE);
  if (m_pPermClient) m_pPermClient->AddRef();
  return m_pPermClient;
}

bool CZorComMgr::SendToPerms(ZORMessage& msg, bool& sent) {
  CLock lock(m_csPerms, TRUE);
  if (!m_pPermClient) return false;
  sent = m_pPermClient->SendMessage(msg);
  return true;
}

void CZorComMgr::GotLoginAck(ZORMessage& msg) {
  zd_sev_msg(ZD_TRACE, "CZorComMgr::GotLoginAck");
  MyPermClient* client = AddRefPermClient();
  const bool loggedIn = ApplyLoginAck(msg, client);
  if (client) client->Release();
  if (loggedIn) Fire_OnLogonSucceed();
}

// The acknowledgement's content; false when it does not make a login.
bool CZorComMgr::ApplyLoginAck(ZORMessage& msg, MyPermClient* client) {
  std::string quote, order;
  const bool haveQuote = msg.GetMessageField(permfid::kQuoteAddress, quote);
  const bool haveOrder = msg.GetMessageField(permfid::kOrderAddress, order);
  if (!haveQuote || !haveOrder) {
    // Without both servers there is no session to run: the login fails.
    zd_sev_msg(ZD_WARNING, "CZorComMgr::GotLoginAck: no %s server address...login failed",
               haveQuote ? "order" : "quote");
    m_bPermConnected = false;
    return false;
  }
  bool heldElsewhere = false;
  if (!CreateSingleInstanceMutex(&heldElsewhere) && heldElsewhere) {
    zd_sev_msg(ZD_INFO, "PREVIOUS INSTANCE DETECTED for %s...returning False", GetUserName().c_str());
    m_bPermConnected = false;
    return false;
  }
  m_bPermConnected = true;
  m_bLoginAcknowledged = true;
  CacheAndFireOnHealthUpdate(siPerms, csLoggedOn);

  std::string history, currency;
  {
    std::lock_guard<std::mutex> guard(m_textLock);
    m_strQuoteAddr = quote;
    m_strOrderAddr = order;
    if (msg.GetMessageField(permfid::kHistoryAddress, history)) m_strHistAddr = history;
  }
  double rate = 0;
  if (msg.GetMessageField(permfid::kSpotRate, rate) && msg.GetMessageField(permfid::kCurrency, currency)) {
    zd_sev_msg(ZD_INFO, "Received and processed old-style spot %s=%g", currency.c_str(), rate);
    CSymbolData::GetStaticInstance().SetDefaultSpotRate(("USD/" + currency).c_str(), rate);
  } else {
    CSymbolData::GetStaticInstance().SetDefaultSpotRate("USD/CAD", 1.11111);
  }
  int32_t value = 0;
  if (msg.GetMessageField(permfid::kClientOptions, value)) m_ulClientOptions = static_cast<ULONG>(value);

  std::string target;
  if (!msg.GetMessageField(permfid::kOrderTarget, target)) target = "ORDS1";
  CZorRegistry reg;
  if (reg.Open()) {
    reg.SetDWORD("EnableTTR", (m_ulClientOptions.load() & 2) ? 1 : 0);
    std::string forced;
    if (reg.GetString("ForceOrdersTargetName", forced) && !forced.empty()) target = forced;
  }
  m_ulTradePerms = msg.GetMessageField(permfid::kTradePermissions, value) ? static_cast<ULONG>(value) : 0;

  CZorPrefs* prefs = m_pPrefs;
  std::string xml;
  if (msg.GetMessageField(permfid::kPrefsXml, xml) && !xml.empty() && prefs)
    prefs->InitPrefsXML(RestoreSemicolons(xml).c_str());
  xml.clear();
  if (msg.GetMessageField(permfid::kRouteInfo, xml) && !xml.empty()) {
    if (prefs) prefs->InitRouteXML(xml.c_str());
  } else {
    zd_sev_msg(ZD_CRITICAL, "Warning: CZorComMgr::GotLoginAck: missing ROUTE_INFO!");
  }
  std::string hotKeys;
  if (client) client->GetHotkeyInfo(hotKeys);
  {
    std::lock_guard<std::mutex> guard(m_textLock);
    m_strOrderTarget = target;
    m_strHotKeyXML = hotKeys;
  }

  int64_t serverTime = 0;
  if (msg.GetMessageField(permfid::kServerTime, value)) {
    serverTime = value;
  } else {
    zd_sev_msg(ZD_INFO, "Warning: failed to get SERVER_TIME, falling back to local system clock");
    serverTime = ZorNowUnixMs() / 1000;
  }
  const DATE serverDate = static_cast<double>(serverTime) / kSecondsPerDay + kUnixEpochAsDate;
  zd_sev_msg(ZD_INFO, "SERVER_TIME=%s", LocalClockText(serverTime).c_str());
  zd_sev_msg(ZD_INFO, "SERVER_TIME=%sUTC %s%s", CZorDateTime::FormatFIXUtcTimestamp(serverDate).c_str(),
             CZorDateTime::FormatFIXEasternTimestamp(serverDate).c_str(),
             CZorDateTime::GetEasternTimeZoneAt(serverDate).c_str());
  m_lCustomerType = msg.GetMessageField(permfid::kCustomerType, value) ? value : kCustomerStandard;

  // From now on the suite's clock tells server time.
  CZorDateTime::SetServerTimeOffset(0);
  const DATE now = CZorDateTime::GetTickCount();
  const LONG etToUtc = CZorDateTime::GetETToUTCMinutes();
  const LONG localToEt = CZorDateTime::GetLocalToUTCMinutes() - etToUtc;
  const double offset = (serverDate - now) * kSecondsPerDay;
  CZorDateTime::SetServerTimeOffset(offset);
  if (prefs) prefs->SetLocalToEstSeconds(static_cast<int32_t>(offset + localToEt * 60.0));
  zd_sev_msg(ZD_TRACE, "servertime calc'd=%sUTC",
             CZorDateTime::FormatFIXUtcTimestamp(CZorDateTime::GetTickCount()).c_str());
  zd_sev_msg(ZD_INFO, "Local system clock delta=%s", SpanText(offset).c_str());

  char program[256] = {};
  if (IsAdminUser() && ZorGetProgramName(program, sizeof program) > 0 && std::strcmp(program, "Brightdeck") == 0 &&
      reg.IsOpen())
    reg.SetDWORD("BDEnableStandalone", 1);

  if (auto orders = Service<IZorOrderClientPriv>(m_unkOrderClient, IID_IZorOrderClientPriv)) {
    CComBSTR bstrTarget(target);
    orders->Init(bstrTarget, m_lCustomerType.load(), m_ulClientOptions.load(), m_ulTradePerms.load());
  }
  theApp.BeginHeartbeat();
  return true;
}

void CZorComMgr::GotLoginDeny(ZORMessage& msg) {
  zd_sev_msg(ZD_TRACE, "CZorComMgr::GotLoginDeny");
  std::string reason;
  msg.GetMessageField(permfid::kDenyReason, reason);
  m_bPermConnected = false;
  CacheAndFireOnHealthUpdate(siPerms, csNotConnected);
  if (StartsWith(reason, "http:") || StartsWith(reason, "https:")) {
    DenyWindow w = ReadDenyWindow(reason);
    OpenIE(w.url.c_str(), w.left, w.top, w.right, w.bottom, w.toolBar, w.menuBar, w.statusBar, w.addressBar, w.onTop);
    Fire_OnLogonDeny(Wide(reason).c_str());
  } else {
    int32_t code = 0;
    const bool critical =
        m_bLoginAcknowledged.load() || (msg.GetMessageField(permfid::kCode, code) && code == kCriticalDenyCode);
    // KillAllConnections reports what closing met and raises nothing, so
    // the box and the event follow on this transport thread in any case.
    if (critical) KillAllConnections();
    ZorComMessageBox(("Login rejected for reason:\n" + reason).c_str());
    if (critical) {
      IZorComMgr* self = this;
      self->AddRef();
      Fire_OnCriticalShutdown();
      self->Release();
    } else {
      Fire_OnLogonDeny(Wide(reason).c_str());
    }
  }
  zd_sev_msg(ZD_TRACE, "Exiting GotLoginDeny");
}

void CZorComMgr::GotNewsMessage(int eventCode, int severity, const char* text, CZorDateTime* time,
                                const ZORMessage& msg) {
  if (eventCode != kServerControlEvent) {
    AddAlert(text, eventCode, severity, time && time->IsValid() ? time->GetDATE() : 0);
    return;
  }
  if (severity == 30002) {
    StartOrders();
  } else if (severity == 30003) {
    RolloverServers(text ? text : "", msg);
  }
}

// Moves the data connections to the servers a roll-over names.
void CZorComMgr::RolloverServers(const char* text, const ZORMessage& msg) {
  std::string quote, target, order, history;
  bool quoteChanged, ordersChanged, historyChanged;
  {
    std::lock_guard<std::mutex> guard(m_textLock);
    // Takes the field when it names something new.
    auto take = [&msg](int32_t fid, std::string& value, std::string& member) {
      if (!msg.GetMessageField(fid, value) || value == member) return false;
      member = value;
      return true;
    };
    quoteChanged = take(permfid::kQuoteAddress, quote, m_strQuoteAddr);
    ordersChanged = take(permfid::kOrderTarget, target, m_strOrderTarget);
    ordersChanged = take(permfid::kOrderAddress, order, m_strOrderAddr) || ordersChanged;
    historyChanged = take(permfid::kHistoryAddress, history, m_strHistAddr);
    target = m_strOrderTarget;
  }
  if (quoteChanged) {
    zd_sev_msg(ZD_INFO, "%s: rolling quotes to %s", text, quote.c_str());
    if (auto priv = Service<IZorQuotesPriv>(m_unkQuotes, IID_IZorQuotesPriv)) {
      CComBSTR address(quote);
      priv->put_RemoteAddress(address);
    }
    if (auto quotes = Service<IZorQuotes>(m_unkQuotes, IID_IZorQuotes)) {
      quotes->Disconnect();
      VARIANT_BOOL connected = VARIANT_FALSE;
      quotes->Connect(&connected);
    }
  }
  if (ordersChanged) {
    zd_sev_msg(ZD_INFO, "%s: rolling orders to %s@%s", text, order.c_str(), target.c_str());
    StartOrders();
  }
  if (historyChanged) {
    zd_sev_msg(ZD_INFO, "%s: rolling historic to %s", text, history.c_str());
    if (auto hist = Service<IZorHistMgrPriv>(m_unkHistMgr, IID_IZorHistMgrPriv)) {
      CComBSTR address(history);
      hist->put_RemoteAddress(address);
    }
  }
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
  if (!msg.GetMessageField(permfid::kConfigKind, kind) || kind != kImportUserGroupsKind) return;
  auto info = std::make_unique<IMPORTUSERINFO>();
  std::string user;
  if (!msg.GetMessageField(permfid::kOtherUser, user)) return;
  info->user = user;
  std::string prefs;
  if (msg.GetMessageField(permfid::kPrefsXml, prefs))
    info->prefsXml = RestoreSemicolons(prefs);
  else
    msg.GetMessageField(permfid::kErrorText, info->error);
  int32_t handle = 0;
  if (!msg.GetMessageField(permfid::kWindow, handle)) return;
  // Only a window that waits for a request of this session hears the reply.
  HWND window = nullptr;
  {
    std::lock_guard<std::mutex> guard(m_textLock);
    auto it = m_pendingImports.find(handle);
    if (it != m_pendingImports.end()) {
      window = it->second;
      m_pendingImports.erase(it);
    }
  }
  if (!window) {
    zd_sev_msg(ZD_WARNING, "CZorComMgr::GotSetConfig: an import reply for window %d, which asked nothing: dropped",
               static_cast<int>(handle));
    return;
  }
  if (IsWindow(window) && PostMessage(window, g_rwmImportResponse, 0, reinterpret_cast<LPARAM>(info.get())))
    info.release();  // the window owns it now
}

void CZorComMgr::SendPrefsXML(std::string& xml, unsigned checksum) {
  if (xml.empty()) return;
  zd_sev_msg(ZD_TRACE, "CZorComMgr::SendPrefsXML(): saving XML to server, len=%d)", static_cast<int>(xml.size()));
  CComBSTR user;
  get_UserName(&user);
  ZORMessage msg;
  msg.SetMessageType('Q');
  msg.SetMessageField(permfid::kUser, user.ToUtf8());
  xml = ProtectSemicolons(std::move(xml));
  msg.SetMessageField(permfid::kPrefsXml, xml);
  msg.SetMessageField(permfid::kPrefsChecksum, static_cast<int32_t>(checksum));
  // The wait counts from the send: read before it, so that time which passes
  // once the server has the document is never missed.
  const DWORD start = GetTickCount();
  bool sent = false;
  if (SendToPerms(msg, sent) && !sent) zd_sev_msg(ZD_WARNING, "Warning! CZorComMgr::SendPrefsXML():UnableToSendPrefs!");
  if (!m_bBlockPrefsSend.load()) return;
  // A host that saves as it closes keeps its windows answering while the
  // server takes the document in.
  constexpr DWORD kPumpMs = 3000, kSliceMs = 50, kSettleMs = 500;
  for (DWORD passed = 0; passed < kPumpMs; passed = GetTickCount() - start) {
    WPARAM quit = 0;
    if (!PumpPendingMessages(&quit)) {
      PostQuitMessage(static_cast<int>(quit));  // the host's loop still ends
      break;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min(kSliceMs, kPumpMs - passed), QS_ALLINPUT);
  }
  Sleep(kSettleMs);
}

void CZorComMgr::SendHotKeysXML() {
  const std::string xml = GetHotKeyXML();
  if (xml.empty()) return;
  zd_sev_msg(ZD_TRACE, "CZorComMgr::SendHotKeysXML(): saving XML to server, len=%d)", static_cast<int>(xml.size()));
  ZORMessage msg;
  msg.SetMessageType('Q');
  msg.SetMessageField(permfid::kUser, GetUserName());
  msg.SetMessageField(permfid::kHotKeysXml, ProtectSemicolons(xml));
  bool sent = false;
  if (SendToPerms(msg, sent) && !sent)
    zd_sev_msg(ZD_WARNING, "Warning! CZorComMgr::SendHotKeysXML():UnableToSendHotKeys!");
}

void CZorComMgr::UpdateHotKeys(const CKeyMap& keys) {
  CZorHotKeys* hotKeys = m_pHotKeys;
  if (!hotKeys || !hotKeys->UpdateMap(keys)) return;
  Fire_OnHotKeysModified();
  VARIANT_BOOL saved = VARIANT_FALSE;
  hotKeys->Serialize(VARIANT_TRUE, &saved);
}

void CZorComMgr::ImportUserGroups(const char* otherUser, HWND window) {
  const std::string other = otherUser ? otherUser : "";
  if (!IsSafeFieldText(other)) {
    // It would travel as a field of the request.
    zd_sev_msg(ZD_WARNING, "Warning! CZorComMgr::ImportUserGroups(): the user name holds ';', a line end or NUL");
    return;
  }
  const int32_t handle = static_cast<int32_t>(reinterpret_cast<intptr_t>(window));
  ZORMessage msg;
  msg.SetMessageType('Q');
  msg.SetMessageField(permfid::kUser, GetUserName());
  msg.SetMessageField(permfid::kOtherUser, other);
  msg.SetMessageField(permfid::kConfigKind, kImportUserGroupsKind);
  msg.SetMessageField(permfid::kWindow, handle);
  {
    std::lock_guard<std::mutex> guard(m_textLock);
    m_pendingImports[handle] = window;
  }
  bool sent = false;
  const bool connected = SendToPerms(msg, sent);
  if (sent) return;
  if (connected) zd_sev_msg(ZD_WARNING, "Warning! CZorComMgr::ImportUserGroups():request failed!");
  std::lock_guard<std::mutex> guard(m_textLock);
  m_pendingImports.erase(handle);
}

std::string CZorComMgr::GetHotKeyXML() {
  std::lock_guard<std::mutex> guard(m_textLock);
  return m_strHotKeyXML;
}

void CZorComMgr::SetHotKeyXML(const std::string& xml) {
  std::lock_guard<std::mutex> guard(m_textLock);
  m_strHotKeyXML = xml;
}
