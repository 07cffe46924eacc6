// The order client's connection side against the order test server over
// loopback TCP, with the module's queue thread and timers running on the
// controlled clock: a refused connection and its retry, the delays after a
// loss and after an unanswered test request, Connect while the connection
// thread runs, a connection replaced by a second CreateClient, and senders,
// the heartbeat and a tear-down that an unreachable host never stalls.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "CClientImpl.h"
#include "COrdersSink2.h"
#include "CZorOrderClient.h"
#include "TradingState.h"
#include "com/atlcom.h"
#include "connection_fixture.h"
#include "pause_pump.h"
#include "win/clock.h"
#include "win/timer_clock.h"
#include <zortest/following_wall.h>

namespace ordertest {
namespace {

// A loading window that can hold the connection thread in the Show of a
// given text.
class HeldLoadingWindow : public ILoadingWindow {
 public:
  void Show(const char* text, int32_t) override {
    std::unique_lock<std::mutex> guard(m_lock);
    m_texts.emplace_back(text ? text : "");
    m_changed.notify_all();
    if (m_hold && m_texts.back() == m_held) m_changed.wait(guard, [&] { return !m_hold; });
  }
  void ShowWithProgress(const char* text, int32_t, int32_t, int32_t, int32_t timeoutMs) override {
    Show(text, timeoutMs);
  }
  void Hide() override {}
  void UpdateProgress(int32_t) override {}

  void Hold(const std::string& text = "Connecting to order server...") {
    std::lock_guard<std::mutex> guard(m_lock);
    m_hold = true;
    m_held = text;
  }
  void Release() {
    {
      std::lock_guard<std::mutex> guard(m_lock);
      m_hold = false;
    }
    m_changed.notify_all();
  }
  bool WaitForShown(const std::string& text, size_t n = 1) {
    std::unique_lock<std::mutex> guard(m_lock);
    return m_changed.wait_for(guard, std::chrono::seconds(10),
                              [&] { return std::count(m_texts.begin(), m_texts.end(), text) >= static_cast<long>(n); });
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_changed;
  std::vector<std::string> m_texts;
  bool m_hold = false;
  std::string m_held;
};

// Order histories whose first EmptyMap holds its caller (the connection
// thread in the tear-down that starts each attempt, which empties the
// accounts next) until released.
class HeldHistories : public ITradingHistories {
 public:
  void AddEvent(const ZORMessage&) override {}
  void EmptyMap() override {
    std::unique_lock<std::mutex> guard(m_lock);
    if (m_calls++ > 0) return;
    m_changed.notify_all();
    m_changed.wait_for(guard, std::chrono::seconds(20), [&] { return m_released; });
  }
  bool WaitForHeld() {
    std::unique_lock<std::mutex> guard(m_lock);
    return m_changed.wait_for(guard, std::chrono::seconds(10), [&] { return m_calls > 0; });
  }
  void Release() {
    {
      std::lock_guard<std::mutex> guard(m_lock);
      m_released = true;
    }
    m_changed.notify_all();
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_changed;
  int m_calls = 0;
  bool m_released = false;
};

// An administrative channel that connects nowhere and always succeeds.
class QuietAdminChannel : public IAdminChannel {
 public:
  int CreateAdminChannel() override { return 1; }
  void CheckAdminChannelNonAdmin() override {}
  void CloseAdminChannel() override {}
  void SendHeartbeat() override {}
};

// The number that follows `prefix` in the first line logged with it.
int LoggedNumber(const std::string& prefix) {
  for (const LoggedLine& line : zortest::AllLoggedLines())
    if (size_t at = line.text.find(prefix); at != std::string::npos) return std::atoi(line.text.c_str() + at + prefix.size());
  return 0;
}

// The host's side: OnClose counted, and what the host does from it.
class HostEvents : public OrderClientEvents {
 public:
  explicit HostEvents(IUnknown* client) : sink(this, TRUE), m_client(client) {
    advised = sink.DispEventAdvise(client) == S_OK;
  }
  ~HostEvents() {
    if (advised) sink.DispEventUnadvise(m_client);
  }
  void OrderClient_OnClose(LONG) override {
    ++closes;
    if (onClose) onClose();
  }
  std::atomic<int> closes{0};
  std::function<void()> onClose;
  COrdersSink2<HostEvents> sink;
  bool advised = false;

 private:
  IUnknown* m_client;
};

class ClientSession : public OrderServerTest {
 protected:
  void SetUp() override {
    SetTimerClock(clock);
    ZorSetClock(&zortest::KeptWall(clock, zortest::kWorkdayMorningEastern));
    // The queue thread pauses after each batch on the timer clock: the pause
    // passes at once here.
    pump.Start(clock);
    OrderServerTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    ASSERT_EQ(CComObject<CZorOrderClient>::CreateInstance(&client), S_OK);
    client->AddRef();
    client->Trading().loading = &loading;
    ASSERT_EQ(client->Init(CComBSTR(kOrderTestTarget), 0, 0, 0), S_OK);
    ASSERT_EQ(client->put_UserName(CComBSTR(kOrderTestUser)), S_OK);
    ASSERT_EQ(client->put_Password(CComBSTR(kOrderTestPassword)), S_OK);
    PointAt(server.port());
  }
  void TearDown() override {
    loading.Release();
    if (client) client->Release();
    AwaitTheEnd();
    CoUninitialize();
    pump.Stop();
    OrderServerTest::TearDown();
    ZorSetClock(nullptr);
    SetTimerClock(nullptr);
  }
  // A batch on the queue thread may hold the last reference: the object and
  // its queue thread end there, after the test's Release.
  static void AwaitTheEnd() {
    EXPECT_TRUE(zortest::WaitUntil([] { return !g_pOrderClient.load() && theApp.GetQueueThreadId() == 0; }));
  }
  void PointAt(int port) {
    ASSERT_EQ(client->put_RemoteAddress(CComBSTR("127.0.0.1:" + std::to_string(port))), S_OK);
  }
  // Waits for a timer armed `delayMs` after some moment since `fromMs` (the
  // pump below moves the clock meanwhile) and answers its due time.
  std::optional<uint64_t> ArmedAfter(uint64_t fromMs, uint64_t delayMs,
                                     std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    return clock->WaitForArmed(
        [&](uint64_t at) { return at >= fromMs + delayMs && at <= clock->NowMs() + delayMs; }, timeout);
  }
  void AdvanceTo(uint64_t at) { orderthreadstest::AdvanceClockTo(*clock, at); }
  bool WaitConnected() {
    return zortest::WaitUntil([&] {
      VARIANT_BOOL on = VARIANT_FALSE;
      return client->IsConnected(&on) == S_OK && on == VARIANT_TRUE;
    });
  }

  // A session whose host connects again from its OnClose.
  void ConnectAgainFromOnClose(HostEvents& host) {
    ASSERT_TRUE(host.advised);
    host.onClose = [&] { client->Connect(); };
    ASSERT_EQ(client->Connect(), S_OK);
    ASSERT_TRUE(server.waitForMessage("A"));
    ASSERT_TRUE(WaitConnected());
  }
  // The new session after a Disconnect whose OnClose connected again, from
  // `start` on: its logon, its heartbeat, and no further connection.
  void ExpectOneLiveSessionAfter(uint64_t start) {
    auto second = server.waitForMessage("A", 2);
    ASSERT_TRUE(second) << server.summary();
    EXPECT_EQ(second->connection, 2);
    ASSERT_TRUE(server.waitForClosed(1));
    ASSERT_TRUE(WaitConnected()) << "the new session's acknowledgement came in before the silence starts";
    auto heartbeat = ArmedAfter(start, CZorOrdersApp::kHeartbeatFirstMs);
    ASSERT_TRUE(heartbeat) << "the new session's heartbeat";
    AdvanceTo(*heartbeat);
    auto request = server.waitForMessage("1");
    ASSERT_TRUE(request) << server.summary();
    EXPECT_EQ(request->connection, 2);
    EXPECT_FALSE(server.waitForConnections(3, std::chrono::milliseconds(0)));
  }

  std::shared_ptr<ManualTimerClock> clock = std::make_shared<ManualTimerClock>();
  orderthreadstest::PausePump pump;
  HeldLoadingWindow loading;
  QuietAdminChannel admin;
  CComObject<CZorOrderClient>* client = nullptr;
};

TEST_F(ClientSession, ARefusedConnectionIsRetriedAfter20Seconds) {
  server.stop();
  const uint64_t start = clock->NowMs();
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(loading.WaitForShown("Unable to connect to order server."));
  EXPECT_TRUE(zortest::WaitForLogged("Unable to connect to order server."));
  auto retry = ArmedAfter(start, 20000);
  ASSERT_TRUE(retry) << "a retry 20 s later";
  // The attempt's thread has ended before the retry starts the next one.
  client->KillPendingCreatClient();
  ZORMessage order = Order();
  EXPECT_FALSE(client->SendMessage(order)) << "no session";

  server.start();
  AdvanceTo(*retry);
  auto logon = server.waitForMessage("A");
  ASSERT_TRUE(logon) << server.summary();
  EXPECT_TRUE(logon->logonAccepted);
}

TEST_F(ClientSession, ALostConnectionReconnectsAfter25To44Seconds) {
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(server.waitForMessage("A"));
  ASSERT_TRUE(WaitConnected());
  const uint64_t at = clock->NowMs();
  server.drop();
  ASSERT_TRUE(zortest::WaitForLogged("Orders: Got Disconnected ("));
  const int delay = LoggedNumber("Orders: Got Disconnected (");
  EXPECT_GE(delay, 25000);
  EXPECT_LE(delay, 44000);
  EXPECT_EQ(delay % 1000, 0);
  auto reconnect = ArmedAfter(at, static_cast<uint64_t>(delay));
  ASSERT_TRUE(reconnect) << "the reconnect armed with that delay";
  AdvanceTo(*reconnect);
  auto logon = server.waitForMessage("A", 2);
  ASSERT_TRUE(logon) << server.summary();
  EXPECT_EQ(logon->connection, 2);
  EXPECT_EQ(logon->message.get(34), "1") << "each connection starts at 1";
}

TEST_F(ClientSession, AnUnansweredTestRequestDropsTheConnectionAndReconnectsAfterHalfASecond) {
  OrderScript deaf;
  deaf.answerTestRequests = false;
  OrderScript plain;
  server.setScripts({deaf, plain});
  const uint64_t start = clock->NowMs();
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(server.waitForMessage("A"));
  ASSERT_TRUE(WaitConnected()) << "the acknowledgement came in before the silence starts";
  // The heartbeat: first after 60 s, then every 30 s.
  auto first = ArmedAfter(start, 60000);
  ASSERT_TRUE(first) << "heartbeat armed";
  AdvanceTo(*first);
  auto request = server.waitForMessage("1");
  ASSERT_TRUE(request) << server.summary();
  EXPECT_EQ(request->message.get(34), "2");
  auto second = ArmedAfter(*first, 30000);
  ASSERT_TRUE(second) << "the next heartbeat";
  AdvanceTo(*second);
  ASSERT_TRUE(zortest::WaitForLogged("Orders: failed to recv heartbeat (500)"));
  ASSERT_TRUE(server.waitForClosed(1));
  auto reconnect = ArmedAfter(*second, 500);
  ASSERT_TRUE(reconnect) << "a reconnect 500 ms after the drop";
  AdvanceTo(*reconnect);
  ASSERT_TRUE(server.waitForMessage("A", 2)) << server.summary();
}

TEST_F(ClientSession, ConnectWhileTheConnectionThreadRunsStartsNoSecondOne) {
  loading.Hold();
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(loading.WaitForShown("Connecting to order server..."));
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_EQ(client->Connect(), S_OK);
  loading.Release();
  ASSERT_TRUE(server.waitForMessage("A"));
  ASSERT_TRUE(WaitConnected());
  EXPECT_EQ(zortest::CountLogged("Creating OrderClient: IP=127.0.0.1"), 1u);
  EXPECT_FALSE(server.waitForConnections(2, std::chrono::milliseconds(0)));
}

TEST_F(ClientSession, ASecondCreateClientReplacesTheConnectionWithoutALossNotice) {
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(server.waitForMessage("A"));
  ASSERT_TRUE(WaitConnected());
  client->CreateClient();
  ASSERT_TRUE(server.waitForClosed(1));
  auto second = server.waitForMessage("A", 2);
  ASSERT_TRUE(second) << server.summary();
  EXPECT_EQ(second->connection, 2);
  // The replaced connection's end reported nothing.
  EXPECT_EQ(zortest::CountLogged("Orders: Got Disconnected"), 0u);
  ASSERT_TRUE(zortest::WaitUntil([&] {
    ZORMessage order = Order();
    return client->SendMessage(order);
  }));
  auto sent = server.waitForMessage("D");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->connection, 2);
  EXPECT_EQ(sent->message.get(34), "2");
}

// Disconnect ends the session with OnClose; a host that connects again from
// there gets one new session, whose heartbeat runs.
TEST_F(ClientSession, AHostConnectingAgainFromOnCloseAfterADisconnectHasOneLiveSession) {
  HostEvents host(client->GetUnknown());
  ASSERT_NO_FATAL_FAILURE(ConnectAgainFromOnClose(host));
  const uint64_t start = clock->NowMs();
  ASSERT_EQ(client->Disconnect(), S_OK);
  ASSERT_NO_FATAL_FAILURE(ExpectOneLiveSessionAfter(start));
  EXPECT_EQ(host.closes, 1);
}

// The same while the connection thread, its session already acknowledged,
// has not yet ended: the Connect from OnClose is not lost to it.
TEST_F(ClientSession, AHostConnectingAgainFromOnCloseBeforeTheConnectionThreadEndsHasOneLiveSession) {
  client->Trading().admin = &admin;
  ASSERT_EQ(client->Init(CComBSTR(kOrderTestTarget), 0, 0, CZorOrderClient::kPermAdminChannel), S_OK);
  // The connection thread's last step after a connect that went through.
  loading.Hold("Connecting admin channel...");
  HostEvents host(client->GetUnknown());
  ASSERT_NO_FATAL_FAILURE(ConnectAgainFromOnClose(host));
  ASSERT_TRUE(loading.WaitForShown("Connecting admin channel..."));
  const uint64_t start = clock->NowMs();
  ASSERT_EQ(client->Disconnect(), S_OK);
  ASSERT_TRUE(zortest::WaitUntil([&] { return host.closes == 1; }));
  loading.Release();
  ASSERT_NO_FATAL_FAILURE(ExpectOneLiveSessionAfter(start));
  EXPECT_EQ(host.closes, 1);
}

// The host lets its last reference go while the connection thread, starting
// an attempt, is emptying the trading state: the final release waits for that
// thread before the collections go, so it never empties a released one.
TEST_F(ClientSession, TheLastReleaseWaitsForTheConnectionThreadToFinishEmptyingTheTradingState) {
  HeldHistories held;
  client->Trading().histories = &held;
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(held.WaitForHeld()) << "the connection thread empties the trading state first";
  CComObject<CZorOrderClient>* last = std::exchange(client, nullptr);
  std::thread host([last] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    last->Release();
    CoUninitialize();
  });
  const bool waited = zortest::WaitForLogged("CZorOrderClient: waiting for the connection thread to end");
  held.Release();
  host.join();
  EXPECT_TRUE(waited);
  EXPECT_FALSE(server.waitForConnections(1, std::chrono::milliseconds(0))) << "the attempt was called off";
}

// A listener whose accept queue is full: a connect to it waits until the
// transport's connect time-out.
class Unreachable {
 public:
  Unreachable() {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listener, 0);
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
    m_port = ntohs(address.sin_port);
    m_filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ::connect(m_filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
  }
  ~Unreachable() {
    ::close(m_filler);
    ::close(m_listener);
  }
  int port() const { return m_port; }

 private:
  int m_listener = -1, m_filler = -1, m_port = 0;
};

TEST_F(ClientSession, AnUnreachableHostStallsNeitherSendersNorTheHeartbeatNorATearDown) {
  Unreachable host;
  PointAt(host.port());
  ASSERT_EQ(client->Connect(), S_OK);
  // The transport's connection is made and opening: the connect waits.
  ASSERT_TRUE(zortest::WaitForLogged("ZORClient() "));
  ZORMessage order = Order();
  EXPECT_FALSE(client->SendMessage(order));
  client->SendHeartbeat();
  client->DestroyClient(FALSE);
  // All of it returned while the connect was still waiting.
  EXPECT_EQ(zortest::CountLogged("ZORIPC: cannot connect"), 0u);
  // The attempt was called off: when the connect gives up, nothing retries.
  client->KillPendingCreatClient();
  EXPECT_EQ(zortest::CountLogged("ZORIPC: cannot connect"), 1u);
  EXPECT_EQ(zortest::CountLogged("Unable to connect to order server."), 0u);
  EXPECT_FALSE(ArmedAfter(0, 20000, std::chrono::milliseconds(0)).has_value()) << "no reconnect armed";

  // A later Connect works as ever.
  PointAt(server.port());
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(server.waitForMessage("A")) << server.summary();
}

// Senders on several threads, messages arriving, heartbeats and test
// requests on the queue thread, a replacement and a loss, all at once; the
// server checks that every connection's sequence numbers rise by one.
TEST_F(ClientSession, SendersArrivalsHeartbeatsReplacementAndLossRunTogether) {
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(server.waitForMessage("A"));
  std::atomic<bool> stop{false};
  std::vector<std::thread> senders;
  for (int i = 0; i < 3; ++i)
    senders.emplace_back([&] {
      while (!stop) {
        ZORMessage order = Order();
        client->SendMessage(order);
      }
    });
  std::thread arrivals([&] {
    for (int i = 0; i < 200 && !stop; ++i)
      server.send(FixMessage("8").add(150, "0").add(37, "ORD" + std::to_string(i)).add(11, "tok-1"));
  });
  for (int i = 0; i < 4; ++i) clock->Advance(30000);
  client->CreateClient();
  ASSERT_TRUE(server.waitForMessage("A", 2));
  server.drop();
  ASSERT_TRUE(zortest::WaitForLogged("Orders: Got Disconnected"));
  stop = true;
  for (std::thread& t : senders) t.join();
  arrivals.join();
  EXPECT_TRUE(server.problems().empty()) << server.problems().front();
  client->Release();
  client = nullptr;

}

}  // namespace
}  // namespace ordertest
