/*
 * Drives a ZORClient subclass over loopback connections, with the test playing the server. The
 * client's callbacks store what came and set events; the test thread waits on those events before
 * it looks at the results. Connect makes the usual pair, opening the client and then accepting its
 * other end into peer. The heartbeat tests put in a manual clock before they connect, so an
 * interval passes only when the test moves the time.
 */
#include "ZORClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <zortest/log_capture.h>
#include <zortest/plain_peer.h>
#include "win/sync.h"
#include "win/timer_clock.h"

namespace {

// In milliseconds: a lost event fails the test after this time instead of hanging it.
constexpr DWORD kBound = 10000;

// Records what reaches the subclass; can hold a data callback until released.
class TestClient : public ZORClient {
 public:
  using ZORClient::ZORClient;
  ~TestClient() override {
    // Must come first: the callbacks use the events, the lock and the message list, which are gone
    // before the base destructor runs.
    EndCallbacks();
    for (HANDLE h : {got, lost, heartbeat, inside, release}) CloseHandle(h);
  }
  void ReceiveDataCallback(void* data, int length) override {
    {
      // The lock ends with this block, so Messages() still works while the callback is held below.
      std::lock_guard<std::mutex> guard(lock);
      messages.emplace_back(static_cast<const char*>(data), static_cast<size_t>(length));
    }
    SetEvent(got);
    if (hold) {
      SetEvent(inside);
      // Bounded, so a test that gives up before setting release can still delete the client.
      WaitForSingleObject(release, kBound);
      // Still a whole object here, even though its owner has begun deleting it.
      touched = GetHost().size();
      if (ended) *ended = true;
    }
  }
  void ReceiveDisconnectCallback() override {
    ++disconnects;
    if (alsoCount) ++*alsoCount;
    SetEvent(lost);
  }
  void ReceiveHeartbeatCallback(void* data, int length) override {
    // The base goes first: once the event is set, the test may move the clock, and the answer must
    // have been taken in by then.
    ZORClient::ReceiveHeartbeatCallback(data, length);
    SetEvent(heartbeat);
  }
  // Waits until n messages came.
  bool WaitMessages(size_t n) {
    // Counts messages, not signals: got resets itself, so two quick messages may leave one signal.
    // A leftover signal only costs one more pass.
    while (Messages().size() < n)
      if (WaitForSingleObject(got, kBound) != WAIT_OBJECT_0) return false;
    return true;
  }
  std::vector<std::string> Messages() {
    std::lock_guard<std::mutex> guard(lock);
    return messages;
  }

  std::mutex lock;
  std::vector<std::string> messages;
  std::atomic<int> disconnects{0};
  std::atomic<int>* alsoCount = nullptr;  // outlives the client
  std::atomic<bool>* ended = nullptr;     // set as a held callback ends; outlives the client
  std::atomic<bool> hold{false};
  std::atomic<size_t> touched{0};
  // got and heartbeat are used up by one wait; lost, inside and release stay set until reset by
  // hand.
  HANDLE got = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  HANDLE lost = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  HANDLE heartbeat = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  HANDLE inside = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEvent(nullptr, TRUE, FALSE, nullptr);
};

bool Signalled(HANDLE h) { return WaitForSingleObject(h, kBound) == WAIT_OBJECT_0; }

class ZORClientTest : public ::testing::Test {
 protected:
  void SetUp() override { TakeLoggedLines(); }
  std::unique_ptr<TestClient> Connect() {
    // Opened once the subclass is whole, as a subclass does whose callbacks
    // may come at once.
    auto client = std::make_unique<TestClient>("127.0.0.1", server.port(), false, false, false);
    EXPECT_TRUE(client->Open());
    // Open can return before this call, as the system completes a connection while it waits in the
    // listening queue.
    peer = server.Accept();
    return client;
  }
  std::string Address() const { return "127.0.0.1:" + std::to_string(server.port()); }

  PlainServer server;
  PlainSocket peer;
};

TEST_F(ZORClientTest, HostAndPortTextIsTrimmedAndSplitAtTheFirstColon) {
  // This constructor connects by itself, so no Open follows.
  TestClient client(("  \t" + Address() + " \n").c_str(), false, false);
  peer = server.Accept();
  EXPECT_TRUE(client.IsConnected());
  EXPECT_EQ(client.GetHost(), "127.0.0.1");
  EXPECT_EQ(client.GetPort(), server.port());
}

TEST_F(ZORClientTest, TextWithoutAColonLogsAndOpensNothing) {
  for (bool multicast : {false, true}) {
    SCOPED_TRACE(multicast);
    std::unique_ptr<TestClient> client =
        multicast ? std::make_unique<TestClient>("127.0.0.1", "239.255.1.1 5000", true)
                  : std::make_unique<TestClient>("127.0.0.1 5030", false, false);
    EXPECT_FALSE(client->IsConnected());
    EXPECT_EQ(client->GetConnection(), 0u);
    bool logged = false;
    // One matching line is enough, and it must start with the phrase; other lines may stand beside
    // it.
    for (const LoggedLine& line : TakeLoggedLines())
      logged |= line.severity == 5 && line.text.find("ZORClient: invalid ip+port") == 0;
    EXPECT_TRUE(logged);
  }
}

TEST_F(ZORClientTest, SendMessageSendsTheNativeTextAndFailsWhenClosed) {
  auto client = Connect();
  ZORMessage message;
  message.SetMessageType('A');
  message.SetMessageField(100, "user");
  message.SetMessageField(1019, 7);
  const std::string text = message.GetMessageDirect();
  ASSERT_TRUE(client->SendMessage(message));
  EXPECT_EQ(peer.Receive(text.size()), text);
  EXPECT_TRUE(client->Close());
  EXPECT_FALSE(client->Close());
  EXPECT_FALSE(client->IsConnected());
  EXPECT_FALSE(client->SendMessage(message));
  EXPECT_EQ(peer.WaitEnd(), -ECONNRESET);  // the module closes abortively
}

TEST_F(ZORClientTest, MessagesReachTheSubclassAndHeartbeatTextIsDataWithoutAHeartbeat) {
  auto client = Connect();
  // Both messages go out in one send, so the client has to split them itself. The second must
  // reach both the data and the heartbeat callback.
  ASSERT_TRUE(peer.SendAll("A|1=2;\n9|\n"));
  ASSERT_TRUE(client->WaitMessages(2));
  ASSERT_TRUE(Signalled(client->heartbeat));
  EXPECT_EQ(client->Messages(), (std::vector<std::string>{"A|1=2;\n", "9|\n"}));
}

TEST_F(ZORClientTest, FirstMessageOfTheServerIsNotLost) {
  std::thread greeter([&] {
    PlainSocket s = server.Accept();
    s.SendAll("W|1=hello;\n");  // at once, maybe before the open has returned
    // Keeps the socket open until the client closes; otherwise the greeter's own end could cut the
    // connection during the test.
    s.WaitEnd();
  });
  // Opened after construction: callbacks may come before Open returns.
  TestClient client("127.0.0.1", server.port(), false, false, false);
  ASSERT_TRUE(client.Open());
  ASSERT_TRUE(client.WaitMessages(1));
  EXPECT_EQ(client.Messages(), std::vector<std::string>{"W|1=hello;\n"});
  // Before the join, as the greeter waits for this end.
  client.Close();
  greeter.join();
}

TEST_F(ZORClientTest, PeerDisconnectIsReportedOnceAndALocalCloseNotAtAll) {
  auto client = Connect();
  { PlainSocket gone = std::move(peer); }
  // The socket moved into the block above closed at its brace, which is the disconnect awaited
  // here.
  ASSERT_TRUE(Signalled(client->lost));
  EXPECT_FALSE(client->IsConnected());
  EXPECT_EQ(client->GetConnection(), 0u);
  client->Reconnect();
  peer = server.Accept();
  EXPECT_TRUE(client->IsConnected());
  // Still set from the first disconnect.
  ResetEvent(client->lost);
  EXPECT_TRUE(client->Close());
  std::atomic<int> after{0};
  client->alsoCount = &after;
  client.reset();  // waits for any callback still under way
  EXPECT_EQ(after.load(), 0);
}

TEST_F(ZORClientTest, ReferenceCountNeverDeletesTheClient) {
  auto client = Connect();
  // The count starts at 0 and may fall to -1; the unique_ptr alone decides when the client goes.
  EXPECT_EQ(client->AddRef(), 1);
  EXPECT_EQ(client->Release(), 0);
  EXPECT_EQ(client->Release(), -1);
  EXPECT_TRUE(client->IsConnected());  // still here
}

TEST_F(ZORClientTest, DeletionWaitsForARunningCallback) {
  std::atomic<bool> callbackEnded{false};
  auto client = Connect();
  // Both are set before the message is sent, since the callback reads them on another thread.
  client->hold = true;
  client->ended = &callbackEnded;
  ASSERT_TRUE(peer.SendAll("A|\n"));
  ASSERT_TRUE(Signalled(client->inside));
  // Copied now, because the owner thread resets the unique_ptr and this thread may not touch it
  // after that.
  HANDLE release = client->release;
  HANDLE deleting = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  std::atomic<bool> endedFirst{false};
  std::thread owner([&] {
    SetEvent(deleting);
    client.reset();
    // Read as soon as the deletion returns: false would mean it did not wait for the callback.
    endedFirst = callbackEnded.load();
  });
  ASSERT_TRUE(Signalled(deleting));
  SetEvent(release);
  owner.join();
  // The deletion cannot finish while the callback runs.
  EXPECT_TRUE(endedFirst.load());
  CloseHandle(deleting);
}

class ZORClientHeartbeat : public ZORClientTest {
 protected:
  void SetUp() override {
    ZORClientTest::SetUp();
    SetTimerClock(clock);
  }
  void TearDown() override { SetTimerClock(nullptr); }
  std::shared_ptr<ManualTimerClock> clock = std::make_shared<ManualTimerClock>();
};

// The first heartbeat goes one interval after the start and the next one
// interval after that; an interval below 1000 is in seconds. A heartbeat
// due while the last one is unanswered disconnects.
TEST_F(ZORClientHeartbeat, OnePerIntervalUntilOneGoesUnanswered) {
  // What BeginHeartbeat is given and the interval expected: 30 counts as seconds and gives 30000
  // ms, 1500 stays 1500 ms.
  struct Row {
    int given;
    uint64_t ms;
  };
  for (const Row& row : {Row{30, 30000}, Row{1500, 1500}}) {
    SCOPED_TRACE(row.given);
    auto client = Connect();
    const uint64_t start = clock->NowMs();
    client->BeginHeartbeat(row.given);
    auto next = [&](uint64_t beat) {
      const uint64_t at = start + beat * row.ms;
      // The clock may move only once the timer for this beat is armed, or the beat would be
      // reckoned from a later time. With 30 given, next(2) waits for a timer due at start + 60000
      // and then moves the clock there.
      ASSERT_EQ(clock->WaitForArmed([at](uint64_t due) { return due == at; }, std::chrono::milliseconds(kBound)), at);
      clock->Advance(at - clock->NowMs());
    };
    next(1);
    EXPECT_EQ(peer.Receive(3), "9|\n");
    ASSERT_TRUE(peer.SendAll("9|\n"));  // the answer
    // Without this wait the second beat could fall due before the answer was handled, and the
    // client would disconnect too early.
    ASSERT_TRUE(Signalled(client->heartbeat));
    next(2);
    EXPECT_EQ(peer.Receive(3), "9|\n");
    next(3);  // no answer this time
    // Beat 2 is still unanswered when beat 3 falls due, so the client disconnects instead of
    // sending.
    ASSERT_TRUE(Signalled(client->lost));
    EXPECT_FALSE(client->IsConnected());
    EXPECT_EQ(peer.WaitEnd(), -ECONNRESET);
    EXPECT_TRUE(client->Messages().empty());  // answers never reach the data callback
    client.reset();
  }
}

TEST_F(ZORClientHeartbeat, ZeroSendsOneHeartbeatAtOnceAndNoneAfter) {
  auto client = Connect();
  client->BeginHeartbeat(0);
  EXPECT_EQ(client->GetHeartbeatInterval(), 0);
  EXPECT_EQ(peer.Receive(3), "9|\n") << "at once, with no time passing";
  ASSERT_TRUE(peer.SendAll("9|\n"));
  ASSERT_TRUE(client->WaitMessages(1));
  EXPECT_EQ(client->Messages(), std::vector<std::string>{"9|\n"}) << "with no interval, the answer is data";
  clock->Advance(uint64_t{24} * 3600 * 1000);
  ASSERT_TRUE(clock->Settle(kBound));
  // A marker: the stream keeps its order, so a heartbeat sent during the day that passed would be
  // read before it.
  ZORMessage after;
  after.SetMessageType('A');
  ASSERT_TRUE(client->SendMessage(after));
  EXPECT_EQ(peer.Receive(3), "A|\n") << "no heartbeat came between";
  EXPECT_TRUE(client->IsConnected());
  client->EndHeartbeat();
}

TEST_F(ZORClientHeartbeat, MissedHeartbeatRacingAPeerDisconnectIsHandledOnce) {
  // Repeated, as the two threads may meet in a different order each round.
  for (int round = 0; round < 20; ++round) {
    auto client = Connect();
    std::atomic<int> count{0};
    client->alsoCount = &count;
    // Not below 1000, so taken as milliseconds, which the steps of the clock match.
    client->BeginHeartbeat(1000);
    clock->Advance(1000);
    ASSERT_EQ(peer.Receive(3), "9|\n");  // unanswered
    // The peer closes on its own thread while the clock below makes the second beat due, so both
    // causes of a disconnect run at the same time.
    std::thread peerGone([p = std::move(peer)]() mutable { PlainSocket gone = std::move(p); });
    clock->Advance(1000);
    ASSERT_TRUE(Signalled(client->lost));
    peerGone.join();
    client.reset();  // both paths have had their chance
    // lost shows only that one report came; a second one would have been counted before the
    // deletion ended.
    EXPECT_EQ(count.load(), 1);
  }
}

}  // namespace
