// A data object's request made and answered through its protocol seam: what
// the server receives from the object's record, and what the reply leaves
// in the object, against the test history server.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <vector>

#include "CZorHistBase.h"
#include "HistPayload.h"
#include "HistProtocol.h"
#include "testservers/hist_server.h"
#include "win/sync.h"

namespace {

using namespace std::chrono_literals;

constexpr int32_t kStop = 1199300400;

// A minute-bar object reduced to what the protocol touches.
class StubHist : public CZorHistBase {
 public:
  StubHist(const char* symbol, LONG requestId) {
    KqREMOTE remote;
    remote.marker = kRemoteValidMarker;
    remote.kind = hkMinute;
    remote.stop = kStop;
    remote.maxRecords = 30;
    std::snprintf(remote.symbol, sizeof remote.symbol, "%s", symbol);
    SetRemote(remote);
    SetSymbol(symbol);
    SetRequestId(requestId);
  }
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  IDispatch* GetDispatch() override { return nullptr; }
  LONG ParseBuffer(KqREMOTE*, const uint8_t* payload, size_t length, bool compressed) override {
    EXPECT_TRUE(compressed);
    return DecodeHistPayload(payload, length, bars);
  }
  LONG LastError() {
    LONG code = -1;
    BaseGetLastErrorCode(&code);
    return code;
  }

 protected:
  LONG RecordCount() const override { return static_cast<LONG>(bars.size()); }
  void FreeRecords() override { bars.clear(); }
  int32_t AddTick(const Kq_TICK&) override { return -1; }

 public:
  std::vector<Kq_MINBAR> bars;
};

class HistRequestObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testservers::HistServerOptions o;
    o.data.nowSeconds = kStop;
    server = std::make_unique<testservers::HistServer>(o);
    server->start();
  }
  HistServer Server(const char* password = "demo") const {
    HistServer s;
    s.address = "127.0.0.1";
    s.port = server->port();
    s.userName = "demo";
    s.password = password;
    return s;
  }
  std::unique_ptr<testservers::HistServer> server;
};

TEST_F(HistRequestObjectTest, TheObjectsRecordGoesOutAndTheReplyFillsTheObject) {
  StubHist object("IBM", 41);
  ASSERT_EQ(MakeHistRequest(object, Server()), errNoError);
  auto got = server->waitForRequest();
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->problems.empty());
  EXPECT_TRUE(got->loginAccepted);
  EXPECT_EQ(got->query.symbol, "IBM");
  EXPECT_EQ(got->requestId, 41);
  EXPECT_EQ(got->query.stop, kStop);
  EXPECT_EQ(got->query.maxRecords, 30);
  EXPECT_EQ(got->program, "zorhist_protocol_exchange_test");
  EXPECT_EQ(object.bars.size(), 30u);
  const KqREMOTE remote = object.GetRemote();
  EXPECT_EQ(remote.marker, kRemoteValidMarker);
  EXPECT_EQ(remote.serverError, 0);
  EXPECT_GT(remote.payloadLength, 12);
  EXPECT_STREQ(remote.symbol, "IBM");
  EXPECT_STREQ(remote.userName, "demo");
  EXPECT_EQ(remote.password[0], '\0');  // the password never lands in the record
  EXPECT_EQ(object.GetRequestId(), 41);
  EXPECT_EQ(object.LastError(), 0);
}

TEST_F(HistRequestObjectTest, RepliesSetTheRequestIdAndTheirErrors) {
  testservers::HistScript noId;
  noId.echoRequestId = false;
  server->setScripts({noId});
  StubHist first("IBM", 41);
  EXPECT_EQ(MakeHistRequest(first, Server()), errNoError);
  EXPECT_EQ(first.GetRequestId(), 0);

  server->setScripts({testservers::HistScript{}});
  StubHist second("IBM", 42);
  EXPECT_EQ(MakeHistRequest(second, Server("wrong")), errServerSideInvalidUserOrPwd);
  EXPECT_EQ(second.GetRemote().serverError, 18);
  EXPECT_EQ(second.LastError(), 0);
  EXPECT_TRUE(second.bars.empty());

  StubHist third("NOSUCH", 43);
  EXPECT_EQ(MakeHistRequest(third, Server()), errServerSideNoRequestData);

  const uint16_t port = server->port();
  server->stop();
  StubHist fourth("IBM", 44);
  HistServer refused = Server();
  refused.port = port;
  EXPECT_EQ(MakeHistRequest(fourth, refused), errClientSideConnect);
  EXPECT_EQ(fourth.LastError(), 10061);
}

TEST_F(HistRequestObjectTest, TheStopEventEndsAnExchangeUnderWay) {
  testservers::HistScript held;
  held.holdAt = {0};
  server->setScripts({held});
  const HANDLE stop = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  HistServer s = Server();
  s.stopEvent = stop;
  StubHist object("IBM", 45);
  auto f = std::async(std::launch::async, [&] { return MakeHistRequest(object, s); });
  ASSERT_TRUE(server->waitForHeld(1));
  SetEvent(stop);
  ASSERT_EQ(f.wait_for(10s), std::future_status::ready);
  EXPECT_NE(f.get(), errNoError);
  EXPECT_TRUE(object.bars.empty());
  CloseHandle(stop);
}

}  // namespace
