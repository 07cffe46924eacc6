// CDataClient: one session with the order server over one ZOROrderClient:
// the logon, the decoration and FIX encoding of every outgoing message, the
// receive path into the module's queue (which pauses the connection's
// reading while it is full), the liveness test request, and the
// report of a lost connection to its owner. Created by CClientImpl, which
// owns it; Connect runs on the connection thread, sends on any thread, GotData
// and GotDisconnected on the transport's threads, SendHeartbeat on the queue
// thread. The lock guards the connection pointer, the sequence number and
// every send; it is never held while the transport connects or while a
// connection is deleted (deleting waits for that connection's callbacks).
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "CSection.h"
#include "win/wintypes.h"

class CClientImpl;
class ZORMessage;
class ZOROrderClient;

// out = "10=%03d" of the sum of the text's bytes modulo 256.
void CalculateCheck(const char* text, std::string& out);

// What every outgoing message gets (user, target, sequence number, the folded
// order type, the account in the wire's form), then its FIX text: empty when
// the message has none, valid until this thread encodes again.
const std::string& EncodeForServer(ZORMessage& message, const std::string& user, const std::string& target,
                                   int32_t sequence);

class CDataClient {
 public:
  static constexpr DWORD kSilenceMs = 30000;  // no data this long: test request, then drop
  static constexpr int kMissedTestRequestDelayMs = 500;
  // The socket's receive buffer: what waits there unread while the full
  // queue holds the server back (the system keeps up to twice it), so that
  // a loss behind it is seen soon after the queue; still ample for the
  // queue thread's pace over a long line.
  static constexpr int kReceiveBufferBytes = 256 * 1024;

  CDataClient(CClientImpl* owner, const std::string& address, int32_t port, const std::string& user,
              const std::string& password, const std::string& target);
  virtual ~CDataClient();
  CDataClient(const CDataClient&) = delete;
  CDataClient& operator=(const CDataClient&) = delete;

  // Opens the connection and sends the logon; false when it cannot be
  // opened. Called once, with no lock of the caller held: the transport's
  // connect may take its whole time-out.
  bool Connect();
  bool IsConnected() const { return m_bConnected; }
  // False when nothing was sent: no connection (1011 "No Connection"), a
  // closed one (1011 "Not Connected"), the logon not yet answered, a message
  // that has no FIX form, or a failed send (1011 "Not Connected").
  bool SendMessage(ZORMessage& message);
  // `connection`: the transport handle it came on.
  bool GotData(const char* text, int length, uint32_t connection);
  // Whether a message received from the order server goes to the queue: not
  // a heartbeat, nor a control message that only the module itself queues.
  static bool TakesFromServer(ZORMessage& message);
  bool GotDisconnected(ZOROrderClient* who);
  void SendHeartbeat();

  int32_t GetSequenceNumber();

 private:
  void Login();
  // Steps of a send once the connection is known to be ready; under the lock.
  bool Send(ZORMessage& message);
  void ProcessData(const char* text, uint32_t connection);
  // Takes the connection out of use; under the lock. It is deleted with this
  // object, after its callbacks have returned.
  ZOROrderClient* Retire();

  ZOROrderClient* m_pConnection = nullptr;  // owned; null before Connect and after a loss
  CClientImpl* const m_pOwner;
  std::atomic<bool> m_bConnected{false};
  CSection m_lock;
  const std::string m_strUserName;
  const std::string m_strPassword;  // the 64-character digest
  const std::string m_strTarget;
  const std::string m_strRemoteAddress;
  const int32_t m_lRemotePort;
  int32_t m_lSequence = 1;
  std::atomic<bool> m_bReady{true};
  std::atomic<bool> m_bReceived{true};
  std::atomic<DWORD> m_dwLastReceive;
  std::vector<ZOROrderClient*> m_retired;  // owned; lost connections whose callbacks may still run
};
