#include "CDataClient.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "CClientImpl.h"
#include "CLock.h"
#include "CZorOrdersApp.h"
#include "OrderTypeFolding.h"
#include "ZORMessage.h"
#include "ZOROrderClient.h"
#include "win/timer_clock.h"
#include "zddll.h"
#include "zoripc/zoripc.h"

namespace {

constexpr int32_t kUser = 100;
constexpr int32_t kTarget = 132;
constexpr int32_t kPassword = 133;
constexpr int32_t kLogonFlag = 1048;
constexpr int32_t kSequence = 1019;
constexpr int32_t kText = 1011;
constexpr int32_t kReconnectDelay = 9979;
constexpr char kSOH[] = "\x01";

// Wire text in a log line, the password digest shown as "***"; the copy is
// made only when the line is logged at all.
void LogWire(int severity, const char* prefix, std::string_view text) {
  if (severity < std::min(zor_getDisplaySeverity(), zor_getWriteSeverity())) return;
  zd_sev_msg(severity, "%s%s", prefix, ZORMessage::RedactForLog(text).c_str());
}

}  // namespace

void CalculateCheck(const char* text, std::string& out) {
  char checksum[8];
  CalculateChecksum(text ? text : "", checksum);
  out = checksum;
}

CDataClient::CDataClient(CClientImpl* owner, const std::string& address, int32_t port, const std::string& user,
                         const std::string& password, const std::string& target)
    : m_pOwner(owner),
      m_strUserName(user),
      m_strPassword(password),
      m_strTarget(target),
      m_strRemoteAddress(address),
      m_lRemotePort(port),
      m_dwLastReceive(GetTickCount()) {}

CDataClient::~CDataClient() {
  std::vector<ZOROrderClient*> connections;
  {
    CLock lock(m_lock, TRUE);
    if (m_pConnection) Retire();
    connections.swap(m_retired);
  }
  // Outside the lock: each deletion waits for that connection's callbacks,
  // which may be waiting for the lock.
  for (ZOROrderClient* connection : connections) delete connection;
}

bool CDataClient::Connect() {
  auto* connection = new ZOROrderClient(this, m_strRemoteAddress.c_str(), m_lRemotePort);
  const bool opened = connection->Open();
  CLock lock(m_lock, TRUE);
  // A connection that was lost before it was taken in has reported its loss
  // to nobody: it counts as not opened.
  if (opened && connection->IsConnected()) {
    SetReceiveBuffer(connection->GetConnection(), kReceiveBufferBytes);
    m_pConnection = connection;
    m_bConnected = true;
    Login();
    return true;
  }
  lock.Unlock();
  delete connection;
  return false;
}

void CDataClient::Login() {
  ZORMessage logon;
  logon.SetMessageType('L');
  m_lSequence = 1;
  logon.SetMessageField(kPassword, m_strPassword);
  logon.SetMessageField(kLogonFlag, "Y");
  // Not ready from before the logon leaves: an acknowledgement that comes at
  // once must find the flag already cleared.
  m_bReady = false;
  Send(logon);
}

int32_t CDataClient::GetSequenceNumber() {
  CLock lock(m_lock, TRUE);
  return m_lSequence;
}

bool CDataClient::SendMessage(ZORMessage& message) {
  CLock lock(m_lock, TRUE);
  if (!m_pConnection) {
    message.SetMessageField(kText, "No Connection");
    return false;
  }
  if (!m_pConnection->IsConnected()) {
    message.SetMessageField(kText, "Not Connected");
    return false;
  }
  if (!m_bReady) {
    zd_sev_msg(ZD_INFO, "Connection not ready - did not send order.");
    return false;
  }
  return Send(message);
}

const std::string& EncodeForServer(ZORMessage& message, const std::string& user, const std::string& target,
                                   int32_t sequence) {
  message.SetMessageField(kUser, user);
  message.SetMessageField(kTarget, target);
  message.SetMessageField(kSequence, sequence);
  FoldOrderTypeForServer(message);
  WriteAccountForServer(message);
  return message.GetMessageZORFixDirect();
}

bool CDataClient::Send(ZORMessage& message) {
  const std::string& text = EncodeForServer(message, m_strUserName, m_strTarget, m_lSequence);
  // A message with no FIX form goes nowhere and takes no sequence number.
  if (text.empty()) {
    zd_sev_msg(ZD_INFO, "Orders: message of type '%c' has no FIX form - not sent.", message.GetMessageType());
    return false;
  }
  ++m_lSequence;
  LogWire(ZD_DEBUG, "out msg: ", text);
  if (m_pConnection->SendData(text.data(), static_cast<int>(text.size()))) return true;
  message.SetMessageField(kText, "Not Connected");
  return false;
}

bool CDataClient::GotData(const char* text, int length, uint32_t connection) {
  LogWire(ZD_DEBUG, "in msg: ", std::string_view(text, length > 0 ? static_cast<size_t>(length) : 0));
  m_dwLastReceive = GetTickCount();
  ProcessData(text, connection);
  return true;
}

bool CDataClient::TakesFromServer(ZORMessage& message) {
  const char type = message.GetMessageType();
  if (type == '9') {
    zd_sev_msg(ZD_TRACE, "CDataClient: rec'd heartbeat");
    return false;
  }
  // The module's own control messages are queued by the module alone.
  ZORField* delay;
  if (type == '0' || (type == '5' && message.Lookup(kReconnectDelay, delay))) {
    zd_sev_msg(ZD_WARNING, "Orders: refused internal message type '%c' from the order server", type);
    return false;
  }
  return true;
}

void CDataClient::ProcessData(const char* text, uint32_t connection) {
  ZORMessage message(text, -1);
  m_bReceived = true;
  if (!TakesFromServer(message)) return;
  if (message.GetMessageType() == 'G') {
    m_bReady = true;
    m_pOwner->SetLoggedIn();
  }
  // A full queue pauses this connection's reading until the queue thread
  // has caught up.
  AddServerMsgToQueue(message, connection);
}

ZOROrderClient* CDataClient::Retire() {
  m_bConnected = false;
  m_bReady = false;
  ZOROrderClient* connection = std::exchange(m_pConnection, nullptr);
  m_retired.push_back(connection);
  return connection;
}

bool CDataClient::GotDisconnected(ZOROrderClient* who) {
  {
    CLock lock(m_lock, TRUE);
    if (!who || who != m_pConnection) return false;
    Retire();
  }
  const int delayMs = (std::rand() % 20 + 25) * 1000;
  zd_sev_msg(ZD_TRACE, "Orders: Got Disconnected (%d)", delayMs);
  m_pOwner->GotDisconnected(delayMs);
  return true;
}

void CDataClient::SendHeartbeat() {
  if (GetTickCount() - m_dwLastReceive.load() < kSilenceMs) return;
  CLock lock(m_lock, TRUE);
  // No connection: its loss has been reported already.
  if (!m_pConnection) return;
  if (!m_bReceived) {
    ZOROrderClient* connection = Retire();
    lock.Unlock();
    connection->Close();
    zd_sev_msg(ZD_INFO, "Orders: failed to recv heartbeat (500)");
    m_pOwner->GotDisconnected(kMissedTestRequestDelayMs);
    return;
  }
  zd_sev_msg(ZD_INFO, "Orders: sending test request");
  const std::string body =
      "35=1" + std::string(kSOH) + "56=" + m_strTarget + kSOH + "49=" + m_strUserName + kSOH + "34=" +
      std::to_string(m_lSequence) + kSOH;
  ++m_lSequence;
  std::string bytes = "8=FIX.4.1" + std::string(kSOH) + "9=" + std::to_string(body.size()) + kSOH + body;
  std::string trailer;
  CalculateCheck(bytes.c_str(), trailer);
  bytes += trailer;
  bytes += kSOH;
  bytes += '\n';
  m_bReceived = false;
  m_pConnection->SendData(bytes.data(), static_cast<int>(bytes.size()));
}
