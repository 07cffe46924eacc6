// The test order server: FIX 4.1 over loopback TCP, one message per line.
// It checks every message it receives (frame, 49, 56, the sequence 34 rising
// by one from 1 on each connection, 52/60, the logon's 554 digest), answers
// by a per-connection script, sends what a test injects, and records
// everything it received for bounded waits. Tests call it from their own
// thread; the server works on its I/O thread, which also runs the scripts'
// respond hooks. A script may hold the user's accounts: the server then
// sends the account list after the logon and answers activity requests.
// Its order desk, once given a policy, answers orders, cancels and replaces,
// and its reports join the accounts' activity.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "testservers/line_server.h"
#include "testservers/order_accounts.h"
#include "testservers/order_desk.h"
#include "testservers/order_fix.h"
#include "testservers/order_flood.h"
#include "testservers/recorder.h"

namespace testservers {

inline constexpr const char* kOrderTestUser = "demo";
inline constexpr const char* kOrderTestPassword = "demo";
inline constexpr const char* kOrderTestTarget = "ORDS1";
inline constexpr const char* kOrderServerVersion = "ZORX-3.2";

// What 554 of the logon must hold: SHA-256 of the password, 64 upper-case
// hexadecimal digits.
std::string orderPasswordDigest(std::string_view password);

enum class LogonReply {
  Accept,  // 35=A when the logon checks out, else a refusal
  Ignore,  // no answer
  Refuse,  // 35=5 with the script's text whatever the logon holds
  Drop,    // close the connection after the logon
};

struct ReceivedFix;

// What the server does on one connection. Connection k (1-based) follows the
// k-th script; the last script serves every later connection.
struct OrderScript {
  bool refuseConnection = false;  // reset the connection as soon as it is accepted
  bool stopListening = false;     // once it is accepted, refuse further connections until listenAgain
  LogonReply logon = LogonReply::Accept;
  std::string refuseText = "Logon refused.";
  bool closeAfterRefusal = false;
  std::string serverVersion = kOrderServerVersion;  // 10027 of 35=A; empty: left out
  std::vector<FixMessage> afterLogon;               // sent right after the acknowledgement
  // When set: after afterLogon one record per account, then the end of the
  // list (CLIENTLOADED); every 35=t from the client is then an activity
  // request, checked and answered from the account it names.
  std::optional<std::vector<OrderAccount>> accounts;
  bool answerTestRequests = true;  // 35=1 answered by 35=0
  // Started once the logon is answered (and the account list sent).
  std::optional<OrderFlood> flood;
  // Called for every other message once it is recorded (and answered, for
  // an activity request); what it returns is sent with the server's header.
  std::function<std::vector<FixMessage>(const ReceivedFix&)> respond;
};

struct OrderServerOptions {
  ListenOptions listen;
  std::string user = kOrderTestUser;          // the 49 expected, the one user that logs on
  std::string password = kOrderTestPassword;  // plain text; 554 must hold its digest
  std::string target = kOrderTestTarget;      // the 56 expected
  // 52 and 60 must lie within this of the UTC time of receipt (0: only
  // their form is checked).
  std::chrono::seconds clockTolerance{300};
  // The clock that time of receipt is read from: a test that sets the
  // client's wall clock gives the same one here. Null: the system clock.
  std::function<std::chrono::system_clock::time_point()> clientClock;
  EventSink events;
  // When set, the desk answers 35=D, 35=F and 35=G from the start (see desk()).
  std::optional<OrderPolicy> orders;
};

struct ReceivedFix {
  int32_t connection = 0;
  std::string line;  // as received, without the line end
  ParsedFix message;
  std::string type;                   // the 35 value, "" when absent
  std::vector<std::string> problems;  // every failed check; empty when sound
  bool logonAccepted = false;         // for 35=A: right user and digest, no problems

  std::optional<std::string> get(int32_t tag) const { return message.get(tag); }
};

class OrderServer : public LineServer {
 public:
  static constexpr uint16_t kDefaultPort = 7000;

  // The default options (copied from one kept for the purpose: an options
  // temporary trips a false uninitialised-use warning of the optimiser).
  OrderServer();
  explicit OrderServer(OrderServerOptions options);
  ~OrderServer() override;

  void setScripts(std::vector<OrderScript> scripts);

  // The orders and their reports; a test drives it from its own thread.
  OrderDesk& desk() { return desk_; }
  const OrderDesk& desk() const { return desk_; }

  // Sent now with the server's header and sequence number; connection 0
  // means the newest open one. False when it is not open.
  bool send(const FixMessage& message, int32_t connection = 0);
  // Sent as given ("\n" added when missing).
  bool sendRaw(std::string_view bytes, int32_t connection = 0);
  void drop(int32_t connection = 0, bool abortive = false);

  // Starts the flood on the connection (0: the newest open one); false when
  // it is not logged on or another flood still runs.
  bool flood(OrderFlood plan, int32_t connection = 0);
  // The messages of the latest flood sent so far.
  int64_t floodSent() const { return floodSent_.load(); }
  // Waits at most timeout until the latest flood has ended (all sent, the
  // connection dropped by the plan or gone); the number it sent, nullopt
  // while it runs.
  std::optional<int64_t> waitForFloodEnd(std::chrono::milliseconds timeout = kDefaultWait) const;

  std::vector<ReceivedFix> received() const { return received_.all(); }
  size_t count(std::string_view type) const;
  // The n-th (1-based) message of the type received since construction over
  // all connections, waiting at most timeout.
  std::optional<ReceivedFix> waitForMessage(std::string_view type, size_t n = 1,
                                            std::chrono::milliseconds timeout = kDefaultWait) const;
  // The n-th received message that matches, waiting at most timeout.
  std::optional<ReceivedFix> waitFor(const std::function<bool(const ReceivedFix&)>& match, size_t n = 1,
                                     std::chrono::milliseconds timeout = kDefaultWait) const {
    return received_.waitFor(match, n, timeout);
  }
  // The activity requests received so far, in order.
  std::vector<ActivityRequest> activityRequests() const;
  // The n-th activity request for the account (its key with ";" or ":"),
  // waiting at most timeout.
  std::optional<ActivityRequest> waitForActivityRequest(std::string_view key, size_t n = 1,
                                                        std::chrono::milliseconds timeout = kDefaultWait) const;
  // Every failed check so far, one text each naming connection, message and fault.
  std::vector<std::string> problems() const;
  // "1:A 1:D 2:A", for a test's failure message.
  std::string summary() const;

 protected:
  void onAccepted(ConnId id, const std::string& peer) override;
  void onLine(ConnId id, std::string_view line) override;
  void onClosed(ConnId id) override;
  void onTick() override;

 private:
  struct Session {
    int32_t expectedSeq = 1;  // the 34 the next message must carry
    int32_t ownSeq = 1;       // the 34 of the next message sent
    bool loggedOn = false;
    size_t messages = 0;
    std::map<std::string, size_t> activityRequests;  // per account key: requests so far
  };
  using ScriptPtr = std::shared_ptr<const OrderScript>;

  ScriptPtr scriptFor(ConnId id) const;
  void check(ConnId id, ReceivedFix& r);
  void checkActivityRequest(const OrderScript& script, ReceivedFix& r) const;
  void answer(ConnId id, const ReceivedFix& r);
  void answerActivity(ConnId id, const OrderScript& script, const ReceivedFix& r);
  void sendActivity(ConnId id, const OrderAccount& account, const ActivityRequest& request,
                    const ActivityAnswer& answer, const std::string& older, const std::string& who);
  bool sendOn(ConnId id, const FixMessage& message);
  // To the newest logged-on connection; false when there is none.
  bool sendToClient(const FixMessage& message);
  bool loggedOn(ConnId id) const;
  void runFlood(ConnId id, const OrderFlood& plan);
  void endFlood();

  const std::string user_, digest_, target_;
  const std::chrono::seconds clockTolerance_;
  const std::function<std::chrono::system_clock::time_point()> clientClock_;
  // scripts_, sessions_, lastSubscription_; held across a send so numbers go out in order
  mutable std::mutex mutex_;
  std::vector<ScriptPtr> scripts_{std::make_shared<const OrderScript>()};
  std::map<ConnId, Session> sessions_;
  std::map<std::string, std::string> lastSubscription_;  // account key -> the 10056 of its latest request
  Recorder<ReceivedFix> received_;
  // Its lock is taken before mutex_ (a report is sent under it), never after.
  OrderDesk desk_;

  mutable std::mutex floodMutex_;  // floodThread_, flooding_
  mutable std::condition_variable floodEnded_;
  std::thread floodThread_;
  bool flooding_ = false;
  std::atomic<int64_t> floodSent_{0};
  std::atomic<bool> floodStop_{false};
};

}  // namespace testservers
