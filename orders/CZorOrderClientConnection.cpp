// The order client's side of the order-server connection: the connection
// thread, the connection object's life, the heartbeat and sending. Until the
// connection is built, nothing connects and nothing is sent.
#include "CLock.h"
#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"

DWORD CZorOrderClient::CreateClientRun(void* orderClient) {
  static_cast<CZorOrderClient*>(orderClient)->CreateClient();
  return 0;
}

void CZorOrderClient::CreateClient() {
  CLock lock(m_csCreate, TRUE);
  if (m_hCreateThread) CloseHandle(m_hCreateThread);
  m_hCreateThread = nullptr;
  m_dwCreateThreadId = 0;
}

void CZorOrderClient::KillPendingCreatClient() {}

void CZorOrderClient::DestroyClient(BOOL fireClose) {
  KillPendingCreatClient();
  m_bConnected = false;
  theApp.StopDelayedReconnect();
  if (fireClose) Fire_OnClose(0);
}

void CZorOrderClient::SendHeartbeat() { FlushLog(); }

bool CZorOrderClient::SendMessage(ZORMessage& msg) {
  msg.SetMessageField(1011, "No Connection");
  return false;
}

void CZorOrderClient::CacheAndSendApiMessage(ZORMessage&) {}

void CZorOrderClient::ProcessAPIMessage(ZORMessage&) {}
