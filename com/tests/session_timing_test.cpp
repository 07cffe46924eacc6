// When the session's timers fire, against the test permission server over
// loopback: the heartbeat, the reconnection delays after a missed heartbeat
// and after a dropped connection, the retry, the login wait and the spacing
// of connection attempts. Time moves only when the test moves it: each step
// first waits until the session has armed its timer for the exact instant
// expected, then moves the clock there, so what the server sees happens at a
// known clock time.
#include <memory>
#include <thread>
#include <vector>

#include "login_fixture.h"
#include "win/clock.h"
#include "win/timer_clock.h"
#include <zortest/following_wall.h>

namespace {
using namespace testservers;
using zortest::FollowingWall;
using zortest::KeptWall;
using zortest::LoginHost;

constexpr std::chrono::seconds kBound{10};
constexpr uint64_t kFarMs = 24 * 3600 * 1000;

class SessionTiming : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTimerClock(clock);
    ZorSetClock(&wall);
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    ASSERT_TRUE(host.Start());
  }
  void TearDown() override {
    // After a failure the session may still wait on a time that will never
    // come: let it pass at once, so the session can end.
    if (HasFailure()) SetTimerClock(std::make_shared<ScaledTimerClock>(1e6));
    host.Stop();
    CoUninitialize();
    ZorSetClock(nullptr);
  }
  uint64_t Now() { return clock->NowMs(); }
  // True once a timer of the session is armed for exactly `at`.
  bool ArmedAt(uint64_t at) {
    return clock->WaitForArmed([at](uint64_t due) { return due == at; }, kBound) == at;
  }
  void MoveTo(uint64_t at) {
    ASSERT_GE(at, Now());
    clock->Advance(at - Now());
  }
  // The clock time at which the server has the n-th message of the type;
  // 0 when it never came.
  uint64_t SeenAt(char type, size_t n) { return host.server.waitForMessage(type, n) ? Now() : 0; }

  std::shared_ptr<ManualTimerClock> clock = std::make_shared<ManualTimerClock>();
  FollowingWall& wall = KeptWall(clock);
  LoginHost host;  // installs a clock of its own: SetUp replaces it
};

TEST_F(SessionTiming, HeartbeatsGoEverySixtySecondsFromTheLogin) {
  // The test answers each heartbeat itself, so it knows when the answer is in.
  ConnectionScript quiet;
  quiet.answerHeartbeats = false;
  host.server.setScripts({quiet});
  ASSERT_TRUE(host.Login());
  const size_t alerts = host.sink->Count(DISPID_ComMgr_OnAlertAdded);
  uint64_t previous = SeenAt('L', 1);
  for (size_t beat = 1; beat <= 3; ++beat) {
    SCOPED_TRACE(beat);
    ASSERT_TRUE(ArmedAt(previous + 60000));
    MoveTo(previous + 60000);
    const uint64_t seen = SeenAt('9', beat);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen - previous, 60000u) << "the gap the server sees";
    previous = seen;
    ASSERT_TRUE(host.server.sendMessage(permmsg::news("answer")));  // any message answers
    ASSERT_TRUE(host.sink->WaitForCount(DISPID_ComMgr_OnAlertAdded, alerts + beat));
  }
}

TEST_F(SessionTiming, AMissedHeartbeatLogsInAgainHalfASecondLater) {
  ConnectionScript deaf, good;
  deaf.answerHeartbeats = false;
  host.server.setScripts({deaf, good});
  ASSERT_TRUE(host.Login());
  const uint64_t login = Now();
  ASSERT_TRUE(ArmedAt(login + 60000));
  MoveTo(login + 60000);
  ASSERT_TRUE(SeenAt('9', 1));
  // The next heartbeat finds the first unanswered: the session ends and a
  // reconnection is armed.
  const uint64_t missed = login + 120000;
  ASSERT_TRUE(ArmedAt(missed));
  MoveTo(missed);
  ASSERT_TRUE(host.server.waitForClosed(1));
  ASSERT_TRUE(ArmedAt(missed + 500));
  MoveTo(missed + 500);
  EXPECT_EQ(SeenAt('L', 2) - missed, 500u);
  EXPECT_EQ(host.server.count('9'), 1u) << "the missed one sends nothing";
  ASSERT_TRUE(host.sink->WaitForCount(DISPID_ComMgr_OnLogonSucceed, 2));
  // The new session's heartbeat counts from its own login.
  ASSERT_TRUE(ArmedAt(missed + 500 + 60000));
  MoveTo(missed + 500 + 60000);
  EXPECT_EQ(SeenAt('9', 2) - missed, 60500u);
}

// After a drop the session waits 25 to 44 whole seconds; a login that goes
// unanswered is given up after 30 seconds, and the next attempt comes 20
// seconds after that.
TEST_F(SessionTiming, ADroppedConnectionWaitsThenRetriesEveryTwentySecondsAfterTheLoginWait) {
  ConnectionScript first, unanswered, good;
  unanswered.login = LoginReply::Silent;
  host.server.setScripts({first, unanswered, good});
  ASSERT_TRUE(host.Login());
  const uint64_t dropped = Now();
  ASSERT_TRUE(ArmedAt(dropped + 60000)) << "the heartbeat runs";
  host.server.drop();
  const std::optional<uint64_t> reconnect = clock->WaitForArmed(
      [&](uint64_t due) { return due >= dropped + 25000 && due <= dropped + 44000; }, kBound);
  ASSERT_TRUE(reconnect) << "no reconnection armed 25 to 44 seconds after the drop";
  EXPECT_EQ((*reconnect - dropped) % 1000, 0u) << "whole seconds";
  MoveTo(*reconnect);
  const uint64_t retried = SeenAt('L', 2);
  EXPECT_EQ(retried, *reconnect);

  ASSERT_TRUE(ArmedAt(retried + 30000)) << "the login wait";
  MoveTo(retried + 30000);
  ASSERT_TRUE(host.server.waitForClosed(2)) << "the unanswered session is ended";
  ASSERT_TRUE(ArmedAt(retried + 30000 + 20000));
  MoveTo(retried + 30000 + 20000);
  EXPECT_EQ(SeenAt('L', 3) - retried, 50000u);
  ASSERT_TRUE(host.sink->WaitForCount(DISPID_ComMgr_OnLogonSucceed, 2));
  EXPECT_EQ(host.server.count('9'), 0u) << "no heartbeat fell due in the meantime";
}

// A connection attempt comes 5 seconds after the one before, also when
// another session of the machine claims a later one.
TEST_F(SessionTiming, ConnectionAttemptsAreFiveSecondsApart) {
  host.Silent();
  CZorRegistry reg;
  ASSERT_TRUE(reg.Open());
  ASSERT_TRUE(reg.SetDWORD("LastPermConnect", static_cast<DWORD>(wall.NowSeconds() + 3600)));
  const uint64_t start = Now();
  bool loggedIn = false;
  std::thread login([&] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    loggedIn = host.Login();
    CoUninitialize();
  });
  const bool armed = ArmedAt(start + 5000);
  MoveTo(start + (armed ? 5000 : kFarMs));  // far on lets a wrong wait end too
  login.join();
  ASSERT_TRUE(armed) << "a time in the future waits 5 seconds, not longer";
  ASSERT_TRUE(loggedIn);
  const uint64_t first = SeenAt('L', 1);
  EXPECT_EQ(first - start, 5000u);

  // Two seconds on, the host asks for a new session: it waits the other three.
  ASSERT_TRUE(reg.SetDWORD("LastPermConnect", 0));
  ASSERT_TRUE(ArmedAt(first + 60000));
  MoveTo(first + 2000);
  std::thread reconnect([&] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    host.mgr->ReconnectPerms();
    CoUninitialize();
  });
  const bool spaced = ArmedAt(first + 5000);
  MoveTo(first + (spaced ? 5000 : kFarMs));
  reconnect.join();
  ASSERT_TRUE(spaced);
  EXPECT_EQ(SeenAt('L', 2) - first, 5000u);
}

}  // namespace
