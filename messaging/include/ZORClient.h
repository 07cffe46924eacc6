// ZORClient: the client end of one transport connection (native or FIX
// framed, or a multicast receiver). It turns the transport's callbacks, which
// arrive on the transport's threads, into virtual calls on the right client,
// and can keep a connection-level heartbeat on a CTimerQueue (timer-pool
// threads). Sends come from the owner's threads. The owner creates and
// deletes the client; the reference count never deletes it. Deleting a client
// waits for its callbacks that are running on other threads, so never delete
// it while holding a lock those callbacks take; a subclass whose callbacks use
// its own members calls EndCallbacks() first in its destructor. Disconnect
// handling (ReceiveDisconnectCallback) runs at most once per connection.
// Callbacks may start before Open returns (never before it has recorded the
// connection), so a subclass is best built with openNow false and opened once
// it is whole: a constructor that opens lets the peer's first message or an
// early disconnect reach an object still under construction.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "ITimedEventListener.h"
#include "ZORMessage.h"
#include "zoripc/zoripc.h"

class CTimerQueue;

class ZORClient : public ITimedEventListener {
 public:
  // "host:port", trimmed and split at the first ':'; opens at once. Without a
  // ':' it logs and stays closed.
  ZORClient(const char* hostAndPort, bool multicast, bool fix);
  ZORClient(const char* host, int port, bool multicast, bool fix, bool openNow);
  // Multicast receivers joined on the local interface `first`.
  ZORClient(const char* first, const char* host, int port, bool openNow);
  ZORClient(const char* first, const char* hostAndPort, bool unused);

  void OnTimedEvent(CTimerQueueEvent* event) override;
  int32_t AddRef() override;
  int32_t Release() override;
  virtual ~ZORClient();
  // On the transport's thread. The raw bytes of one message, NUL-terminated.
  virtual void ReceiveDataCallback(void* data, int length);
  virtual void ReceiveConnectionCallback(const char* address, int port);
  // After the client has marked itself closed.
  virtual void ReceiveDisconnectCallback();
  virtual void ReceiveHeartbeatCallback(void* data, int length);

  bool Open();
  bool Open(const char* host, int port, bool fix);
  bool Open(const char* first, const char* host, int port);
  bool Close();
  void ConnectionClosed();
  void Reconnect();
  bool IsConnected();
  // The native text; false when not connected or the message has no text.
  bool SendMessage(ZORMessage& message);
#if ZORMSG_ORDER_MODULE
  bool SendData(const char* bytes, int length);
#endif

  // interval in ms, or in seconds when below 1000; 0 sends one heartbeat at
  // once and no more; below 0 starts none.
  void BeginHeartbeat(int interval);
  void EndHeartbeat();
  void SendHeartbeat();

  static ZORClient* GetInstance(uint32_t connection);
  static void ReceiveConnection(uint32_t connection, const char* address, int port);
  static void ReceiveData(uint32_t connection, void* data, int length);
  static void ReceiveDisconnect(uint32_t connection);
  // Whether the transport may still call into this module's clients (a
  // closed connection's disconnect notice may follow its client's end): the
  // module does not unload meanwhile.
  static bool TransportInUse();

  const std::string& GetHost() const { return m_host; }
  int GetPort() const { return m_port; }
  uint32_t GetConnection() const { return m_connection; }
  int GetHeartbeatInterval() const { return m_heartbeatInterval; }

  struct CallbackGate;
  friend struct ClientDispatch;

 protected:
  // No callback starts on this client any more, and those running on other
  // threads have returned. Safe to call more than once.
  void EndCallbacks();

  bool m_bMulticast = false;
  bool m_bFIX = false;
  std::atomic<bool> m_bConnected{false};
  std::atomic<bool> m_bHeartbeatAnswered{true};
  std::atomic<uint32_t> m_connection{0};
  std::string m_host;
  int m_port = 0;
  std::atomic<int> m_heartbeatInterval{0};
  volatile LONG m_lRefCount = 0;

 private:
  void Init();
  bool SplitHostAndPort(const char* hostAndPort);
  bool Register(uint32_t connection);
  // Takes this client's connection out of the table; true for the caller that
  // did, who then owns the disconnect handling.
  bool Claim();

  std::mutex m_heartbeatLock;
  CTimerQueue* m_pHeartbeatQueue = nullptr;  // owned
  std::shared_ptr<CallbackGate> m_gate;
};
