// A flood from the order server: the queue thread keeps its pace (201
// messages, then a pause on the manual clock), so the server connection's
// reading pauses whenever the queue is full; every report is still handled,
// in order, the queue never holds more than its bound, and a connection the
// server drops mid-flood is noticed within a bound of the clock.
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "CDataClient.h"
#include "CMessageQueue.h"
#include "CZorOrdersApp.h"
#include "dispatch_session_fixture.h"
#include "zoripc/zoripc.h"
#include <zortest/signal.h>

namespace dispatchtest {
namespace {

constexpr size_t kBatch = 201;
constexpr const char* kFloodAccount = "B:R:C:1";
constexpr uint64_t kPauseMs = 30;

class FloodSession : public DispatchSession {
 protected:
  FloodSession() : DispatchSession(WithDropsNoted(this)) {}
  // The session's options; the clock's reading when the server drops a
  // connection is kept.
  static OrderServerOptions WithDropsNoted(FloodSession* self) {
    OrderServerOptions options = Options();
    options.events = [self](const std::string& line) {
      if (line.rfind("Dropping ", 0) == 0) self->droppedAt = self->clock->NowMs();
    };
    return options;
  }
  // Logged on, with the batch that handled the logon let go.
  void LogOn() {
    state.AddAccount("B;R;C;1");  // kFloodAccount
    ASSERT_EQ(client->Connect(), S_OK);
    ASSERT_TRUE(journal.WaitFor("event OnConnect")) << server.summary();
    journal.Take();
    EndPause();
  }
  // Waits, with the queue thread in its pause, until the reader has filled
  // the queue and paused the connection: the flood is held back from then.
  void WaitUntilHeld() {
    ASSERT_TRUE(WaitForPause());
    ASSERT_TRUE(zortest::WaitUntil([] { return theApp.ServerQueuePauses() > 0; }))
        << "the queue never filled: " << theApp.ServerQueuePeak();
  }
  // One batch: lets the pause go and waits for the one after the next batch.
  void Step() {
    clock->Advance(kPauseMs);
    ASSERT_TRUE(WaitForPause());
  }
  // The flood reports handled since the last call, checked to follow on from
  // the last one seen; true once the journal holds `line`.
  bool Collect(const std::string& line = {}) {
    bool found = false;
    for (std::string& l : journal.Take()) {
      if (l == line) found = true;
      if (l.rfind("orders.Acknowledge 1010=FLOOD", 0) != 0) continue;
      const std::string expected = "orders.Acknowledge 1010=FLOOD" + std::to_string(handled + 1);
      EXPECT_EQ(l, expected) << "out of order or missing";
      if (l != expected) return true;  // the rest would only repeat the fault
      ++handled;
    }
    return found;
  }

  void DropMidFlood(bool abortive);

  int64_t handled = 0;  // flood reports handled, each the next in order
  std::atomic<uint64_t> droppedAt{0};
};

TEST_F(FloodSession, EveryReportIsHandledInOrderWhileTheQueueStaysWithinItsBound) {
  constexpr int64_t kReports = 100000;  // fifty times the bound
  ASSERT_NO_FATAL_FAILURE(LogOn());
  ASSERT_TRUE(server.flood(OrderFlood{.count = kReports}));
  ASSERT_NO_FATAL_FAILURE(WaitUntilHeld());
  EXPECT_LT(server.floodSent(), kReports) << "the server was not held back";
  // Full batches unless the server falls behind now and then.
  const int64_t most = 20 * kReports / static_cast<int64_t>(kBatch);
  // Once the queue thread has taken the queue below its low mark, reading has
  // resumed; the queue thread stands in its pause, so the reader fills the
  // queue to its bound again however slowly the server sends.
  constexpr int64_t kResumed = static_cast<int64_t>(CMessageQueue::kHoldAt - CMessageQueue::kResumeAt + 3 * kBatch);
  for (int64_t b = 0; b < most && handled < kReports; ++b) {
    ASSERT_NO_FATAL_FAILURE(Step());
    Collect();
    if (handled >= kResumed && theApp.ServerQueuePauses() == 1) {
      ASSERT_TRUE(zortest::WaitUntil([] { return theApp.ServerQueuePauses() > 1; }, 30000))
          << "the queue did not fill again after reading resumed: " << theApp.ServerQueuePeak();
    }
  }
  EXPECT_EQ(handled, kReports);
  EXPECT_EQ(server.waitForFloodEnd(), kReports);
  EXPECT_LE(theApp.ServerQueuePeak(), CMessageQueue::kHoldAt);
  EXPECT_GT(theApp.ServerQueuePauses(), 1u) << "reading was paused and resumed as the queue filled again";
  EXPECT_TRUE(server.problems().empty()) << server.problems().front();
}

// The most flood reports that can stand before a loss: the queue's bound,
// one read of the transport, what the client's socket holds and what the
// server has sent that the client has not received (each socket keeps up to
// twice the buffer it is given).
size_t MostBeforeTheLoss(int32_t serverSendBuffer) {
  const size_t smallest =
      encodeFix(ordermsg::floodReport(1, kFloodAccount), FixHeader{kOrderTestTarget, kOrderTestUser, 1, {}}).size();
  const size_t bytes = ZORIPC_READ_SIZE + 2 * static_cast<size_t>(CDataClient::kReceiveBufferBytes) +
                       2 * static_cast<size_t>(serverSendBuffer);
  return CMessageQueue::kHoldAt + bytes / smallest;
}

// When the server drops the connection mid-flood, the loss is handled right
// after the reports before it, so the client notices it within the batches
// those take. An orderly end comes after everything the server sent; a
// reset may lose what the server had not sent yet, never one in the middle.
void FloodSession::DropMidFlood(bool abortive) {
  constexpr int64_t kDropAfter = 30000;
  constexpr int32_t kServerSendBuffer = 64 * 1024;
  ASSERT_NO_FATAL_FAILURE(LogOn());
  ASSERT_TRUE(server.flood(OrderFlood{
      .count = 100000, .dropAfter = kDropAfter, .abortive = abortive, .sendBuffer = kServerSendBuffer}));
  ASSERT_NO_FATAL_FAILURE(WaitUntilHeld());
  // Batch after batch until the client tells of the loss; the clock counts
  // from the server's drop.
  bool closed = false;
  for (int b = 0; b < 20000 && !closed; ++b) {
    ASSERT_NO_FATAL_FAILURE(Step());
    closed = Collect("event OnClose");
  }
  ASSERT_TRUE(closed) << "the drop was never noticed";
  ASSERT_NE(droppedAt.load(), 0u);
  // The batches the reports still to come can fill, the one with the loss
  // and the one under way at the drop.
  const uint64_t bound = (MostBeforeTheLoss(kServerSendBuffer) / kBatch + 3) * kPauseMs;
  EXPECT_LE(clock->NowMs() - droppedAt.load(), bound) << handled << " reports handled";
  if (abortive)
    EXPECT_LE(handled, kDropAfter);
  else
    EXPECT_EQ(handled, kDropAfter);
  EXPECT_LE(theApp.ServerQueuePeak(), CMessageQueue::kHoldAt);
}

TEST_F(FloodSession, AnOrderlyEndMidFloodIsNoticedRightAfterTheReportsBeforeIt) { DropMidFlood(false); }
TEST_F(FloodSession, AResetMidFloodIsNoticedRightAfterTheReportsBeforeIt) { DropMidFlood(true); }

// A server that stops sending without closing, and answers no test request:
// once the queue thread has caught up, reading goes on and finds nothing, so
// the liveness test drops the connection: a test request after 30 s of
// silence, the drop at the heartbeat after it.
TEST_F(FloodSession, AServerFallingSilentAfterAFloodIsDroppedByTheLivenessTest) {
  constexpr int64_t kReports = 20000;
  OrderScript silent;
  silent.answerTestRequests = false;
  server.setScripts({silent});
  ASSERT_NO_FATAL_FAILURE(LogOn());
  ASSERT_TRUE(server.flood(OrderFlood{.count = kReports}));
  ASSERT_NO_FATAL_FAILURE(WaitUntilHeld());
  for (int64_t b = 0; b < 20 * kReports / static_cast<int64_t>(kBatch) && handled < kReports; ++b) {
    ASSERT_NO_FATAL_FAILURE(Step());
    Collect();
  }
  ASSERT_EQ(handled, kReports);
  const uint64_t lastReport = clock->NowMs();
  // A beat sends a test request once nothing has come for 30 s, and nothing
  // before: how many beats pass first depends on the clock's reading when the
  // flood ended (a busy server means more, shorter batches). A beat 30 s
  // after the last report surely finds the line silent; one before it is
  // handled (its batch ends in a pause) and the next one is taken. The beat
  // after the test request finds nothing come since: the drop.
  const auto nextBeat = [&] {
    const uint64_t now = clock->NowMs();
    std::optional<uint64_t> beat =
        clock->WaitForArmed([now](uint64_t at) { return at > now + kPauseMs; }, std::chrono::seconds(10));
    ASSERT_TRUE(beat);
    clock->Advance(*beat - now);
  };
  for (int beats = 0; server.count("1") == 0; ++beats) {
    ASSERT_LT(beats, 4) << "no test request after the flood: " << server.summary();
    ASSERT_NO_FATAL_FAILURE(nextBeat());
    if (clock->NowMs() - lastReport >= CDataClient::kSilenceMs) {
      ASSERT_TRUE(server.waitForMessage("1")) << server.summary();
    } else {
      ASSERT_TRUE(WaitForPause());
    }
  }
  const uint64_t requested = clock->NowMs();
  ASSERT_NO_FATAL_FAILURE(nextBeat());
  ASSERT_TRUE(journal.WaitFor("event OnClose")) << server.summary();
  EXPECT_EQ(server.count("1"), 1u);
  // The test request comes within a minute and a half of the last report
  // (the first heartbeat a minute after the logon, then every 30 s), the
  // drop one beat later.
  EXPECT_LE(requested - lastReport, CZorOrdersApp::kHeartbeatFirstMs + CZorOrdersApp::kHeartbeatPeriodMs);
  EXPECT_LE(clock->NowMs() - requested, CZorOrdersApp::kHeartbeatPeriodMs);
  // The batch that told of the loss has let go of the client: the test's
  // reference is the last.
  ASSERT_TRUE(WaitForPause());
}

}  // namespace
}  // namespace dispatchtest
