// PermClient: the connection to the permission server (native messages over
// TCP, port 5030 unless the host text names another as "host:port"). It
// logs in, answers for heartbeats, writes contracts.ini and hands every
// incoming message to one virtual handler per type (all empty here;
// MyPermClient forwards to the session manager). Messages arrive and are
// handled on the transport's thread; Login runs on the caller's thread and
// pumps its messages while it waits. Reference-counted: it starts with one
// reference, its creator's, and is deleted at its last Release; a reference
// is held across every dispatch, so a handler that drops the session's
// reference never pulls the client from under the running callback.
#pragma once
#include <atomic>
#include <string>

#include "ZORClient.h"
#include "win/handle.h"

class PermClient : public ZORClient {
 public:
  static constexpr int kDefaultPort = 5030;
  static constexpr DWORD kLoginWaitMs = 30000;

  PermClient(const char* host, const char* user, const char* password, const char* hostProgramVersion,
             const char* hostVersion, LONG hostId);
  ~PermClient() override;

  int32_t Release() override;

  void ReceiveDataCallback(void* data, int length) override;
  void ReceiveDisconnectCallback() override;

  virtual void GotFuturesConfigInfo(ZORMessage& msg);
  virtual void GotSymbolData(ZORMessage& msg);
  virtual void GotLoginAck(ZORMessage& msg);
  virtual void GotLoginDeny(ZORMessage& msg);
  virtual void GotNewsMessage(ZORMessage& msg);
  virtual void GotHotKeyInfo(ZORMessage& msg);
  virtual void GotMaxCtrlCount(ZORMessage& msg);
  virtual void GotRoutePerms(ZORMessage& msg);
  virtual void GotSetConfig(ZORMessage& msg);
  virtual bool SendHeartbeat();

  // Sends the login request and waits up to kLoginWaitMs (on the timer
  // clock) for its answer. True when a 'G' or 'D' ended the wait; false
  // after the time-out, a lost connection, or a request that was refused
  // before sending because a text of it cannot travel in a field.
  bool Login(unsigned prefsChecksum, unsigned symbolDataChecksum, unsigned routePermsChecksum);

  const std::string& GetUserName() const { return m_strUserName; }

 protected:
  // Dispatch of one parsed message by its type.
  void Dispatch(ZORMessage& msg);

 private:
  // Pumps the caller's messages until the answer, the deadline (a waitable
  // timer; null: none) or the loss of the connection.
  bool WaitForResponse(HANDLE deadline, uint64_t start);

  std::string m_strHost;
  std::string m_strUserName;
  std::string m_strPassword;
  std::string m_strHostProgramVersion;
  std::string m_strHostVersion;
  LONG m_lHostId;
  std::atomic<bool> m_bWaiting{false};
  std::atomic<bool> m_bAnswered{true};
  HANDLE m_hResponse;  // manual reset: set by 'G', 'D' and the loss of the connection
  // Set by the fall to zero that deletes: a callback that was already on its
  // way in takes and drops a hold of its own while the destructor waits for
  // it, and that second fall to zero must not delete again.
  std::atomic<bool> m_bDeleting{false};
};
