/*
 * Joins a data client, which it creates and deletes itself, to a message queue. Outgoing messages
 * pass to the data client only while it is connected; incoming messages and disconnect notices
 * both go into the queue.
 */
#include "CClientImpl.h"

#include "CDataClient.h"
#include "CZorOrdersApp.h"
#include "ZORMessage.h"

namespace {
constexpr int32_t kText = 1011;
constexpr int32_t kReconnectDelay = 9979;
}  // namespace

CClientImpl::CClientImpl(const std::string& address, int32_t port, const std::string& user,
                         const std::string& password, const std::string& target, CZorOrderClient* orderClient)
    : m_strRemoteAddress(address),
      m_strUserName(user),
      m_strPassword(password),
      m_strTarget(target),
      m_lRemotePort(port),
      m_pDataClient(new CDataClient(this, address, port, user, password, target)),
      m_pOrderClient(orderClient) {
  InitAPI();
}

CClientImpl::~CClientImpl() {
  CloseAPI();
  delete m_pDataClient;
}

bool CClientImpl::Start() { return m_pDataClient->Connect(); }

bool CClientImpl::IsReady() const { return m_pDataClient && m_pDataClient->IsConnected(); }

bool CClientImpl::SendMessage(ZORMessage& message) {
  if (IsReady()) return m_pDataClient->SendMessage(message);
  // The refused message itself carries the reason back to the caller, next to the false result.
  message.SetMessageField(kText, "Not Ready");
  return false;
}

void CClientImpl::GotDisconnected(int delayMs) {
  ZORMessage notice;
  // A lost connection is queued as an ordinary message, so it keeps its place behind those already
  // waiting.
  notice.SetMessageType('5');
  notice.SetMessageField(kReconnectDelay, static_cast<int32_t>(delayMs));
  AddMessage(notice);
}

void CClientImpl::AddMessage(ZORMessage& message) { AddMsgToQueue(message); }
