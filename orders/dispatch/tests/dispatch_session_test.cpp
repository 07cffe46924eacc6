// The dispatcher in a whole session: the order client with its queue thread,
// logged on to the order test server over loopback, its server messages
// reaching the recording trading state through the queue. The timers run on
// a manual clock; the queue thread's pause after each batch is let go by
// the test.
#include "dispatch_session_fixture.h"

namespace dispatchtest {
namespace {

TEST_F(DispatchSession, TheLogonAcknowledgementConnectsAndTheServersMessagesReachTheirHandlers) {
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(journal.WaitFor("event OnConnect")) << server.summary();
  EndPause();
  server.send(FixMessage("8").add(150, "0").add(37, "ORD1").add(38, int64_t{100}).add(54, "1").add(1, "1:2:3:4"));
  ASSERT_TRUE(journal.WaitFor("orders.Acknowledge 1010=ORD1"));
  EXPECT_TRUE(journal.WaitFor("history.AddEvent Live 1010=ORD1"));
  VARIANT_BOOL connected = VARIANT_FALSE;
  EXPECT_EQ(client->IsConnected(&connected), S_OK);
  EXPECT_EQ(connected, VARIANT_TRUE);
  CComPtr<IZorRoutes> routes;
  ASSERT_EQ(client->get_Routes(&routes), S_OK);
  LONG count = 0;
  routes->get_Count(&count);
  EXPECT_EQ(count, 2) << "the acknowledgement adds the user's routes (ISLD, INET)";
  // The test's reference is the last: the client's final release does not
  // come on the queue thread.
  ASSERT_TRUE(WaitForPause());
}

// A host that connects again from OnClose after a drop has its new session
// and no delayed reconnect left to start another one 25 to 44 s later.
TEST_F(DispatchSession, AHostReconnectingFromOnCloseHasOneSession) {
  events.onClose = [&] { client->Connect(); };
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(journal.WaitFor("event OnConnect")) << server.summary();
  EndPause();
  server.drop(1);
  // The second logon comes from the handler's Connect, after the drop's
  // notice was handled.
  ASSERT_TRUE(server.waitForMessage("A", 2)) << server.summary();
  const uint64_t now = clock->NowMs();
  EXPECT_FALSE(clock->WaitForArmed([now](uint64_t at) { return at >= now + 25000 && at <= now + 44000; },
                                   std::chrono::milliseconds(0)));
  EndPause();
  EXPECT_TRUE(journal.WaitFor("event OnConnect", 2)) << server.summary();
  EXPECT_EQ(server.count("A"), 2u) << server.summary();
  ASSERT_TRUE(WaitForPause());
}

}  // namespace
}  // namespace dispatchtest
