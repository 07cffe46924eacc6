/*
 * Handles the permission server's callbacks by passing most messages on to the session manager. A
 * handler that needs the manager opens a ManagerCall first and drops the message if the manager no
 * longer admits calls. Symbol data goes straight to the shared CSymbolData, and the hot-key
 * document stays here under m_hotKeyLock until GetHotkeyInfo copies it out. A closed connection
 * and an unanswered heartbeat both end in PermConnectClosed, with different arguments.
 */
#include "MyPermClient.h"

#include <cstdlib>

#include "CZorComMgr.h"
#include "FieldText.h"
#include "PermFields.h"
#include "zorcommon/CSymbolData.h"
#include "zorcommon/CZorDateTime.h"

namespace {

// One call into the manager from a network thread; empty once the manager's
// final release has begun, which waits for the call to leave.
class ManagerCall {
 public:
  // A null or refusing manager leaves m_ null, so the destructor leaves only a call that was
  // really entered.
  explicit ManagerCall(CZorComMgr* manager) : m_(manager && manager->EnterClientCall() ? manager : nullptr) {}
  ~ManagerCall() {
    if (m_) m_->LeaveClientCall();
  }
  // A copy would leave the manager twice for one entry.
  ManagerCall(const ManagerCall&) = delete;
  ManagerCall& operator=(const ManagerCall&) = delete;
  CZorComMgr* operator->() const { return m_; }
  explicit operator bool() const { return m_ != nullptr; }

 private:
  CZorComMgr* m_;
};

}  // namespace

MyPermClient::MyPermClient(CZorComMgr* manager, const char* host, const char* user, const char* password,
                           const char* hostProgramVersion, const char* hostVersion, LONG hostId)
    : PermClient(host, user, password, hostProgramVersion, hostVersion, hostId), m_pManager(manager) {}

// The base destructor ends the callbacks too, but by then the hot-key members are gone.
MyPermClient::~MyPermClient() { EndCallbacks(); }

void MyPermClient::ReceiveDisconnectCallback() {
  AddRef();  // the manager drops its reference in here
  PermClient::ReceiveDisconnectCallback();
  // The remainder 0 to 19 gives an argument from 25000 to 44000; a remainder of 7 gives 32000.
  if (ManagerCall manager(m_pManager); manager)
    manager->PermConnectClosed(static_cast<DWORD>((std::rand() % 20 + 25) * 1000));
  Release();
}

void MyPermClient::GotSymbolData(ZORMessage& msg) {
  std::string xml;
  // A missing or empty field leaves the stored symbol data as it was.
  if (msg.GetMessageField(permfid::kContracts, xml) && !xml.empty())
    CSymbolData::GetStaticInstance().WriteXML(xml.c_str());
}

void MyPermClient::GotLoginAck(ZORMessage& msg) {
  if (ManagerCall manager(m_pManager); manager) manager->GotLoginAck(msg);
}

void MyPermClient::GotLoginDeny(ZORMessage& msg) {
  if (ManagerCall manager(m_pManager); manager) manager->GotLoginDeny(msg);
}

void MyPermClient::GotNewsMessage(ZORMessage& msg) {
  std::string text;
  ManagerCall manager(m_pManager);
  if (!manager || !msg.GetMessageField(permfid::kNewsText, text)) return;
  int32_t event = 1, severity = 1;
  // A failed read falls back to 1, whatever it left in the variable.
  if (!msg.GetMessageField(permfid::kNewsEvent, event)) event = 1;
  if (!msg.GetMessageField(permfid::kCode, severity)) severity = 1;
  CZorDateTime when;
  std::string utc;
  // The UTC stamp wins; the separate date and time are read when it is absent.
  if (msg.GetMessageField(permfid::kNewsUtcTime, utc)) {
    when.ParseFIXUtcTimestamp(utc.c_str());
  } else {
    std::string date, time;
    msg.GetMessageField(permfid::kNewsDate, date);
    msg.GetMessageField(permfid::kNewsTime, time);
    when.ParseETDateTime((date + " " + time).c_str(), 0, 1033);
  }
  manager->GotNewsMessage(event, severity, text.c_str(), &when, msg);
}

void MyPermClient::GotHotKeyInfo(ZORMessage& msg) {
  std::string xml;
  bool present = msg.GetMessageField(permfid::kHotKeysXml, xml);
  std::lock_guard<std::mutex> guard(m_hotKeyLock);
  // A message without the field clears the kept document; otherwise "a%26%b" is stored as "a;b".
  m_strHotKeyXML = present ? RestoreSemicolons(std::move(xml)) : std::string();
}

void MyPermClient::GotMaxCtrlCount(ZORMessage& msg) {
  if (ManagerCall manager(m_pManager); manager) manager->GotMaxCtrlCount(msg);
}

void MyPermClient::GotRoutePerms(ZORMessage& msg) {
  if (ManagerCall manager(m_pManager); manager) manager->GotRoutePerms(msg);
}

void MyPermClient::GotSetConfig(ZORMessage& msg) {
  if (ManagerCall manager(m_pManager); manager) manager->GotSetConfig(msg);
}

bool MyPermClient::SendHeartbeat() {
  if (PermClient::SendHeartbeat()) return true;
  if (ManagerCall manager(m_pManager); manager) manager->PermConnectClosed(500);
  return false;
}

void MyPermClient::GetHotkeyInfo(std::string& out) {
  std::lock_guard<std::mutex> guard(m_hotKeyLock);
  out = m_strHotKeyXML;
}
