// The order client's way to the local API server of its connection: the
// queue thread's client messages and the copies of processed messages.
// The connection lock is held only to take the server; the work runs
// without it, so a box of an API order does not hold up the senders.
#include "CAPIServer.h"
#include "CClientImpl.h"
#include "CLock.h"
#include "CZorOrderClient.h"

namespace {
TZorPtr<CAPIServer> ApiServerOf(CSection& connection, CClientImpl* const& client) {
  CLock lock(connection, TRUE);
  return client ? client->GetApiServer() : TZorPtr<CAPIServer>();
}
}  // namespace

void CZorOrderClient::CacheAndSendApiMessage(ZORMessage& msg) {
  if (TZorPtr<CAPIServer> server = ApiServerOf(m_csConnection, m_pClient)) server->CacheAndSendApiMessage(msg);
}

void CZorOrderClient::ProcessAPIMessage(ZORMessage& msg) {
  if (TZorPtr<CAPIServer> server = ApiServerOf(m_csConnection, m_pClient)) server->ProcessMessage(msg);
}
