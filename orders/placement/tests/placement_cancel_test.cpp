// Cancel and Replace against the order test server over loopback: the real
// order client with its real accounts and open orders, logged on, its queue
// drained by the test thread (the client's own queue thread is stopped), the
// timers on a manual clock. Orders are placed through the client's own send
// path; the desk acknowledges them and answers cancels and replaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CZorOpenOrders.h"
#include "OrderLogFiles.h"
#include "openorders_fixture.h"
#include "order_session_fixture.h"
#include "testservers/order_server.h"
#include "win/clock.h"
#include "zddll.h"
#include <zortest/box_recorder.h>
#include <zortest/fake_settings.h>
#include <zortest/following_wall.h>
#include <zortest/other_thread.h>
#include <zortest/signal.h>

namespace placementcanceltest {
namespace {

using namespace testservers;
using openorderstest::OpenOrdersFixture;

constexpr const char* kKey = "B;R;C;1";

std::string Money(double value) {
  char text[64] = {};
  ZOR_FormatMoney(value, text, sizeof text - 1);
  return text;
}

std::string Field(const ReceivedFix& r, int32_t tag) { return r.message.get(tag).value_or("<none>"); }

struct Result {
  std::string message;
  bool ok = false;
};

class PlacementCancel : public OpenOrdersFixture {
 protected:
  PlacementCancel() : server(Options()) {}
  static OrderServerOptions Options() {
    OrderServerOptions o;
    o.orders = OrderPolicy{};
    o.clockTolerance = std::chrono::seconds(0);  // the tests move the wall clock
    return o;
  }
  void SetUp() override {
    OpenOrdersFixture::SetUp();
    ASSERT_EQ(CComObject<zortest::CFakePrefs>::CreateInstance(&prefs), S_OK);
    holdPrefs = prefs->GetUnknown();
    ASSERT_EQ(client->SetPrefs(prefs->GetUnknown()), S_OK);
    OrderAccount account;
    account.bank = "B", account.branch = "R", account.customer = "C", account.account = "1";
    OrderScript script;
    script.accounts = std::vector<OrderAccount>{account};
    server.setScripts({script});
    server.start();
  }
  void TearDown() override {
    client->KillPendingCreatClient();
    client->DestroyClient(FALSE);
    server.stop();
    theApp.EmptyQueues();
    OpenOrdersFixture::TearDown();
  }

  // Dispatches what the connection queued until `done` holds (bounded).
  bool Pump(const std::function<bool()>& done) {
    return zortest::WaitUntil([&] {
      while (ZORMessage* msg = theApp.GetNextMessage()) {
        client->ProcessMessage(*msg);
        delete msg;
      }
      return done();
    });
  }
  bool Loaded() {
    CComPtr<IZorAccount> account = Account(kKey);
    enumAcctState state = asUnloaded;
    return account && SUCCEEDED(account->get_State(&state)) && state == asLoaded;
  }
  // Logged on, and the account loaded.
  void LogOn() {
    ASSERT_NO_FATAL_FAILURE(ordersessiontest::PointAtServer(client, server));
    ASSERT_EQ(client->put_OnDemandMode(VARIANT_FALSE), S_OK);
    ASSERT_EQ(client->Connect(), S_OK);
    ASSERT_TRUE(Pump([&] { return Loaded(); })) << server.summary();
  }
  // A buy limit order placed through the client's send path and accepted
  // by the desk; its order number.
  std::string Place(const char* symbol = "IBM", int32_t quantity = 100, double price = 25.1,
                    const char* route = "ZORX") {
    ZORMessage order;
    order.SetMessageType('O');
    order.SetMessageField(1000, "place-" + std::to_string(++placed));
    order.SetMessageField(1001, 10000);
    order.SetMessageField(1002, quantity);
    order.SetMessageField(1003, symbol);
    order.SetMessageField(1004, price);
    order.SetMessageField(1005, 10011);
    order.SetMessageField(1007, 10030);
    order.SetMessageField(1012, kKey);
    order.SetMessageField(1013, route);
    order.SetMessageField(1018, "-15");  // no host id yet, the grade of a price far from the market
    EXPECT_TRUE(client->SendMessage(order));
    std::optional<DeskOrder> taken = server.desk().waitForOrder(placed);
    EXPECT_TRUE(taken) << server.summary();
    if (!taken) return {};
    const std::string number = std::to_string(taken->number);
    EXPECT_TRUE(Pump([&] {
      CComPtr<IZorOpenOrder> o = ByNumber(number.c_str());
      VARIANT_BOOL acknowledged = VARIANT_FALSE;
      return o && SUCCEEDED(o->get_Acknowledged(&acknowledged)) && acknowledged != VARIANT_FALSE;
    })) << server.summary() << " " << ::testing::PrintToString(server.problems());
    return number;
  }
  Result Cancel(const std::string& number, const char* before = "as passed") {
    CComBSTR bstrNumber(number.c_str());
    BSTR message = SysAllocString(CComBSTR(before));
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ(client->Cancel(bstrNumber, &message, &ok), S_OK);
    Result r{ZorUtf8FromBstr(message), ok != VARIANT_FALSE};
    SysFreeString(message);
    return r;
  }
  Result Replace(const std::string& number, LONG quantity, double price, LONG type = 10030, LONG display = 0,
                 double stopLimit = 0, double other = 0) {
    CComBSTR bstrNumber(number.c_str());
    BSTR message = SysAllocString(CComBSTR("as passed"));
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ(client->Replace(bstrNumber, quantity, display, type, 10011, price, stopLimit, other, 0, &message, &ok),
              S_OK);
    Result r{ZorUtf8FromBstr(message), ok != VARIANT_FALSE};
    SysFreeString(message);
    return r;
  }
  void SetPolicy(ChangeReply cancels, ChangeReply replaces = ChangeReply::Accept) {
    OrderPolicy policy;
    policy.cancels = cancels;
    policy.replaces = replaces;
    server.desk().setPolicy(policy);
  }

  OrderServer server;
  zortest::BoxRecorder boxes;
  CComObject<zortest::CFakePrefs>* prefs = nullptr;
  CComPtr<IUnknown> holdPrefs;
  size_t placed = 0;
};

TEST_F(PlacementCancel, ACancelConfirmedGoesOutWithTheOrdersFieldsAndTheOrderEndsCancelled) {
  ASSERT_NO_FATAL_FAILURE(LogOn());
  const std::string number = Place("IBM", 100, 25.1);
  boxes.AnswerWith(IDYES);
  const Result r = Cancel(number);
  EXPECT_EQ(r.message, "Success");
  EXPECT_TRUE(r.ok);
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0], "Cancel order #" + number + " (Buy 100 IBM at " + Money(25.1) + ")?\n");
  EXPECT_EQ(boxes.Styles()[0] & ~MB_TOPMOST, MB_YESNO | MB_ICONQUESTION);

  std::optional<ReceivedFix> cancel = server.waitForMessage("F");
  ASSERT_TRUE(cancel) << server.summary();
  EXPECT_TRUE(cancel->problems.empty()) << cancel->problems.front();
  EXPECT_EQ(Field(*cancel, 37), number);
  EXPECT_EQ(Field(*cancel, 1), "B:R:C:1");
  EXPECT_EQ(Field(*cancel, 55), "IBM");
  EXPECT_EQ(Field(*cancel, 54), "1");
  EXPECT_EQ(Field(*cancel, 38), "100");
  EXPECT_EQ(Field(*cancel, 76), "ZORX");
  EXPECT_NE(Field(*cancel, 11), "place-1");
  ASSERT_TRUE(Pump([&] { return !ByNumber(number.c_str()); })) << server.summary();
  EXPECT_TRUE(journal.WaitFor("OnCancelPlaced " + number + " 0/100"));
  EXPECT_TRUE(server.problems().empty()) << server.problems().front();
}

TEST_F(PlacementCancel, WithoutAConfirmationAnUnknownOrderIsNamed) {
  prefs->confirmCancel = 0;
  ASSERT_NO_FATAL_FAILURE(LogOn());
  const Result r = Cancel("99");
  EXPECT_EQ(r.message, "Failed to cancel order: Unable to find order 99.");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Failed to cancel order: Unable to find order 99."}));
  EXPECT_EQ(boxes.Styles()[0] & ~MB_TOPMOST, MB_OK);
}

// Each refusal: what the caller reads, whether a box showed it, and that
// nothing went out (the one cancel that does go out afterwards is the first
// the server sees).
TEST_F(PlacementCancel, EachRefusalLeavesNothingOnTheWire) {
  // Before any connection.
  Result r = Cancel("1");
  EXPECT_EQ(r.message, "Failed to cancel order: Not ready.");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(boxes.Texts().empty());

  ASSERT_NO_FATAL_FAILURE(LogOn());
  const std::string number = Place();
  // A declined confirmation leaves the caller's text as it was.
  boxes.AnswerWith(IDNO);
  r = Cancel(number, "untouched");
  EXPECT_EQ(r.message, "untouched");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(boxes.Texts().size(), 1u);

  // An order of an account the collection knows but has not loaded.
  prefs->confirmCancel = 0;
  boxes.Clear();
  AddAccount("X:Y:Z:9", "5004=10000;127=1", false);
  Process("O|1012=X:Y:Z:9;1000=T9;1010=N9;1003=XYZ;1001=10000;1002=10;1004=1;1007=10030");
  r = Cancel("N9");
  EXPECT_EQ(r.message, "Failed to cancel order: Account not loaded.");
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Failed to cancel order: Account not loaded."}));

  // Silent: the same refusal, no box.
  boxes.Clear();
  ASSERT_EQ(client->put_SilentMode(VARIANT_TRUE), S_OK);
  r = Cancel("N9");
  EXPECT_EQ(r.message, "Failed to cancel order: Account not loaded.");
  EXPECT_TRUE(boxes.Texts().empty());
  ASSERT_EQ(client->put_SilentMode(VARIANT_FALSE), S_OK);

  r = Cancel(number);
  EXPECT_EQ(r.message, "Success");
  std::optional<ReceivedFix> first = server.waitForMessage("F");
  ASSERT_TRUE(first) << server.summary();
  EXPECT_EQ(Field(*first, 37), number);
}

TEST_F(PlacementCancel, ASendThatFailsIsRefusedWithTheConnectionsReason) {
  prefs->confirmCancel = 0;
  ASSERT_NO_FATAL_FAILURE(LogOn());
  const std::string number = Place();
  server.drop();
  // The loss is queued; the test, standing in for the queue thread, has not
  // taken the connection down yet.
  std::unique_ptr<ZORMessage> loss;
  ASSERT_TRUE(zortest::WaitUntil([&] {
    ZORMessage* msg = theApp.GetNextMessage();
    if (msg && msg->GetMessageType() == '5') loss.reset(msg);
    else delete msg;
    return loss != nullptr;
  }));
  const Result r = Cancel(number);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "Failed to cancel order: Not Ready");
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Failed to cancel order: Not Ready"}));
}

// The throttle counts elapsed time on the timer clock: neither a new day, a
// new year nor the hour the clocks go back refuses or lets through a cancel
// the elapsed time would not.
TEST_F(PlacementCancel, ARepeatedCancelWaitsTwoSecondsOfElapsedTimeWhateverTheWallClockDoes) {
  struct Row {
    const char* name;
    const char* tz;
    int64_t wallUnixMs;  // at the first cancel
  };
  const Row rows[] = {
      {"a working day", "America/New_York", 1798743600000},             // 2026-12-31 14:00:00 EST
      {"the new year", "America/New_York", 1798779599000},              // 2026-12-31 23:59:59 EST
      {"the clocks going back", "America/New_York", 1793512799000},     // 2026-11-01 01:59:59 EDT
      {"the new year east of UTC", "Asia/Tokyo", 1798729199000},        // 2026-12-31 23:59:59 JST
  };
  prefs->confirmCancel = 0;
  SetPolicy(ChangeReply::Ignore);
  ASSERT_NO_FATAL_FAILURE(LogOn());
  const std::string number = Place();
  size_t sent = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    setenv("TZ", row.tz, 1);
    tzset();
    clock->Advance(5000);  // the previous row's cancel is long past
    ZorSetClock(&zortest::KeptWall(clock, row.wallUnixMs));
    EXPECT_EQ(Cancel(number).message, "Success");
    ASSERT_TRUE(server.waitForMessage("F", ++sent)) << server.summary();
    clock->Advance(900);
    EXPECT_EQ(Cancel(number).message, "Failed to cancel order: Too soon since previous cancel");
    clock->Advance(1100);
    EXPECT_EQ(Cancel(number).message, "Success");
    ASSERT_TRUE(server.waitForMessage("F", ++sent)) << server.summary();
  }
  ZorSetClock(nullptr);
  Place();  // a request after the last cancel: the server has seen every cancel by then
  EXPECT_EQ(server.count("F"), sent);
}

TEST_F(PlacementCancel, CancelAllConfirmsOnceAndEachOrderIsCancelledUnasked) {
  ASSERT_NO_FATAL_FAILURE(LogOn());
  const std::string one = Place("IBM", 100, 25.1), two = Place("MSFT", 50, 30);
  boxes.AnswerWith(IDYES);
  CComPtr<IZorAccount> account = Account(kKey);
  ASSERT_EQ(orders->CancelAll(account), S_OK);
  EXPECT_EQ(boxes.Texts().size(), 1u);
  ASSERT_TRUE(server.waitForMessage("F", 2)) << server.summary();
  std::vector<std::string> numbers;
  for (const ReceivedFix& r : server.received())
    if (r.type == "F") numbers.push_back(Field(r, 37));
  EXPECT_EQ(numbers, (std::vector<std::string>{one, two}));
  ASSERT_TRUE(Pump([&] { return Count() == 0; })) << server.summary();
}

// Cancelling an account's orders in one symbol asks for each order as a
// single cancel does: only those answered yes go out, in list order; with
// confirmations off nothing is asked.
TEST_F(PlacementCancel, CancelsOfAnAccountsSymbolAreEachConfirmedAndOnlyThoseAnsweredYesGoOut) {
  ASSERT_NO_FATAL_FAILURE(LogOn());
  const std::string first = Place("IBM", 100, 25.1), other = Place("MSFT", 50, 30),
                    second = Place("IBM", 200, 25.2), third = Place("IBM", 300, 25.3);
  CComPtr<IZorAccount> account = Account(kKey);
  CComBSTR ibm("IBM");
  boxes.AnswerInTurn({IDNO, IDYES, IDNO});
  ASSERT_EQ(orders->CancelAllByAcctSymbol(account, ibm), S_OK);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{
                               "Cancel order #" + first + " (Buy 100 IBM at " + Money(25.1) + ")?\n",
                               "Cancel order #" + second + " (Buy 200 IBM at " + Money(25.2) + ")?\n",
                               "Cancel order #" + third + " (Buy 300 IBM at " + Money(25.3) + ")?\n"}));
  for (UINT style : boxes.Styles()) EXPECT_EQ(style & ~MB_TOPMOST, MB_YESNO | MB_ICONQUESTION);
  ASSERT_TRUE(Pump([&] { return !ByNumber(second.c_str()); })) << server.summary();
  EXPECT_EQ(prefs->confirmCancel, 1) << "the preference stays on";

  boxes.Clear();
  prefs->confirmCancel = 0;
  ASSERT_EQ(orders->CancelAllByAcctSymbol(account, ibm), S_OK);
  EXPECT_TRUE(boxes.Texts().empty());
  ASSERT_TRUE(Pump([&] { return Count() == 1; })) << server.summary();
  EXPECT_TRUE(ByNumber(other.c_str())) << "another symbol is left";
  std::vector<std::string> numbers;
  for (const ReceivedFix& r : server.received())
    if (r.type == "F") numbers.push_back(Field(r, 37));
  EXPECT_EQ(numbers, (std::vector<std::string>{second, first, third}));
}

TEST_F(PlacementCancel, AReplaceGoesOutWithTheNewTermsAndTheOrdersOwnFields) {
  ASSERT_NO_FATAL_FAILURE(LogOn());
  const std::string number = Place("IBM", 100, 25.1);
  boxes.AnswerWith(IDYES);
  const Result r = Replace(number, 200, 25.5);
  EXPECT_EQ(r.message, "Success");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Change order " + number + "?"}));
  std::optional<ReceivedFix> replace = server.waitForMessage("G");
  ASSERT_TRUE(replace) << server.summary();
  EXPECT_TRUE(replace->problems.empty()) << replace->problems.front();
  EXPECT_EQ(Field(*replace, 37), number);
  EXPECT_EQ(Field(*replace, 38), "200");
  EXPECT_EQ(Field(*replace, 44), "25.5");
  EXPECT_EQ(Field(*replace, 40), "2");
  EXPECT_EQ(Field(*replace, 59), "0");
  EXPECT_EQ(Field(*replace, 1), "B:R:C:1");
  EXPECT_EQ(Field(*replace, 55), "IBM");
  EXPECT_EQ(Field(*replace, 54), "1");
  EXPECT_EQ(Field(*replace, 76), "ZORX");
  EXPECT_TRUE(Pump([&] {
    const std::vector<std::string> lines = journal.Lines();
    return std::find(lines.begin(), lines.end(), "OnAcknowledge " + number + " 0/200") != lines.end();
  })) << server.summary() << " " << ::testing::PrintToString(journal.Lines());
  EXPECT_TRUE(journal.WaitFor("OnReplacePlaced " + number + " 0/100"));
  EXPECT_EQ(Field(*replace, 10016), "-15");

  // A cancel under the number the host knows goes out under the order's
  // current one.
  prefs->confirmCancel = 0;
  EXPECT_EQ(Cancel(number).message, "Success");
  std::optional<ReceivedFix> cancel = server.waitForMessage("F");
  ASSERT_TRUE(cancel) << server.summary();
  EXPECT_EQ(Field(*cancel, 37), std::to_string(server.desk().order(std::stoll(number))->number));
  EXPECT_NE(Field(*cancel, 37), number);
  EXPECT_EQ(Field(*cancel, 38), "200");
  ASSERT_TRUE(Pump([&] { return Count() == 0; })) << server.summary();
  EXPECT_TRUE(server.problems().empty()) << server.problems().front();
}

TEST_F(PlacementCancel, ReplaceRefusalsGiveTheBareReason) {
  struct Row {
    const char* name;
    std::function<void()> before;
    std::string number;  // "" = the placed order
    LONG quantity;
    std::string message;
    std::vector<std::string> boxTexts;
  };
  ASSERT_NO_FATAL_FAILURE(LogOn());
  const std::string number = Place();
  const Row rows[] = {
      {"an unknown order", [] {}, "99", 100, "Unable to find order 99.",
       {"Failed to replace order: Unable to find order 99."}},
      {"quantity 0", [] {}, "", 0, "Invalid  quantity.", {"Failed to replace order: Invalid  quantity."}},
      {"a declined confirmation", [&] { boxes.AnswerWith(IDNO); }, "", 100, "Confirmation dismissed.",
       {"Change order " + number + "?"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    boxes.Clear();
    boxes.AnswerWith(0);
    row.before();
    const Result r = Replace(row.number.empty() ? number : row.number, row.quantity, 25.1);
    EXPECT_EQ(r.message, row.message);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(boxes.Texts(), row.boxTexts);
  }
  prefs->confirmChange = 0;
  EXPECT_EQ(Replace(number, 300, 25.1).message, "Success");
  std::optional<ReceivedFix> first = server.waitForMessage("G");
  ASSERT_TRUE(first) << server.summary();
  EXPECT_EQ(Field(*first, 38), "300");
}

// Each kind of replacement on the wire: the fields its type takes, and a
// desk that finds nothing wrong with it.
TEST_F(PlacementCancel, EachKindOfReplacementCarriesTheFieldsOfItsType) {
  struct Row {
    const char* name;
    LONG type, quantity, display;
    double price, stopLimit, other;
    std::vector<std::pair<int32_t, std::string>> fields;  // "<none>": absent
  };
  const Row rows[] = {
      {"limit", 10030, 200, 0, 25.5, 0, 0, {{40, "2"}, {44, "25.5"}, {99, "<none>"}, {111, "<none>"}}},
      {"reserve", 10040, 300, 100, 25.5, 0, 0, {{40, "2"}, {38, "300"}, {111, "100"}}},
      {"stop", 10032, 200, 0, 24, 24, 0, {{40, "3"}, {99, "24"}}},
      {"stop limit", 10033, 200, 0, 25, 24, 0, {{40, "4"}, {44, "25"}, {99, "24"}}},
      {"discretionary", 10043, 200, 0, 25, 25.25, 0, {{40, "2"}, {389, ".25"}}},  // the price, sent as its offset
      {"trailing", 10034, 200, 0, 25, 0, 0.5, {{40, "P"}, {211, ".5"}}},
  };
  prefs->confirmChange = 0;
  ASSERT_NO_FATAL_FAILURE(LogOn());
  size_t replaces = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string number = Place();
    const Result r = Replace(number, row.quantity, row.price, row.type, row.display, row.stopLimit, row.other);
    EXPECT_EQ(r.message, "Success");
    std::optional<ReceivedFix> sent = server.waitForMessage("G", ++replaces);
    ASSERT_TRUE(sent) << server.summary();
    EXPECT_TRUE(sent->problems.empty()) << sent->problems.front();
    for (const auto& [tag, value] : row.fields) EXPECT_EQ(Field(*sent, tag), value) << "tag " << tag;
  }
  EXPECT_TRUE(server.problems().empty()) << ::testing::PrintToString(server.problems());
}

// A replacement of a DAY order late in the Eastern afternoon on a route that
// turns new DAY orders into DAY+ stays DAY: the replacement carries the
// order's own time in force.
TEST_F(PlacementCancel, AReplacementAfterFourPmEasternKeepsDay) {
  setenv("TZ", "America/New_York", 1);
  tzset();
  ZorSetClock(&zortest::KeptWall(clock, 1798752600000));  // 2026-12-31 16:30 EST
  prefs->confirmChange = 0;
  ASSERT_NO_FATAL_FAILURE(LogOn());
  const std::string number = Place("IBM", 100, 25.1, "ARCA");
  EXPECT_EQ(Replace(number, 200, 25.5).message, "Success");
  std::optional<ReceivedFix> sent = server.waitForMessage("G");
  ASSERT_TRUE(sent) << server.summary();
  EXPECT_EQ(Field(*sent, 59), "0");
  EXPECT_EQ(Field(*sent, 76), "ARCA");
  ZorSetClock(nullptr);
}

TEST_F(PlacementCancel, TheOrderLogHasALineForEachCancelAndReplaceSent) {
  prefs->confirmCancel = 0;
  prefs->confirmChange = 0;
  SetPolicy(ChangeReply::Ignore, ChangeReply::Ignore);
  ASSERT_NO_FATAL_FAILURE(LogOn());
  const std::string number = Place();
  ASSERT_EQ(Replace(number, 200, 25.5, 10033, 0, 25.25).message, "Success");
  ASSERT_EQ(Cancel(number).message, "Success");
  client->FlushLog();
  std::ifstream file(GetLogFilePath("ZorOrders", 1, "dat", "Data"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);)
    for (const char* kind : {": T,", ": C,"})
      if (const size_t at = line.find(kind); at != std::string::npos) lines.push_back(line.substr(at + 2));
  EXPECT_EQ(lines, (std::vector<std::string>{"T," + number + ",200,10033,10011,25.5,25.25,-15,0,0", "C," + number}));
}

// Hosts cancel on their own threads while the queue thread takes in new
// orders, which changes the order map those cancels read.
TEST_F(PlacementCancel, CancelsOnOtherThreadsWhileNewOrdersArrive) {
  prefs->confirmCancel = 0;
  ASSERT_NO_FATAL_FAILURE(LogOn());
  std::vector<std::string> first;
  for (int i = 0; i < 4; ++i) first.push_back(Place());
  std::vector<std::string> results(first.size());
  std::vector<std::thread> hosts;
  for (size_t i = 0; i < first.size(); ++i)
    hosts.emplace_back([&, i] {
      CoInitializeEx(nullptr, COINIT_MULTITHREADED);
      results[i] = Cancel(first[i]).message;
      CoUninitialize();
    });
  for (int i = 0; i < 4; ++i) Place("MSFT");
  for (std::thread& t : hosts) t.join();
  EXPECT_EQ(results, std::vector<std::string>(first.size(), "Success"));
  ASSERT_TRUE(Pump([&] { return Count() == 4; })) << server.summary();
  EXPECT_TRUE(server.problems().empty()) << server.problems().front();
}

// While a box waits for the user, another thread takes the connection lock
// (the heartbeat, a read of the address) and the queue goes on.
TEST_F(PlacementCancel, NoBoxWaitsWithTheConnectionLockHeld) {
  ASSERT_NO_FATAL_FAILURE(LogOn());
  const std::string number = Place();
  class Probe : public zortest::BoxRecorder {
   public:
    explicit Probe(CZorOrderClient* c) : m_client(c) {}
    int Answer(const ZorMessageBoxRequest& box) override {
      free.push_back(zortest::FinishesOnAnotherThread([c = m_client] {
        c->SendHeartbeat();
        CComBSTR address;
        c->get_RemoteAddress(&address);
      }));
      return BoxRecorder::Answer(box);
    }
    std::vector<bool> free;

   private:
    CZorOrderClient* m_client;
  } probe(client);
  probe.AnswerWith(IDNO);
  EXPECT_FALSE(Cancel(number).ok);               // the confirmation
  EXPECT_FALSE(Replace(number, 200, 25.5).ok);   // the confirmation
  EXPECT_FALSE(Replace("99", 200, 25.5).ok);     // the refusal's box
  EXPECT_EQ(probe.free, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(probe.Texts().size(), 3u);
}

TEST(CancelThrottleTable, StaysWithinItsCapacityAndKeepsTheNewestEntries) {
  auto clock = std::make_shared<ManualTimerClock>();
  SetTimerClock(clock);
  CancelThrottle throttle(3);
  EXPECT_TRUE(throttle.TryRecord("a"));
  EXPECT_TRUE(throttle.TryRecord("b"));
  clock->Advance(2000);
  EXPECT_TRUE(throttle.TryRecord("c"));
  EXPECT_TRUE(throttle.TryRecord("d"));  // a and b can refuse nothing any more: they go
  EXPECT_EQ(throttle.Size(), 2u);
  EXPECT_TRUE(throttle.TryRecord("e"));
  EXPECT_TRUE(throttle.TryRecord("f"));  // full of recent entries: one of them goes
  EXPECT_EQ(throttle.Size(), 3u);
  EXPECT_TRUE(throttle.TooSoon("f"));
  EXPECT_FALSE(throttle.TryRecord("f"));
  SetTimerClock(nullptr);
}

}  // namespace
}  // namespace placementcanceltest
