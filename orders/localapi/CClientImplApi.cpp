// The connection object's local API server: made with the connection when
// the API is on, gone with it.
#include <utility>

#include "CAPIServer.h"
#include "CClientImpl.h"
#include "CLock.h"
#include "CZorOrderClient.h"
#include "zddll.h"

#include <utility>

void CClientImpl::InitAPI() {
  CLock lock(m_csAPI, TRUE);
  CloseAPI();
  if (!m_pOrderClient || !m_pOrderClient->IsAPIEnabled()) return;
  zd_msg(ZD_TRACE, "CClientImpl::InitAPI: creating CAPIServer");
  m_pAPIServer = new CAPIServer(CAPIServer::kPort, m_pOrderClient, {});
}

void CClientImpl::CloseAPI() {
  CAPIServer* server;
  {
    CLock lock(m_csAPI, TRUE);
    server = std::exchange(m_pAPIServer, nullptr);
  }
  if (!server) return;
  // The port and the client go now, even while the queue thread still
  // holds the server for a message.
  server->Shutdown();
  server->Release();
}

TZorPtr<CAPIServer> CClientImpl::GetApiServer() {
  CLock lock(m_csAPI, TRUE);
  return TZorPtr<CAPIServer>(m_pAPIServer);
}
