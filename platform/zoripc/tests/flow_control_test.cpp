// Pausing and resuming the reading of a stream connection: nothing is read
// or delivered while paused, so the peer is held back by TCP; what was held
// comes out whole and in order once reading goes on; a close while paused
// ends the connection at once; the peer's end is seen after every message
// that came before it. The far end is a plain socket.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <cerrno>
#include <string>
#include <vector>

#include <zortest/plain_peer.h>
#include <zortest/signal.h>
#include "zoripc/zoripc.h"

namespace {

// One line per event of the library, in the order its threads reported them:
// each message's text without its "\n", "end" for the disconnect, and what
// the test marks in between.
struct Events {
  zortest::Signal changed;
  std::vector<std::string> lines;
  uint32_t pauseAt = 0;  // pause inside the data callback of this message number (0: never)
  uint32_t handle = 0;

  void Add(std::string line) {
    changed.Notify([&] { lines.push_back(std::move(line)); });
  }
  std::vector<std::string> Lines() {
    std::lock_guard<std::mutex> guard(changed.Lock());
    return lines;
  }
  size_t Count() { return Lines().size(); }
  bool WaitCount(size_t n) {
    return changed.WaitFor([&] { return lines.size() >= n; });
  }
};

// Outlives every test: a connection of an earlier test may still report.
Events* const g_events = new Events;

void OnData(uint32_t handle, void* bytes, int length) {
  std::string text(static_cast<const char*>(bytes), static_cast<size_t>(length));
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (handle != g_events->handle) return;
  // Paused before it is seen: the test resumes once it has seen it.
  if (g_events->pauseAt != 0 && text == std::to_string(g_events->pauseAt)) PauseReading(handle);
  g_events->Add(std::move(text));
}
void OnDisconnect(uint32_t handle) {
  if (handle == g_events->handle) g_events->Add("end");
}
IPCCallbacks g_callbacks{nullptr, OnData, OnDisconnect};

std::vector<std::string> Numbers(uint32_t from, uint32_t to) {
  std::vector<std::string> out;
  for (uint32_t n = from; n <= to; ++n) out.push_back(std::to_string(n));
  return out;
}

std::string Lines(uint32_t from, uint32_t to) {
  std::string out;
  for (uint32_t n = from; n <= to; ++n) out += std::to_string(n) + "\n";
  return out;
}

class FlowControl : public ::testing::Test {
 protected:
  void SetUp() override {
    InitIPC();
    SetAbortiveCloseMode(false);
    {
      std::lock_guard<std::mutex> guard(events.changed.Lock());
      events.lines.clear();
      events.pauseAt = 0;
    }
    handle = OpenConnection("127.0.0.1", server.port(), &g_callbacks);
    ASSERT_NE(handle, 0u);
    {
      std::lock_guard<std::mutex> guard(events.changed.Lock());
      events.handle = handle;
    }
    peer = server.Accept();
    ASSERT_GE(peer.fd(), 0);
  }
  void TearDown() override {
    CloseConnection(handle);
    CloseIPC();
  }

  Events& events = *g_events;
  PlainServer server;
  uint32_t handle = 0;
  PlainSocket peer;
};

TEST_F(FlowControl, APausedConnectionReadsNothingSoThePeerIsHeldBackAndThenGetsAllInOrder) {
  ASSERT_TRUE(PauseReading(handle));
  // The peer writes until its socket will take no more: both ends' buffers
  // are full, so nobody is reading.
  ASSERT_EQ(::fcntl(peer.fd(), F_SETFL, ::fcntl(peer.fd(), F_GETFL) | O_NONBLOCK), 0);
  uint32_t written = 0;
  std::string pending;
  for (;;) {
    if (pending.empty()) pending = std::to_string(written + 1) + std::string(90, '.') + "\n";
    const ssize_t n = ::send(peer.fd(), pending.data(), pending.size(), MSG_NOSIGNAL);
    if (n < 0) {
      ASSERT_TRUE(errno == EAGAIN || errno == EWOULDBLOCK) << errno;
      break;
    }
    pending.erase(0, static_cast<size_t>(n));
    if (pending.empty()) ++written;
    ASSERT_LT(written, 4000000u) << "the peer was never held back";
  }
  EXPECT_EQ(events.Count(), 0u) << "a paused connection delivered data";

  ASSERT_EQ(::fcntl(peer.fd(), F_SETFL, ::fcntl(peer.fd(), F_GETFL) & ~O_NONBLOCK), 0);
  ASSERT_TRUE(ResumeReading(handle));
  ASSERT_TRUE(peer.SendAll(pending));  // the held-back rest of the last line
  ASSERT_TRUE(peer.SendAll("last\n"));
  ASSERT_TRUE(events.WaitCount(written + 2));
  const std::vector<std::string> lines = events.Lines();
  ASSERT_EQ(lines.size(), written + 2);
  for (uint32_t n = 1; n <= written + 1; ++n)
    ASSERT_EQ(lines[n - 1], std::to_string(n) + std::string(90, '.')) << "message " << n;
  EXPECT_EQ(lines.back(), "last");
}

// The messages after the pausing one were read with it, in one read: they
// wait in the library until reading goes on.
TEST_F(FlowControl, APauseAskedInsideADataCallbackHoldsFromTheNextMessage) {
  {
    std::lock_guard<std::mutex> guard(events.changed.Lock());
    events.pauseAt = 2;
  }
  ASSERT_TRUE(peer.SendAll(Lines(1, 5)));
  ASSERT_TRUE(events.WaitCount(2));
  events.Add("resume");
  ASSERT_TRUE(ResumeReading(handle));
  ASSERT_TRUE(events.WaitCount(6));
  EXPECT_EQ(events.Lines(), (std::vector<std::string>{"1", "2", "resume", "3", "4", "5"}));
}

TEST_F(FlowControl, ClosingAPausedConnectionEndsItAtOnceWithItsDisconnect) {
  ASSERT_TRUE(PauseReading(handle));
  ASSERT_TRUE(peer.SendAll(Lines(1, 3)));
  ASSERT_TRUE(CloseConnection(handle));
  ASSERT_TRUE(events.WaitCount(1));
  EXPECT_EQ(events.Lines(), std::vector<std::string>{"end"}) << "a local close drops what it had not delivered";
  // Unread data makes the end a reset.
  const int end = peer.WaitEnd();
  EXPECT_TRUE(end == 0 || end == -ECONNRESET) << end;
  EXPECT_FALSE(IsValidConnection(handle));
  EXPECT_FALSE(ResumeReading(handle));
}

// An orderly end and a reset alike: the messages the peer sent before it
// come first, then the disconnect, once.
TEST_F(FlowControl, ThePeersEndWhilePausedComesOnceReadingGoesOnAfterWhatCameBeforeIt) {
  ASSERT_TRUE(PauseReading(handle));
  ASSERT_TRUE(peer.SendAll(Lines(1, 3)));
  { PlainSocket gone = std::move(peer); }
  events.Add("resume");
  ASSERT_TRUE(ResumeReading(handle));
  ASSERT_TRUE(events.WaitCount(5));
  EXPECT_EQ(events.Lines(), (std::vector<std::string>{"resume", "1", "2", "3", "end"}));
  EXPECT_FALSE(IsValidConnection(handle));
}

TEST_F(FlowControl, APeerResetWhilePausedIsSeenOnceReadingGoesOn) {
  ASSERT_TRUE(PauseReading(handle));
  ASSERT_TRUE(peer.SendAll(Lines(1, 3)));
  const linger reset{1, 0};
  ASSERT_EQ(::setsockopt(peer.fd(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset), 0);
  { PlainSocket gone = std::move(peer); }
  events.Add("resume");
  ASSERT_TRUE(ResumeReading(handle));
  ASSERT_TRUE(events.changed.WaitFor([&] { return !events.lines.empty() && events.lines.back() == "end"; }));
  std::vector<std::string> lines = events.Lines();
  ASSERT_EQ(lines.front(), "resume");
  lines.erase(lines.begin());
  lines.pop_back();
  // What the reset let through, if anything, is the start of what was sent.
  std::vector<std::string> sent = Numbers(1, 3);
  ASSERT_LE(lines.size(), sent.size());
  sent.resize(lines.size());
  EXPECT_EQ(lines, sent);
  EXPECT_FALSE(IsValidConnection(handle));
}

// The bytes the peer could write, with a send buffer of `peerBuffer`,
// before its socket took no more.
size_t WrittenUntilHeld(const PlainSocket& peer, int peerBuffer) {
  ::setsockopt(peer.fd(), SOL_SOCKET, SO_SNDBUF, &peerBuffer, sizeof peerBuffer);
  ::fcntl(peer.fd(), F_SETFL, ::fcntl(peer.fd(), F_GETFL) | O_NONBLOCK);
  const std::string line = std::string(99, 'x') + "\n";
  size_t written = 0;
  for (;;) {
    const ssize_t n = ::send(peer.fd(), line.data(), line.size(), MSG_NOSIGNAL);
    if (n <= 0 || written > (64u << 20)) return written;
    written += static_cast<size_t>(n);
  }
}

// What waits unread for a paused connection is what its receive buffer
// holds (and the peer's own send buffer), no more.
TEST_F(FlowControl, TheReceiveBufferBoundsWhatWaitsForAPausedConnection) {
  constexpr int kReceiveBuffer = 8 * 1024, kPeerBuffer = 4 * 1024;
  ASSERT_TRUE(SetReceiveBuffer(handle, kReceiveBuffer));
  ASSERT_TRUE(PauseReading(handle));
  const size_t held = WrittenUntilHeld(peer, kPeerBuffer);
  // The kernel doubles both sizes it is given and may take in one more
  // segment than they allow; a loopback segment is up to 64 KB.
  EXPECT_LE(held, 2u * (kReceiveBuffer + kPeerBuffer) + 64 * 1024);
  EXPECT_GT(held, 0u);
  EXPECT_FALSE(SetReceiveBuffer(handle, 0));
  EXPECT_FALSE(SetReceiveBuffer(0, kReceiveBuffer));
}

TEST_F(FlowControl, OnlyAnOpenStreamConnectionPauses) {
  const int port = FreePort();
  const uint32_t listener = OpenListener(port, &g_callbacks);
  ASSERT_NE(listener, 0u);
  EXPECT_FALSE(PauseReading(listener));
  EXPECT_FALSE(ResumeReading(listener));
  CloseListener(listener);
  EXPECT_FALSE(PauseReading(0));
  EXPECT_FALSE(PauseReading(listener));  // closed: handles are never reused
  EXPECT_TRUE(PauseReading(handle));
  EXPECT_TRUE(PauseReading(handle)) << "a second pause changes nothing";
  EXPECT_TRUE(ResumeReading(handle));
  ASSERT_TRUE(peer.SendAll("1\n"));
  ASSERT_TRUE(events.WaitCount(1));
  EXPECT_EQ(events.Lines(), std::vector<std::string>{"1"});
}

}  // namespace
