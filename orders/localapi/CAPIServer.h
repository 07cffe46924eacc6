// CAPIServer: the local API server of one order-server connection: one front
// end on this machine connects to port 19687 (from 127.0.0.1 or ::1), logs
// in as the session's user, sends orders, cancels and replaces, and gets a
// copy of every processed message, the cache of earlier ones replayed at
// each login.
//
// Threads: the transport's threads run the receive operations (under
// sm_sect) and only queue a client's messages, each marked with its
// connection; the order module's queue thread processes them and forwards.
// The connection object holds one reference from InitAPI to CloseAPI, whose
// Shutdown ends listening and closes the client at once; the queue thread
// holds another while it works with the server. m_csCache guards the cache
// and orders every send to the client (forwarding and replay).
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "CSection.h"
#include "ServerClass.h"

class CZorOrderClient;

class CAPIServer : public ServerClass {
 public:
  static constexpr int kPort = 19687;
  // The cache keeps the newest texts within both bounds; older ones go.
  struct CacheLimits {
    size_t texts = 20000;
    size_t bytes = 16u << 20;
  };
  // The session's user name and password; false when the session manager
  // cannot be had. The default asks the process's session manager.
  using CredentialsSource = bool (*)(std::string& user, std::string& password);
  static void SetCredentialsSource(CredentialsSource source);  // null: the default
  // Where the host id of a client's login (field 123) goes: the session's
  // host id, which the session manager hands on to the order client (the
  // first part of each order's tag). The default is the process's session
  // manager.
  using HostIdSink = void (*)(int32_t hostId);
  static void SetHostIdSink(HostIdSink sink);  // null: the default

  // Listens at once; `owner` carries out the client's orders.
  CAPIServer(int port, CZorOrderClient* owner, CacheLimits limits);
  ~CAPIServer() override;

  ULONG AddRef() { return static_cast<ULONG>(++m_refs); }
  ULONG Release();

  // Stops listening and closes the client's connection (repeatable).
  void Shutdown();

  void ReceiveMessage(uint32_t connection, ZORMessage& message) override;
  void ReceiveConnection(uint32_t connection, const char* address, int port) override;
  void ReceiveDisconnect(uint32_t connection) override;

  // Queue thread: one queued client message.
  void ProcessMessage(ZORMessage& message);
  // Queue thread: one processed message for the client (5000-5003 filled
  // from 1012), encoded and passed to CacheAndSendData.
  void CacheAndSendApiMessage(ZORMessage& message);
  // Sends the text to a logged-in client and caches it.
  void CacheAndSendData(const std::string& text);

  // The host id the logged-in client gave (field 123), -1 when none.
  int32_t GetClientHostId() const { return m_lClientHostId.load(); }
  bool IsLoggedIn() const;
  size_t CachedCount();

 private:
  // The local API fuzzer's stand-in for an accepted connection.
  friend class CAPIServerTestPeer;

  void Login(uint32_t connection, ZORMessage& message);
  void SendReply(uint32_t connection, ZORMessage& reply);
  // The 'D' reply (100 set) and its log line (one %s: the user name).
  void Deny(uint32_t connection, ZORMessage& reply, const char* logFormat);

  std::atomic<int32_t> m_refs{1};
  CZorOrderClient* const m_pOrderClient;
  const CacheLimits m_limits;

  CSection m_csCache;
  std::deque<std::string> m_cache;  // oldest first
  size_t m_nCacheBytes = 0;
  bool m_bCacheTrimmed = false;

  // The accepted client (0: none), written under sm_sect; the connection
  // that logged in (0: none). Logged in means the two are the same, so a
  // login of a connection that has gone never counts for a later one.
  std::atomic<uint32_t> m_dwClientConnection{0};
  std::atomic<uint32_t> m_dwLoggedInConnection{0};
  std::atomic<int32_t> m_lClientHostId{-1};
};
