// Whole exchanges against the test history server over loopback: what goes
// on the wire, what comes back however it is cut, and every failure, with
// the receive time-out on a clock the test moves.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "HistExchange.h"
#include "HistPayload.h"
#include "HistRequest.h"
#include "testservers/hist_server.h"
#include "win/timer_clock.h"
#include "zddll.h"

namespace {

using namespace std::chrono_literals;
using testservers::HistScript;

constexpr auto kBound = 10s;
constexpr int32_t kStop = 1199300400;  // 2008-01-02 19:00 UTC, on a minute

class HistExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTimerClock(clock);
    testservers::HistServerOptions o;
    o.data.nowSeconds = kStop;
    server = std::make_unique<testservers::HistServer>(o);
    server->start();
  }
  void TearDown() override {
    server.reset();
    SetTimerClock(nullptr);
  }

  static std::string Request(const std::string& symbol = "IBM", int32_t kind = hkMinute,
                             const std::string& password = "demo", int32_t maxRecords = 5000) {
    HistRequestParams p;
    p.symbol = symbol;
    p.requestId = 7;
    p.kind = kind;
    p.stop = kStop;
    p.maxRecords = maxRecords;
    char digest[65];
    zor_hashString(password.c_str(), digest);
    return MakeFixSendString(p, "demo", digest, "zorhist_protocol_exchange_test").value();
  }

  std::future<HistExchangeResult> Start(std::string request, const HistCancel* cancel = nullptr,
                                        std::string host = "127.0.0.1") {
    const int32_t port = server->port();
    return std::async(std::launch::async, [=] { return RunHistExchange(host, port, request, cancel); });
  }

  static HistExchangeResult Finish(std::future<HistExchangeResult>& f) {
    EXPECT_EQ(f.wait_for(kBound), std::future_status::ready);
    return f.get();
  }

  // Waits until the exchange waits for bytes with its time-out due at `due`.
  void WaitForReceive(uint64_t due) {
    ASSERT_EQ(clock->WaitForArmed([&](uint64_t d) { return d == due; }, kBound), due);
  }

  std::shared_ptr<ManualTimerClock> clock = std::make_shared<ManualTimerClock>();
  std::unique_ptr<testservers::HistServer> server;
};

TEST_F(HistExchangeTest, TheServerFindsTheRequestSoundAndItsAnswerIsReadWhole) {
  const std::string request = Request();
  auto f = Start(request);
  HistExchangeResult r = Finish(f);
  ASSERT_EQ(r.error, errNoError) << r.lastError;
  auto got = server->waitForRequest();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->raw, request);
  EXPECT_TRUE(got->problems.empty()) << got->problems.front();
  EXPECT_TRUE(got->loginAccepted);
  EXPECT_EQ(got->program, "zorhist_protocol_exchange_test");
  EXPECT_EQ(r.header.requestId, 7);
  EXPECT_EQ(r.header.symbol, "IBM");
  // Far more than the first read holds.
  EXPECT_GT(r.payload.size(), kHistMaxHeader * 10);
  std::vector<Kq_MINBAR> bars;
  ASSERT_EQ(HistOutcome(r, [&](std::span<const uint8_t> p) { return DecodeHistPayload(p.data(), p.size(), bars); }), errNoError);
  ASSERT_EQ(bars.size(), 5000u);
  EXPECT_EQ(+bars.back().time, kStop);
  EXPECT_EQ(+bars.front().time, kStop - 60 * 4999);
  // The newest bar closes where the quote feed's walk begins.
  EXPECT_EQ(+bars.back().close, 120.0);
}

TEST_F(HistExchangeTest, ServerOutcomes) {
  struct Case {
    const char* what;
    HistScript script;
    std::string password;
    int32_t want;
    int32_t wantRequestId;
  };
  HistScript error13, noPayload, noRequestId, lines;
  error13.serverError = 13;
  noPayload.payload = std::vector<uint8_t>();
  noRequestId.echoRequestId = false;
  lines.lines = "20080102|2|2|2|2|1|1|1|1|1|1|1\n";
  const Case cases[] = {
      {"wrong password", {}, "wrong", errServerSideInvalidUserOrPwd, 7},
      {"scripted server error", error13, "demo", errServerSideDataLoad, 7},
      {"no payload and no error", noPayload, "demo", errServerSideNoRequestData, 7},
      {"no request id", noRequestId, "demo", errNoError, 0},
      {"scripted lines", lines, "demo", errNoError, 7},
  };
  for (const Case& c : cases) {
    server->setScripts({c.script});
    auto f = Start(Request("IBM", hkDay, c.password, 3));
    HistExchangeResult r = Finish(f);
    std::vector<Kq_DAYBAR> bars;
    EXPECT_EQ(HistOutcome(r, [&](std::span<const uint8_t> p) { return DecodeHistPayload(p.data(), p.size(), bars); }), c.want)
        << c.what;
    EXPECT_EQ(r.header.requestId, c.wantRequestId) << c.what;
    EXPECT_EQ(r.lastError, 0) << c.what;
    if (c.want != errNoError) {
      EXPECT_TRUE(bars.empty()) << c.what;
    }
  }
}

TEST_F(HistExchangeTest, AMalformedHeaderIsAReceiveFailure) {
  for (const char* raw : {"HTTP/1.0 400 Bad Request\r\n\r\n", "8=FIX.4.2;9=1;35=H;49=H;50=d;55=IBM;562=1;10=0;",
                          "8=FIX.4.2;9=1;35=H;49=H;50=d;55=IBM;562=1;571=0;95=99999999999;10=0;"}) {
    HistScript s;
    s.raw = raw;
    server->setScripts({s});
    auto f = Start(Request());
    HistExchangeResult r = Finish(f);
    EXPECT_EQ(r.error, errClientSideRecv) << raw;
    EXPECT_EQ(r.lastError, 0) << raw;
  }
}

TEST_F(HistExchangeTest, ARefusedConnectionIsAConnectFailure) {
  const uint16_t port = server->port();
  server->stop();
  HistExchangeResult r = RunHistExchange("127.0.0.1", port, Request());
  EXPECT_EQ(r.error, errClientSideConnect);
  EXPECT_EQ(r.lastError, 10061);
  r = RunHistExchange("127.0.0.1", 0, Request());
  EXPECT_EQ(r.error, errClientSideConnect);
}

TEST_F(HistExchangeTest, AHostNameResolves) {
  auto f = Start(Request(), nullptr, "localhost");
  EXPECT_EQ(Finish(f).error, errNoError);
}

TEST_F(HistExchangeTest, ASilentServerTimesOutOnTheClock) {
  HistScript silent;
  silent.silent = true;
  server->setScripts({silent});
  const uint64_t due = clock->NowMs() + kHistReceiveTimeoutMs;
  auto f = Start(Request());
  WaitForReceive(due);
  ASSERT_TRUE(server->waitForRequest());
  clock->Advance(kHistReceiveTimeoutMs - 1);
  EXPECT_EQ(f.wait_for(0ms), std::future_status::timeout);
  clock->Advance(1);
  HistExchangeResult r = Finish(f);
  EXPECT_EQ(r.error, errClientSideRecv);
  EXPECT_EQ(r.lastError, 10060);
}

TEST_F(HistExchangeTest, AHeaderSplitAcrossSegmentsIsReadWhole) {
  HistScript split;
  split.holdAt = {0, 20};
  server->setScripts({split});
  const uint64_t start = clock->NowMs();
  auto f = Start(Request("IBM", hkMinute, "demo", 10));
  ASSERT_TRUE(server->waitForHeld(1));
  WaitForReceive(start + kHistReceiveTimeoutMs);
  // Each receive waits afresh: the second is due a millisecond later.
  clock->Advance(1);
  server->release();
  ASSERT_TRUE(server->waitForHeld(2));
  WaitForReceive(start + 1 + kHistReceiveTimeoutMs);
  server->release();
  HistExchangeResult r = Finish(f);
  ASSERT_EQ(r.error, errNoError);
  std::vector<Kq_MINBAR> bars;
  EXPECT_EQ(HistOutcome(r, [&](std::span<const uint8_t> p) { return DecodeHistPayload(p.data(), p.size(), bars); }), errNoError);
  EXPECT_EQ(bars.size(), 10u);
}

TEST_F(HistExchangeTest, ATrickledReplyIsReadWhole) {
  HistScript trickle;
  trickle.trickle = true;
  server->setScripts({trickle});
  auto f = Start(Request("EUR/USD", hkTick, "demo", 50));
  HistExchangeResult r = Finish(f);
  ASSERT_EQ(r.error, errNoError);
  std::vector<Kq_TICK> ticks;
  EXPECT_EQ(HistOutcome(r, [&](std::span<const uint8_t> p) { return DecodeHistPayload(p.data(), p.size(), ticks); }), errNoError);
  ASSERT_EQ(ticks.size(), 50u);
  EXPECT_EQ(+ticks.back().exchange, 248);
}

TEST_F(HistExchangeTest, AConnectionClosedMidPayloadIsAReceiveFailure) {
  HistScript cut;
  cut.closeAfter = 200;
  server->setScripts({cut});
  auto f = Start(Request());
  HistExchangeResult r = Finish(f);
  EXPECT_EQ(r.error, errClientSideRecv);
  EXPECT_TRUE(r.payload.empty());
}

TEST_F(HistExchangeTest, ACancelEndsAWaitingExchange) {
  HistScript held;
  held.holdAt = {0};
  server->setScripts({held});
  HistCancel cancel;
  auto f = Start(Request(), &cancel);
  ASSERT_TRUE(server->waitForHeld(1));
  cancel.Cancel();
  HistExchangeResult r = Finish(f);
  EXPECT_TRUE(r.cancelled);
  EXPECT_NE(r.error, errNoError);
}

}  // namespace
