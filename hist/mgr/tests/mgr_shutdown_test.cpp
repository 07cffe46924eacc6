// The manager against the test history server: the records and the
// server's errors on the requesting thread, and the shutdown while a reply
// is held and requests wait behind it.
#include "mgr_fixture.h"

#include <zortest/log_record.h>
#include <zortest/other_thread.h>

namespace histtest {
namespace {

using testservers::HistScript;
using testservers::HistServer;
using testservers::HistServerOptions;

class AgainstServer : public ManagerTest {
 protected:
  // The base goes first because it makes the priv pointer that UseServer writes through.
  void SetUp() override {
    ManagerTest::SetUp();
    server.start();
    UseServer(server);
  }
  // The manager is let go before the server stops, so its worker does not outlive the server it
  // talks to.
  void TearDown() override {
    ManagerTest::TearDown();
    server.stop();
  }
  HistServer server;
};

// The server hands out its scripts in turn and the manager has a single worker, so the first
// script meets request 7 and the second request 8. This is what lets the test compare events by
// position.
TEST_F(AgainstServer, EachServerErrorReachesTheRequestingThreadInTheOrderAsked) {
  HistScript refused, notEntitled;
  refused.serverError = errServerSideInvalidUserOrPwd;
  notEntitled.serverError = errServerSideNotEntitled;
  server.setScripts({refused, notEntitled});
  LoopThread loop;
  CComPtr<IZorHistDayBar> days;
  CComPtr<IZorHistMinBar> minutes;
  ASSERT_EQ(mgr->CreateHistDayBar(&days), S_OK);
  ASSERT_EQ(mgr->CreateHistMinBar(&minutes), S_OK);
  // Both requests are made in one piece of work on one thread, which fixes their order in the
  // queue. The loop can dispatch their events only after this work returns.
  ASSERT_TRUE(loop.Run([&] {
    RequestDays(days, "MSFT", 7);
    minutes->SendRequest(CComBSTR("IBM"), 8, 0, 0, 0, 100, VARIANT_FALSE);
  }));
  const std::vector<HistEvent> got = events.WaitFor(2);
  ASSERT_EQ(got.size(), 2u);
  const struct {
    LONG requestId, code;
    IDispatch* hist;
  } expected[] = {{7, errServerSideInvalidUserOrPwd, DispatchOf(days)}, {8, errServerSideNotEntitled, DispatchOf(minutes)}};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(got[i].error);
    EXPECT_EQ(got[i].code, expected[i].code);
    EXPECT_EQ(got[i].requestId, expected[i].requestId);
    EXPECT_EQ(got[i].hist, expected[i].hist);
    EXPECT_EQ(got[i].thread, loop.id());
  }
}

// An event carries the id the object has when it is delivered, not the one passed to SendRequest.
// Request 8 gets a reply without an id, so its event arrives with 0 and is recognised by its
// object instead.
TEST_F(AgainstServer, TheRecordsArriveAsTheInitialEventWithTheIdTheReplyGave) {
  HistScript noId;
  noId.echoRequestId = false;
  server.setScripts({HistScript{}, noId});
  LoopThread loop;
  CComPtr<IZorHistDayBar> echoed, unnamed;
  ASSERT_EQ(mgr->CreateHistDayBar(&echoed), S_OK);
  ASSERT_EQ(mgr->CreateHistDayBar(&unnamed), S_OK);
  ASSERT_TRUE(loop.Run([&] {
    RequestDays(echoed, "MSFT", 7);
    RequestDays(unnamed, "IBM", 8);
  }));
  const std::vector<HistEvent> got = events.WaitFor(2);
  ASSERT_EQ(got.size(), 2u);
  const struct {
    LONG requestId;
    IDispatch* hist;
  } expected[] = {{7, DispatchOf(echoed)}, {0, DispatchOf(unnamed)}};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_FALSE(got[i].error);
    EXPECT_EQ(got[i].code, hetInitial);
    EXPECT_EQ(got[i].requestId, expected[i].requestId) << "a reply without an id leaves 0";
    EXPECT_EQ(got[i].hist, expected[i].hist);
    EXPECT_EQ(got[i].thread, loop.id());
  }
  LONG count = 0;
  ASSERT_EQ(echoed->get_Count(&count), S_OK);
  EXPECT_GT(count, 0);
}

TEST_F(AgainstServer, ReleasingTheManagerWithARequestUnderWayAndOthersQueuedDropsThemAll) {
  HistScript held;
  held.holdAt = {0};
  server.setScripts({held});
  LoopThread loop;
  CComPtr<IZorHistDayBar> first, second;
  CComPtr<IZorHistTick> third;
  ASSERT_EQ(mgr->CreateHistDayBar(&first), S_OK);
  ASSERT_EQ(mgr->CreateHistDayBar(&second), S_OK);
  ASSERT_EQ(mgr->CreateHistTick(&third), S_OK);
  EventRecorder direct;
  ASSERT_EQ(second->SetNotifyInterface(&direct), S_OK);
  ASSERT_TRUE(loop.Run([&] {
    RequestDays(first, "MSFT", 1);
    RequestDays(second, "IBM", 2);
    third->SendRequest(CComBSTR("MSFT"), 3, 0, 0, 0, 10, VARIANT_FALSE);
  }));
  // Without this wait the manager could be released before the worker had taken the first request,
  // and no exchange would be under way to interrupt.
  ASSERT_TRUE(server.waitForHeld(1)) << "the first reply is held; the others wait in the queue";

  // Done here because TearDown skips it once mgr is null. With priv dropped as well, the release
  // of mgr below is the last one.
  sink.DispEventUnadvise(mgr);
  priv.Release();
  // The last reference: the exchange under way ends, the worker is joined,
  // the queue let go, all before Release returns.
  ASSERT_TRUE(zortest::FinishesOnAnotherThread([&] { mgr.Release(); }));
  EXPECT_EQ(zortest::CountLogged("CZorHistMgr::FinalRelease"), 1u);
  for (IZorHistBase* object : {static_cast<IZorHistBase*>(first.p), static_cast<IZorHistBase*>(second.p),
                               static_cast<IZorHistBase*>(third.p)}) {
    // AddRef returns the new count: the test's one reference plus this one makes 2. A reference
    // left behind in the queue or in a posted message would make it 3.
    EXPECT_EQ(object->AddRef(), 2u) << "only the test holds it";
    object->Release();
  }
  // The thread pumps on: nothing comes.
  ASSERT_TRUE(loop.Run([] {}));
  EXPECT_TRUE(events.Events().empty());
  EXPECT_TRUE(direct.Events().empty());
  // The reply was held until now, so the shutdown above finished without it.
  server.release();

  // The manager's memory goes with the last of its objects.
  EXPECT_EQ(zortest::CountLogged("~CZorHistMgr"), 0u);
  // FinalRelease has already run, but each data object still holds the manager's memory. The
  // destructor is therefore logged only after the third release, not with the manager's own.
  first.Release();
  second.Release();
  third.Release();
  EXPECT_EQ(zortest::CountLogged("~CZorHistMgr"), 1u);
  // The second object gave up its notify interface when it went, so nothing still refers to the
  // recorder on this test's stack.
  EXPECT_EQ(direct.refs.load(), 0u);
}

}  // namespace
}  // namespace histtest
