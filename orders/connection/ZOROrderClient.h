// ZOROrderClient: the order server's transport connection (plain TCP, line
// framed). It hands received data and its own loss to its data client on the
// transport's thread. The data client creates, opens and deletes it; its
// deletion waits for its callbacks running on other threads, and it may be
// deleted from inside its own callback.
#pragma once
#include "ZORClient.h"

class CDataClient;

class ZOROrderClient : public ZORClient {
 public:
  // Not opened yet: the owner opens it (Open()) once it can take callbacks.
  ZOROrderClient(CDataClient* owner, const char* host, int port);
  ~ZOROrderClient() override;

  void ReceiveDataCallback(void* data, int length) override;
  void ReceiveDisconnectCallback() override;

 private:
  CDataClient* const m_pOwner;  // not owned; outlives this object
};
