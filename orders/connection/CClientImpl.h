// CClientImpl: the order client's connection object: the credentials and
// address of one session and the data client that carries it. Owned by
// CZorOrderClient, whose connection lock guards the pointer to it; Start runs
// on the connection thread without that lock, senders come from any thread,
// the loss notice and the logged-in flag from the transport's threads.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "CSection.h"
#include "TZorPtr.h"

class CAPIServer;
class CDataClient;
class CZorOrderClient;
class ZORMessage;

class CClientImpl {
 public:
  CClientImpl(const std::string& address, int32_t port, const std::string& user, const std::string& password,
              const std::string& target, CZorOrderClient* orderClient);
  // Deletes the data client, which waits for the callbacks of its connection.
  ~CClientImpl();
  CClientImpl(const CClientImpl&) = delete;
  CClientImpl& operator=(const CClientImpl&) = delete;

  // The data client connects and logs on; false when it could not connect.
  bool Start();
  bool IsReady() const;
  // False when nothing was sent; 1011 = "Not Ready" before the connection is
  // open.
  bool SendMessage(ZORMessage& message);
  // Queues the internal notice of a lost connection ('5', 9979 = delay).
  void GotDisconnected(int delayMs);
  void AddMessage(ZORMessage& message);

  CDataClient* GetDataClient() const { return m_pDataClient; }
  bool IsLoggedIn() const { return m_bLoggedIn.load() != 0; }
  void SetLoggedIn() { m_bLoggedIn = 1; }
  CZorOrderClient* GetOrderClient() const { return m_pOrderClient; }
  // The local API server (null when the API is off), held for the caller.
  TZorPtr<CAPIServer> GetApiServer();
  // While Start runs; read and written under the order client's connection
  // lock.
  bool IsStarting() const { return m_bStarting; }
  void SetStarting(bool on) { m_bStarting = on; }

 private:
  std::atomic<int> m_bLoggedIn{0};
  bool m_bStarting = false;
  const std::string m_strRemoteAddress;
  const std::string m_strUserName;
  const std::string m_strPassword;  // the 64-character digest
  const std::string m_strTarget;
  const int32_t m_lRemotePort;
  CDataClient* const m_pDataClient;    // owned
  CZorOrderClient* const m_pOrderClient;  // not owned
  // The local API server of this connection, made with it when the API is
  // on; m_csAPI guards the pointer.
  void InitAPI();
  void CloseAPI();
  CSection m_csAPI;
  CAPIServer* m_pAPIServer = nullptr;  // one reference
};
