#include "ZOROrderClient.h"

#include "CDataClient.h"

ZOROrderClient::ZOROrderClient(CDataClient* owner, const char* host, int port)
    : ZORClient(host, port, false, false, false), m_pOwner(owner) {}

// The callbacks below use the owner pointer: none may run once it goes.
ZOROrderClient::~ZOROrderClient() { EndCallbacks(); }

void ZOROrderClient::ReceiveDataCallback(void* data, int length) {
  if (m_pOwner) m_pOwner->GotData(static_cast<const char*>(data), length, GetConnection());
}

void ZOROrderClient::ReceiveDisconnectCallback() {
  if (m_pOwner) m_pOwner->GotDisconnected(this);
}
