// Delivery of the manager's results: on the thread that asked, through the
// notify interface or the connection point, and a result whose thread has
// gone let go with its window.
#include "mgr_fixture.h"

#include <zortest/log_record.h>

namespace histtest {
namespace {

using Delivery = ManagerTest;

TEST_F(Delivery, EachThreadHearsItsOwnRequestsOnItsOwnThread) {
  UseRefusingAddress();
  LoopThread a, b;
  CComPtr<IZorHistDayBar> fromA, fromB;
  ASSERT_EQ(mgr->CreateHistDayBar(&fromA), S_OK);
  ASSERT_EQ(mgr->CreateHistDayBar(&fromB), S_OK);
  // Both threads ask at once, twice each.
  ASSERT_TRUE(a.Run([&] { EXPECT_EQ(RequestDays(fromA, "MSFT", 11), S_OK); }));
  ASSERT_TRUE(b.Run([&] { EXPECT_EQ(RequestDays(fromB, "IBM", 21), S_OK); }));
  ASSERT_TRUE(a.Run([&] { EXPECT_EQ(RequestDays(fromA, "MSFT", 12), S_OK); }));
  ASSERT_TRUE(b.Run([&] { EXPECT_EQ(RequestDays(fromB, "IBM", 22), S_OK); }));

  const std::vector<HistEvent> got = events.WaitFor(4);
  ASSERT_EQ(got.size(), 4u);
  std::vector<LONG> onA, onB;
  for (const HistEvent& e : got) {
    EXPECT_TRUE(e.error);
    EXPECT_EQ(e.code, errClientSideConnect);
    EXPECT_FALSE(e.viaNotify);
    if (e.thread == a.id()) {
      onA.push_back(e.requestId);
      EXPECT_EQ(e.hist, DispatchOf(fromA));
    } else {
      EXPECT_EQ(e.thread, b.id()) << "delivered on neither requesting thread";
      onB.push_back(e.requestId);
      EXPECT_EQ(e.hist, DispatchOf(fromB));
    }
  }
  // Each event carries the object's request id as it stands at delivery.
  EXPECT_EQ(onA.size(), 2u);
  EXPECT_EQ(onB.size(), 2u);
  EXPECT_TRUE(std::is_sorted(onA.begin(), onA.end()));
  EXPECT_TRUE(std::is_sorted(onB.begin(), onB.end()));
}

TEST_F(Delivery, ANotifyInterfaceTakesAnObjectsEventsUntilItIsCleared) {
  UseRefusingAddress();
  LoopThread loop;
  CComPtr<IZorHistDayBar> notified, plain;
  ASSERT_EQ(mgr->CreateHistDayBar(&notified), S_OK);
  ASSERT_EQ(mgr->CreateHistDayBar(&plain), S_OK);
  EventRecorder direct;
  ASSERT_EQ(notified->SetNotifyInterface(&direct), S_OK);
  // One thread, one worker: the events come in the order of the requests.
  ASSERT_TRUE(loop.Run([&] {
    RequestDays(notified, "A", 1);
    RequestDays(plain, "B", 2);
  }));
  std::vector<HistEvent> heard = events.WaitFor(1);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].requestId, 2);
  std::vector<HistEvent> notes = direct.Events();
  ASSERT_EQ(notes.size(), 1u) << "delivered before the later request's";
  EXPECT_TRUE(notes[0].viaNotify && notes[0].error);
  EXPECT_EQ(notes[0].requestId, 1);
  EXPECT_EQ(notes[0].thread, loop.id());
  EXPECT_EQ(notes[0].hist, DispatchOf(notified));

  ASSERT_EQ(notified->SetNotifyInterface(nullptr), S_OK);
  EXPECT_EQ(direct.refs.load(), 0u) << "the cleared interface is let go";
  ASSERT_TRUE(loop.Run([&] { RequestDays(notified, "A", 3); }));
  heard = events.WaitFor(2);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1].requestId, 3);
  EXPECT_FALSE(heard[1].viaNotify);
  EXPECT_EQ(direct.Events().size(), 1u);
}

TEST_F(Delivery, AResultWhoseThreadEndedUnreadIsLetGoWithItsWindow) {
  UseRefusingAddress();
  LoopThread gone;
  CComPtr<IZorHistTick> ticks;
  ASSERT_EQ(mgr->CreateHistTick(&ticks), S_OK);
  // The result is posted, never read.
  gone.RunAndLeaveUnread([&] { ticks->SendRequest(CComBSTR("MSFT"), 5, 0, 0, 0, 10, VARIANT_FALSE); });
  ticks.Release();
  // The message's reference went with the window: the object is gone.
  EXPECT_TRUE(zortest::WaitForLogged("CZorHistBase::FinalRelease"));
  EXPECT_TRUE(events.Events().empty());

  // A new thread of the same manager gets a window of its own.
  LoopThread next;
  ASSERT_EQ(mgr->CreateHistTick(&ticks), S_OK);
  ASSERT_TRUE(next.Run([&] { ticks->SendRequest(CComBSTR("MSFT"), 6, 0, 0, 0, 10, VARIANT_FALSE); }));
  const std::vector<HistEvent> got = events.WaitFor(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].thread, next.id());
  EXPECT_EQ(got[0].requestId, 6);
}

}  // namespace
}  // namespace histtest
