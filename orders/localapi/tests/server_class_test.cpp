// The local listener base over loopback TCP: a connection belongs to the
// server that accepted it, so once that server has gone its connection's
// data and end reach no later server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <zortest/plain_peer.h>
#include <zortest/signal.h>
#include "ServerClass.h"
#include "ZORMessage.h"
#include "testservers/recorder.h"
#include "zoripc/zoripc.h"

namespace {

using testservers::kDefaultWait;
using testservers::Recorder;

// What one server's callbacks saw; the test keeps it, so it outlives the
// server.
struct Seen {
  Recorder<uint32_t> accepted, ended;
  Recorder<std::string> received;  // each message's field 1
};

// A server as the base wants it: listening last in its constructor,
// stopping first in its destructor.
class RecordingServer final : public ServerClass {
 public:
  RecordingServer(int port, Seen& seen) : ServerClass(port), m_seen(seen) { StartListening(); }
  ~RecordingServer() override { StopServing(); }
  void ReceiveConnection(uint32_t connection, const char*, int) override { m_seen.accepted.add(connection); }
  void ReceiveMessage(uint32_t, ZORMessage& message) override {
    std::string text;
    message.GetMessageField(1, text);
    m_seen.received.add(text);
  }
  void ReceiveDisconnect(uint32_t connection) override { m_seen.ended.add(connection); }

 private:
  Seen& m_seen;
};

template <class T>
bool Any(const T&) {
  return true;
}

TEST(ServerClassTest, AGoneServersConnectionReachesNoLaterServer) {
  Seen first, second;
  const int earlierPort = FreePort();
  auto earlier = std::make_unique<RecordingServer>(earlierPort, first);
  PlainSocket kept = PlainConnect(earlierPort);
  const auto keptHandle = first.accepted.waitFor(Any<uint32_t>, 1, kDefaultWait);
  ASSERT_TRUE(keptHandle);
  ASSERT_TRUE(kept.SendAll("T|1=before\n"));
  ASSERT_TRUE(first.received.waitFor(Any<std::string>, 1, kDefaultWait));
  earlier.reset();
  ASSERT_TRUE(IsValidConnection(*keptHandle)) << "a stopped server's connection stays open";

  // The later server is live and serves its own connection meanwhile.
  const int laterPort = FreePort();
  auto later = std::make_unique<RecordingServer>(laterPort, second);
  PlainSocket own = PlainConnect(laterPort);
  ASSERT_TRUE(second.accepted.waitFor(Any<uint32_t>, 1, kDefaultWait));

  ASSERT_TRUE(kept.SendAll("T|1=after\n"));
  kept = PlainSocket();
  // The transport drops a connection's handle only after its last data
  // callback has returned, and just before its disconnect callback.
  ASSERT_TRUE(zortest::WaitUntil([&] { return !IsValidConnection(*keptHandle); }));
  ASSERT_TRUE(own.SendAll("T|1=own\n"));
  ASSERT_TRUE(second.received.waitFor(Any<std::string>, 1, kDefaultWait));
  own = PlainSocket();
  ASSERT_TRUE(second.ended.waitFor(Any<uint32_t>, 1, kDefaultWait));
  later.reset();
  // Every callback through the servers' record has returned.
  ASSERT_TRUE(zortest::WaitUntil([] { return !ServerClass::TransportInUse(); }));

  EXPECT_EQ(first.received.all(), std::vector<std::string>{"before"});
  EXPECT_TRUE(first.ended.all().empty());
  EXPECT_EQ(second.received.all(), std::vector<std::string>{"own"});
  EXPECT_EQ(second.accepted.all().size(), 1u);
  EXPECT_EQ(second.ended.all(), second.accepted.all()) << "only its own connection's end";
}

}  // namespace
