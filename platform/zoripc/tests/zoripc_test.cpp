/*
 * Drives the transport library through its public functions over real loopback sockets, with a
 * plain socket playing the other side. The library's callbacks run on its own threads and write
 * into one shared Recorder under its mutex; a test acts, waits for a recorded condition, then
 * checks the result. Messages and disconnects are kept per handle across all tests, so a late
 * report from an earlier connection lands under its own handle. The fixture puts the process-wide
 * settings back to their defaults before each test.
 */
#include "zoripc/zoripc.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "fix_text.h"
#include <zortest/plain_peer.h>
#include <zortest/signal.h>
#include "win/thread.h"

namespace {

// What the library reported, from its threads.
struct Recorder {
  // Guards the fields below, which library threads write while the test thread reads.
  std::mutex lock;
  std::condition_variable changed;
  // Keyed by handle and not cleared between tests, so look only at the handles the test itself
  // opened.
  std::map<uint32_t, std::vector<std::string>> messages;
  std::map<uint32_t, int> disconnects;
  std::vector<std::tuple<uint32_t, std::string, int>> accepted;
  std::vector<DWORD> callbackThreads;
  // Starts true and is only ever set to false, so one unterminated message anywhere in the run
  // stays visible.
  bool nulTerminated = true;
  // Set by a test: closes the connection from inside its first data callback.
  bool closeFromCallback = false;

  // The predicate runs with the lock held, so it must not take the lock itself. Gives false if the
  // condition still fails after ten seconds.
  template <class Pred>
  bool WaitFor(Pred pred) {
    std::unique_lock<std::mutex> guard(lock);
    return changed.wait_for(guard, std::chrono::seconds(10), pred);
  }
};

// Outlives every test: a connection of an earlier test may still report.
Recorder* const g_recorder = new Recorder;

void OnConnection(uint32_t handle, const char* address, int port) {
  std::lock_guard<std::mutex> guard(g_recorder->lock);
  // The address is copied into a std::string, so the record does not depend on the pointer after
  // the callback returns.
  g_recorder->accepted.emplace_back(handle, address, port);
  g_recorder->changed.notify_all();
}

void OnData(uint32_t handle, void* bytes, int length) {
  bool close = false;
  {
    std::lock_guard<std::mutex> guard(g_recorder->lock);
    const char* text = static_cast<const char*>(bytes);
    // Reads the byte just after the message, which the library must have set to NUL.
    if (text[length] != '\0') g_recorder->nulTerminated = false;
    g_recorder->messages[handle].emplace_back(text, static_cast<size_t>(length));
    g_recorder->callbackThreads.push_back(GetCurrentThreadId());
    // Reads and clears the flag in one step, so only the first data callback after a test sets it
    // closes the connection.
    close = std::exchange(g_recorder->closeFromCallback, false);
    g_recorder->changed.notify_all();
  }
  // Called after the guard's scope has ended: OnDisconnect takes the same non-recursive mutex, so
  // a notice raised during the close could not get through if it were still held here.
  if (close) CloseConnection(handle);
}

void OnDisconnect(uint32_t handle) {
  std::lock_guard<std::mutex> guard(g_recorder->lock);
  ++g_recorder->disconnects[handle];
  g_recorder->changed.notify_all();
}

IPCCallbacks g_callbacks{OnConnection, OnData, OnDisconnect};

// Gives each test a fresh plain server and a reset library. The Recorder is shared, so only the
// fields that are not keyed by handle are cleared.
class ZorIpc : public ::testing::Test {
 protected:
  void SetUp() override {
    std::lock_guard<std::mutex> guard(recorder.lock);
    recorder.accepted.clear();
    recorder.callbackThreads.clear();
    recorder.closeFromCallback = false;
    InitIPC();
    // Both settings are global to the process; without the reset, an abortive or small-cap test
    // would change the ones after it. A size of 0 restores the default cap.
    SetAbortiveCloseMode(false);
    SetMaxMessageSize(0);
  }
  void TearDown() override { CloseIPC(); }

  // A client connection to a plain peer, and the peer's end.
  std::pair<uint32_t, PlainSocket> Connected(bool fix = false) {
    uint32_t handle = fix ? OpenFIXConnection("127.0.0.1", server.port(), &g_callbacks)
                          : OpenConnection("127.0.0.1", server.port(), &g_callbacks);
    // Accepting after the open has returned works because the kernel completes the handshake from
    // the listen queue.
    return {handle, server.Accept()};
  }
  size_t Count(uint32_t handle) {
    // Uses find rather than operator[], so asking about a handle does not add an empty entry.
    auto it = recorder.messages.find(handle);
    return it == recorder.messages.end() ? 0 : it->second.size();
  }
  bool WaitMessages(uint32_t handle, size_t n) {
    return recorder.WaitFor([&] { return Count(handle) >= n; });
  }
  bool WaitDisconnect(uint32_t handle) {
    // operator[] adds a zero count for a handle not yet reported, which then reads as "not
    // disconnected".
    return recorder.WaitFor([&] { return recorder.disconnects[handle] > 0; });
  }

  Recorder& recorder = *g_recorder;
  PlainServer server;
};

TEST_F(ZorIpc, NativeMessagesArriveWholeAndNulTerminatedOnLibraryThreads) {
  auto [handle, peer] = Connected();
  ASSERT_NE(handle, 0u);
  ASSERT_TRUE(peer.SendAll("A|1=2;\nB|3=4;\n"));  // two in one write
  ASSERT_TRUE(peer.SendAll("C|5="));              // one over several writes
  ASSERT_TRUE(peer.SendAll("6;"));
  ASSERT_TRUE(peer.SendAll("\n"));
  ASSERT_TRUE(WaitMessages(handle, 3));
  std::lock_guard<std::mutex> guard(recorder.lock);
  EXPECT_EQ(recorder.messages[handle], (std::vector<std::string>{"A|1=2;\n", "B|3=4;\n", "C|5=6;\n"}));
  EXPECT_TRUE(recorder.nulTerminated);
  // SetUp emptied the list, so these are the threads of this test's callbacks; none may be the
  // thread that opened the connection.
  for (DWORD t : recorder.callbackThreads) EXPECT_NE(t, GetCurrentThreadId());
}

TEST_F(ZorIpc, MessageAtTheCapArrivesOneOverItClosesTheConnection) {
  SetMaxMessageSize(4096);
  auto [handle, peer] = Connected();
  ASSERT_NE(handle, 0u);
  // 4095 letters and the newline are 4096 bytes, just at the cap; the later line has 4096 letters
  // and a newline, 4097 bytes, one too many.
  const std::string atCap = std::string(4095, 'x') + "\n";
  ASSERT_TRUE(peer.SendAll(atCap));
  ASSERT_TRUE(WaitMessages(handle, 1));
  ASSERT_TRUE(peer.SendAll(std::string(4096, 'y') + "\n"));
  ASSERT_TRUE(WaitDisconnect(handle));
  // 0 is an ordinary end of stream, in contrast to the -ECONNRESET expected after an abortive
  // close.
  EXPECT_EQ(peer.WaitEnd(), 0);
  EXPECT_FALSE(IsValidConnection(handle));
  std::lock_guard<std::mutex> guard(recorder.lock);
  EXPECT_EQ(recorder.messages[handle], std::vector<std::string>{atCap});
}

TEST_F(ZorIpc, OversizedLineWithoutNewlineNeverGrowsPastTheCap) {
  SetMaxMessageSize(1 << 16);
  auto [handle, peer] = Connected();
  // The peer keeps writing without a line end; the library gives up at the
  // cap instead of buffering it all.
  const std::string chunk(1 << 14, 'z');
  // Offers up to 64 chunks of 16 KiB, 1 MiB in all, against a cap of 64 KiB that four chunks
  // already fill. Stops early once a send fails or the disconnect has been recorded.
  for (int i = 0; i < 64 && peer.SendAll(chunk); ++i) {
    std::lock_guard<std::mutex> guard(recorder.lock);
    if (recorder.disconnects[handle]) break;
  }
  ASSERT_TRUE(WaitDisconnect(handle));
  EXPECT_EQ(Count(handle), 0u);
}

TEST_F(ZorIpc, SendDataBytesArriveUnchanged) {
  auto [handle, peer] = Connected();
  std::string bytes;
  // 7 and 256 share no factor, so each run of 256 bytes holds every byte value once; no value may
  // be treated as a terminator when sending.
  for (int i = 0; i < 300000; ++i) bytes.push_back(static_cast<char>(i * 7 % 256));  // NULs, SOH, "\n" and all
  ASSERT_TRUE(SendData(handle, bytes.data(), static_cast<int>(bytes.size())));
  EXPECT_EQ(peer.Receive(bytes.size()), bytes);
}

TEST_F(ZorIpc, ConcurrentSendsNeverInterleave) {
  auto [handle, peer] = Connected();
  const std::string a(100000, 'a'), b(100000, 'b');
  // The init-capture copies the handle because C++17 does not let a lambda capture a structured
  // binding directly.
  std::thread other([&, h = handle] { SendData(h, const_cast<char*>(b.data()), static_cast<int>(b.size())); });
  SendData(handle, const_cast<char*>(a.data()), static_cast<int>(a.size()));
  other.join();
  const std::string got = peer.Receive(a.size() + b.size());
  // Either thread may go first, but each block of 100000 bytes must arrive unbroken.
  EXPECT_TRUE(got == a + b || got == b + a);
}

TEST_F(ZorIpc, PeerCloseReportsDisconnectOnceAndInvalidatesTheHandle) {
  auto [handle, peer] = Connected();
  EXPECT_TRUE(IsValidConnection(handle));
  { PlainSocket gone = std::move(peer); }
  // The peer's socket was moved into a scoped object and closed at the end of that scope, so the
  // disconnect is the peer's doing. From the notice on, checks, sends and closes on the handle
  // must all be refused.
  ASSERT_TRUE(WaitDisconnect(handle));
  EXPECT_FALSE(IsValidConnection(handle));
  EXPECT_FALSE(SendData(handle, const_cast<char*>("x\n"), 2));
  EXPECT_FALSE(CloseConnection(handle));
  std::lock_guard<std::mutex> guard(recorder.lock);
  EXPECT_EQ(recorder.disconnects[handle], 1);
}

TEST_F(ZorIpc, LocalCloseRacingThePeerReportsDisconnectOnce) {
  for (int round = 0; round < 20; ++round) {
    auto [handle, peer] = Connected();
    ASSERT_NE(handle, 0u);
    // Moving the socket into the thread makes its close run at the same time as ours; mutable is
    // needed to move it out of the capture again.
    std::thread peerGone([p = std::move(peer)]() mutable { PlainSocket gone = std::move(p); });
    // If our close is refused, the peer's close must have won, and then the handle has to be
    // invalid already.
    EXPECT_TRUE(CloseConnection(handle) || !IsValidConnection(handle));
    peerGone.join();
    ASSERT_TRUE(WaitDisconnect(handle));
    EXPECT_FALSE(IsValidConnection(handle));
  }
  std::lock_guard<std::mutex> guard(recorder.lock);
  // Goes over every handle recorded so far, including those of earlier tests, so a doubled notice
  // from any of them shows up here.
  for (auto& [handle, count] : recorder.disconnects) EXPECT_EQ(count, 1) << handle;
}

// A record whose disconnect notice holds until the test lets it go.
zortest::Signal g_held;
bool g_inNotice = false, g_letGo = false;
// Reports that the notice has begun, then blocks the library's thread in it until the test sets
// g_letGo.
void HoldDisconnect(uint32_t) {
  g_held.Notify([] { g_inNotice = true; });
  g_held.WaitFor([] { return g_letGo; });
}
void IgnoreData(uint32_t, void*, int) {}
// A record of its own, so that connections of other tests, which use g_callbacks, cannot affect
// whether it counts as in use.
IPCCallbacks g_holding{OnConnection, IgnoreData, HoldDisconnect};

TEST_F(ZorIpc, ARecordIsInUseUntilTheLastNoticeThroughItHasReturned) {
  EXPECT_FALSE(IsIPCCallbacksInUse(&g_holding));
  const uint32_t handle = OpenConnection("127.0.0.1", server.port(), &g_holding);
  ASSERT_NE(handle, 0u);
  PlainSocket peer = server.Accept();
  EXPECT_TRUE(IsIPCCallbacksInUse(&g_holding));
  ASSERT_TRUE(CloseConnection(handle));
  ASSERT_TRUE(g_held.WaitFor([] { return g_inNotice; }));
  // The handle is already invalid while the notice still runs, so an invalid handle does not mean
  // that the callback record can be released.
  EXPECT_FALSE(IsValidConnection(handle));
  EXPECT_TRUE(IsIPCCallbacksInUse(&g_holding)) << "the disconnect notice is still running";
  g_held.Notify([] { g_letGo = true; });
  // Polled, since the notice returns on another thread some time after g_letGo is set.
  EXPECT_TRUE(zortest::WaitUntil([] { return !IsIPCCallbacksInUse(&g_holding); }));
}

TEST_F(ZorIpc, CloseFromInsideTheDataCallback) {
  auto [handle, peer] = Connected();
  recorder.closeFromCallback = true;
  // Both lines go out in one write, so the second may already be buffered when the callback for
  // the first closes the connection; it must still not be delivered.
  ASSERT_TRUE(peer.SendAll("A|\nB|\n"));
  ASSERT_TRUE(WaitDisconnect(handle));
  EXPECT_EQ(peer.WaitEnd(), 0);
  EXPECT_EQ(Count(handle), 1u);  // nothing after the close
}

TEST_F(ZorIpc, AbortiveCloseResetsTheConnection) {
  SetAbortiveCloseMode(true);
  auto [handle, peer] = Connected();
  ASSERT_TRUE(CloseConnection(handle));
  ASSERT_TRUE(WaitDisconnect(handle));
  // The peer sees a reset instead of an ordinary end of stream.
  EXPECT_EQ(peer.WaitEnd(), -ECONNRESET);
}

TEST_F(ZorIpc, ListenerReportsThePeerAddressBeforeItsData) {
  const int port = FreePort();
  const uint32_t listener = OpenListener(port, &g_callbacks);
  ASSERT_NE(listener, 0u);
  PlainSocket client = PlainConnect(port);
  // Sent before the test has seen the accept notice, so the data may already be waiting when the
  // connection is reported.
  ASSERT_TRUE(client.SendAll("L|100=me;\n"));
  ASSERT_TRUE(recorder.WaitFor([&] { return !recorder.accepted.empty(); }));
  const auto [handle, address, peerPort] = recorder.accepted.front();
  EXPECT_EQ(address, "127.0.0.1");
  EXPECT_EQ(peerPort, client.LocalPort());
  ASSERT_TRUE(WaitMessages(handle, 1));
  // The accepted connection answers through SendData.
  ASSERT_TRUE(SendData(handle, const_cast<char*>("G|122=1.6;\n"), 11));
  EXPECT_EQ(client.Receive(11), "G|122=1.6;\n");
  // A listener's handle is not a connection: the validity check and CloseConnection both refuse
  // it, and only CloseListener ends it.
  EXPECT_FALSE(IsValidConnection(listener));
  EXPECT_FALSE(CloseConnection(listener));
  // Closing the listener leaves the accepted connection open.
  EXPECT_TRUE(CloseListener(listener));
  EXPECT_TRUE(IsValidConnection(handle));
  EXPECT_TRUE(CloseConnection(handle));
  ASSERT_TRUE(WaitDisconnect(handle));
}

// A loopback listener takes connections to 127.0.0.1 only, and tells each
// accepted peer's own address, here one from another loopback address.
TEST_F(ZorIpc, LoopbackListenerBindsOnlyTo127001AndTellsThePeerAddress) {
  const int port = FreePort();
  const uint32_t listener = OpenLoopbackListener(port, &g_callbacks);
  ASSERT_NE(listener, 0u);
  PlainSocket other(::socket(AF_INET, SOCK_STREAM, 0));
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  ::inet_pton(AF_INET, "127.0.0.2", &to.sin_addr);
  EXPECT_NE(::connect(other.fd(), reinterpret_cast<sockaddr*>(&to), sizeof to), 0);

  PlainSocket client(::socket(AF_INET, SOCK_STREAM, 0));
  sockaddr_in from{};
  from.sin_family = AF_INET;
  ::inet_pton(AF_INET, "127.0.0.2", &from.sin_addr);
  ASSERT_EQ(::bind(client.fd(), reinterpret_cast<sockaddr*>(&from), sizeof from), 0);
  ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
  ASSERT_EQ(::connect(client.fd(), reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
  ASSERT_TRUE(recorder.WaitFor([&] { return !recorder.accepted.empty(); }));
  const uint32_t handle = std::get<0>(recorder.accepted.front());
  sockaddr_storage peer{};
  ASSERT_TRUE(GetPeerAddress(handle, &peer));
  ASSERT_EQ(peer.ss_family, AF_INET);
  EXPECT_EQ(reinterpret_cast<sockaddr_in&>(peer).sin_addr.s_addr, from.sin_addr.s_addr);
  // A listener has no peer, so the call must fail even with a usable output pointer.
  EXPECT_FALSE(GetPeerAddress(listener, &peer));
  EXPECT_TRUE(CloseListener(listener));
  EXPECT_TRUE(CloseConnection(handle));
  ASSERT_TRUE(WaitDisconnect(handle));
  EXPECT_FALSE(GetPeerAddress(handle, &peer));
}

TEST_F(ZorIpc, ListenerReusesItsPortAtOnce) {
  const int port = FreePort();
  uint32_t listener = OpenListener(port, &g_callbacks);
  ASSERT_NE(listener, 0u);
  {
    PlainSocket client = PlainConnect(port);
    ASSERT_TRUE(recorder.WaitFor([&] { return !recorder.accepted.empty(); }));
    const uint32_t handle = std::get<0>(recorder.accepted.front());
    // The side that closes first keeps the port in TIME_WAIT, which blocks a new bind unless
    // SO_REUSEADDR is set, as Listen does.
    CloseConnection(handle);  // our side closes first, so its port lingers
    ASSERT_TRUE(WaitDisconnect(handle));
  }
  ASSERT_TRUE(CloseListener(listener));
  listener = OpenListener(port, &g_callbacks);
  EXPECT_NE(listener, 0u);
  CloseListener(listener);
}

TEST_F(ZorIpc, FixConnectionFramesByBodyLengthAndChecksum) {
  auto [handle, peer] = Connected(true);
  ASSERT_NE(handle, 0u);
  const std::string a = FixText("35=D\x01" "55=IBM\x01"), b = FixText("35=8\x01" "150=2\x01");
  // The damaged frame is dropped and the connection stays up, so two messages arrive; bytes that
  // are not FIX at all, sent further down, end it.
  ASSERT_TRUE(peer.SendAll(a + FixText("35=D\x01", 3) + b));  // the middle one is damaged
  ASSERT_TRUE(WaitMessages(handle, 2));
  {
    std::lock_guard<std::mutex> guard(recorder.lock);
    EXPECT_EQ(recorder.messages[handle],
              (std::vector<std::string>{a.substr(0, a.size() - 1), b.substr(0, b.size() - 1)}));
  }
  ASSERT_TRUE(peer.SendAll("not fix\n"));
  ASSERT_TRUE(WaitDisconnect(handle));
}

TEST_F(ZorIpc, FailedOpensAnswerZero) {
  const RefusingPort refusing;
  const int port = refusing.port();
  EXPECT_EQ(OpenConnection("127.0.0.1", port, &g_callbacks), 0u);
  // Fails in name resolution, while port 0 on the next line is refused before any lookup.
  EXPECT_EQ(OpenConnection("no such host.invalid", port, &g_callbacks), 0u);
  EXPECT_EQ(OpenConnection("127.0.0.1", 0, &g_callbacks), 0u);
  EXPECT_EQ(OpenMulticastConnection("not an address", 5000, &g_callbacks), 0u);
  EXPECT_FALSE(IsValidConnection(0));
  EXPECT_FALSE(SendData(12345, const_cast<char*>("x"), 1));
}

TEST_F(ZorIpc, MulticastReceiverGetsEachLineOfADatagram) {
  const int port = FreePort();
  const uint32_t receiver = OpenMulticastConnectionEx("127.0.0.1", "239.255.42.99", port, &g_callbacks);
  if (!receiver) GTEST_SKIP() << "no multicast on the loopback interface here";
  PlainSocket sender(::socket(AF_INET, SOCK_DGRAM, 0));
  in_addr loopback{htonl(INADDR_LOOPBACK)};
  ::setsockopt(sender.fd(), IPPROTO_IP, IP_MULTICAST_IF, &loopback, sizeof loopback);
  // Has the host deliver a copy of what it sends to its own group members, which the receiver in
  // this same process depends on.
  const unsigned char loop = 1;
  ::setsockopt(sender.fd(), IPPROTO_IP, IP_MULTICAST_LOOP, &loop, sizeof loop);
  sockaddr_in group{};
  group.sin_family = AF_INET;
  group.sin_port = htons(static_cast<uint16_t>(port));
  ::inet_pton(AF_INET, "239.255.42.99", &group.sin_addr);
  const std::string datagram = "Q|1=2;\nQ|3=4;\n";
  if (::sendto(sender.fd(), datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&group),
               sizeof group) < 0)
    GTEST_SKIP() << "cannot send multicast here";
  // One datagram with two lines must give two messages.
  ASSERT_TRUE(WaitMessages(receiver, 2));
  // A multicast receiver cannot send, and CloseConnection refuses its handle; only the multicast
  // close accepts it.
  EXPECT_FALSE(SendData(receiver, const_cast<char*>("x\n"), 2));
  EXPECT_FALSE(CloseConnection(receiver));
  EXPECT_TRUE(CloseMulticastConnection(receiver));
  ASSERT_TRUE(WaitDisconnect(receiver));
}

}  // namespace
