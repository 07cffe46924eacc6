// The local API in a whole session: the order client with the API turned on
// as an installer does ("EnableAPI"), logged on to the order test server; a
// local API client logs in, its orders reach the desk through Submit, and
// the server's answers and the balances come back to it. After the order
// server's connection is lost and made again, the client logs in to the new
// connection's server.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <zortest/log_record.h>
#include "CZorOrdersApp.h"
#include "localapi_fixture.h"
#include "placement_fixture.h"
#include "zorcommon/CRegistry.h"

namespace localapitest {
namespace {

using testservers::ApiClient;
using testservers::NativeMessage;

// The installer's setting, written before the order client is made.
struct EnableApiSetting {
  EnableApiSetting() {
    CRegistry key;
    EXPECT_TRUE(key.Create(HKEY_CURRENT_USER, CZorRegistry::kSettingsGlobal));
    EXPECT_TRUE(key.SetDWORD("EnableAPI", 1));
  }
};

constexpr const char* kBuyIbm =
    "O|5000=B;5001=R;5002=C;5003=1;1001=10000;1002=100;1003=IBM;1004=25.1;1005=10011;1007=10030;1008=10046;"
    "1013=ARCA\n";

class LocalApiSession : public placementtest::PlacementSession {
 protected:
  // Lets the queue thread run batch after batch until `done` holds.
  bool Until(const std::function<bool()>& done) {
    // What the API client reads arrives on its own thread, maybe after the
    // batch that sent it, when the queue thread may already be idle.
    for (int round = 0; round < 400; ++round) {
      if (done()) return true;
      if (WaitForPause(std::chrono::milliseconds(50))) clock->Advance(30);
    }
    return done();
  }
  static bool Has(const ApiClient& c, const std::function<bool(const NativeMessage&)>& match, size_t n = 1) {
    return c.waitFor(match, n, std::chrono::milliseconds(0)).has_value();
  }
  static bool OfOrder(const NativeMessage& m, const std::string& number) { return m.text(1010) == number; }
  std::unique_ptr<ApiClient> LoggedIn() {
    auto c = std::make_unique<ApiClient>(port.port);
    c->login(kUser, kPassword);
    EXPECT_TRUE(Until([&] { return Has(*c, [](const NativeMessage& m) { return m.type() == 'G'; }); })) << ApiLog();
    return c;
  }

  // Leaves the queue thread in its pause after a batch, as the fixture's end
  // expects: a client message of no connection is dropped there.
  void Settle() {
    ZORMessage nobody;
    nobody.SetMessageType('X');
    AddMsgToAPIQueue(nobody);
    EXPECT_TRUE(WaitForPause());
  }
  static std::string ApiLog() {
    std::string out;
    for (const LoggedLine& line : zortest::AllLoggedLines())
      if (line.text.find("API") != std::string::npos) out += line.text + "\n";
    return out;
  }

  EnableApiSetting enable;
  ApiPort port;
};

TEST_F(LocalApiSession, AnOrderOfTheClientReachesTheDeskAndItsAnswersAndBalancesComeBack) {
  auto c = LoggedIn();
  EXPECT_TRUE(zortest::WaitForLogged(" cached msgs to Trader")) << "what the session processed so far";
  ASSERT_TRUE(c->sendText(kBuyIbm));
  ASSERT_TRUE(Until([&] { return server.count("D") == 1; })) << server.summary();
  auto sent = NewOrder();
  ASSERT_TRUE(sent);
  EXPECT_TRUE(sent->problems.empty()) << sent->problems.front();
  EXPECT_EQ(sent->message.get(1), "B:R:C:1");
  EXPECT_EQ(sent->message.get(55), "IBM");
  EXPECT_EQ(sent->message.get(38), "100");
  EXPECT_EQ(sent->message.get(44), "25.1");
  EXPECT_EQ(sent->message.get(76), "ARCA");
  ASSERT_TRUE(Until([&] { return Journaled("OnAcknowledge 1 0/100") && Has(*c, [](auto& m) { return OfOrder(m, "1"); }); }));
  EXPECT_TRUE(zortest::WaitForLogged("PlaceAPIOrder, Submit returned -1 ("));

  auto taken = server.desk().waitForOrder(1);
  ASSERT_TRUE(taken);
  ASSERT_TRUE(server.desk().fill(taken->number, 100, 25.1));
  testservers::OrderPosition ibm;
  ibm.symbol = "IBM";
  ibm.overnight = 160;
  ibm.currentExcess = 97490;
  ASSERT_TRUE(server.send(testservers::ordermsg::position("B:R:C:1", ibm)));
  auto balance = [](const NativeMessage& m) {
    return m.type() == 'U' && m.text(5000) == "B" && m.text(5003) == "1" && m.text(5027) == "97490";
  };
  ASSERT_TRUE(Until([&] { return Journaled("OnExecute 1 100/100") && Has(*c, balance); })) << server.summary();
  auto fill = c->waitFor([](const NativeMessage& m) { return m.type() == 'E' && m.text(1010) == "1"; });
  ASSERT_TRUE(fill);
  EXPECT_EQ(Field(*fill, 5000) + Field(*fill, 5001) + Field(*fill, 5002) + Field(*fill, 5003), "BRC1");

  // A second login replays everything again, the order's messages with it.
  const size_t before = c->received().size();
  c->login(kUser, kPassword);
  ASSERT_TRUE(Until([&] { return Has(*c, [](auto& m) { return m.type() == 'G'; }, 2); }));
  ASSERT_TRUE(c->waitFor([](auto& m) { return OfOrder(m, "1") && m.type() == 'E'; }, 2));
  EXPECT_TRUE(c->waitFor('\0', 2 * before));
  Settle();
}

// The host id a client's login gives reaches the order server as the first
// part of each later order's tag (10016); silence stays with the client.
TEST_F(LocalApiSession, TheHostIdOfTheClientsLoginBeginsTheTagOfItsOrders) {
  g_sessionOrderClient = client;
  auto c = LoggedIn();
  ASSERT_TRUE(c->sendText(kBuyIbm));
  ASSERT_TRUE(Until([&] { return server.count("D") == 1; })) << server.summary();
  auto first = NewOrder(1);
  ASSERT_TRUE(first);
  const std::string tag = first->message.get(10016).value_or("");
  ASSERT_EQ(tag.size(), 3u) << tag;
  EXPECT_EQ(tag.substr(0, 2), "-1") << "no host id yet";

  c->login(kUser, kPassword, "25");
  ASSERT_TRUE(Until([&] { return Has(*c, [](const NativeMessage& m) { return m.type() == 'G'; }, 2); }));
  EXPECT_EQ(client->GetHostId(), 25);
  ASSERT_TRUE(c->sendText(kBuyIbm));
  ASSERT_TRUE(Until([&] { return server.count("D") == 2; })) << server.summary();
  auto second = NewOrder(2);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->message.get(10016), "25" + tag.substr(2)) << "the same grade, the client's host";
  EXPECT_FALSE(client->IsSilentMode());
  Settle();
}

TEST_F(LocalApiSession, AfterTheOrderServerReconnectsTheClientLogsInToTheNewConnectionsServer) {
  auto old = LoggedIn();
  const uint64_t dropped = clock->NowMs();
  server.drop();
  ASSERT_TRUE(zortest::WaitForLogged("Orders: Got Disconnected ("));
  // The reconnect comes 25 to 44 seconds after the loss.
  std::optional<uint64_t> reconnect;
  ASSERT_TRUE(Until([&] {
    reconnect = clock->WaitForArmed(
        [&](uint64_t at) { return at >= dropped + 25000 && at <= clock->NowMs() + 44000; },
        std::chrono::milliseconds(1));
    return reconnect.has_value();
  }));
  clock->Advance(*reconnect - clock->NowMs());
  // The new connection object comes with a new API server; the old one
  // went with the old connection, and took its client's connection along.
  ASSERT_TRUE(Until([&] { return server.count("A") == 2 && zortest::CountLogged("InitAPI: creating CAPIServer") == 2; }))
      << server.summary();
  EXPECT_TRUE(old->waitClosed());
  EXPECT_EQ(zortest::CountLogged("~CAPIServer()"), 1u);
  // The accounts load their activity again on the new connection; until
  // then an order for one is refused as not loaded.
  ASSERT_TRUE(RunUntil("OnAccountLoaded B;R;C;1")) << server.summary();
  auto c = LoggedIn();
  ASSERT_TRUE(c->sendText(kBuyIbm));
  ASSERT_TRUE(Until([&] { return server.count("D") == 1; })) << server.summary() << ApiLog();
  auto sent = NewOrder();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->connection, 2);
  Settle();
}

}  // namespace
}  // namespace localapitest
