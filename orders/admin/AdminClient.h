// AdminClient: the connection of the administrative channel, a text-line
// link to the order server's host. What the server sends is only logged and
// counts as a sign of life for the heartbeat; no reply is awaited. Created
// and deleted by CZorAdminChannel under the order client's admin lock, which
// also guards every send and the heartbeat; the receive callbacks run on the
// transport's threads and take no lock (the line-received flag is atomic).
#pragma once
#include <atomic>

#include "ZORClient.h"

class AdminClient : public ZORClient {
 public:
  static constexpr int kPort = 8890;

  // Connects before it returns (see IsConnected).
  AdminClient(const char* host, int port);
  ~AdminClient() override;
  AdminClient(const AdminClient&) = delete;
  AdminClient& operator=(const AdminClient&) = delete;

  void ReceiveDataCallback(void* data, int length) override;
  void ReceiveConnectionCallback(const char* address, int port) override;
  void ReceiveDisconnectCallback() override;

  // One heartbeat tick: "HB" when a line came since the previous tick;
  // otherwise the connection is closed and the queue thread asked to open
  // the channel again.
  void SendHeartbeat();

 private:
  std::atomic<bool> m_bLineReceived{true};
};
