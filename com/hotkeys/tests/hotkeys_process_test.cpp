// Hot keys pressed in a logged-in session: the session module and the real
// order module against the test permission and order servers over
// loopback, the quote server a fake whose snapshots the test writes. The
// user's table comes from the permission server at the login.
#include <zortest/other_thread.h>
#include <zortest/signal.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "login_fixture.h"
#include "testservers/order_server.h"

namespace {
using namespace testservers;

struct Key {
  LONG code;
  LONG action;
  LONG ordType = 10030;
  double offset = 0.0;
  LONG tif = 10011;
  std::string route = "DEMO";
  bool enabled = true;
  LONG volume = 200;
};

std::string Document(const std::vector<Key>& keys) {
  std::string xml = "<CZorHotKeys><CKeyMap>";
  for (const Key& k : keys) {
    char offset[32];
    std::snprintf(offset, sizeof offset, "%.4f", k.offset);
    xml += "<CHotKey><KeyCode>" + std::to_string(k.code) + "</KeyCode><Enabled>" + (k.enabled ? "1" : "0") +
           "</Enabled><Action>" + std::to_string(k.action) + "</Action><Route>" + k.route + "</Route><TIF>" +
           std::to_string(k.tif) + "</TIF><AdjAmount>" + offset + "</AdjAmount><Volume>" +
           std::to_string(k.volume) + "</Volume><OrdType>" + std::to_string(k.ordType) + "</OrdType></CHotKey>";
  }
  return xml + "</CKeyMap></CZorHotKeys>";
}

// Key codes: letters with Ctrl (2 << 16) for the orders, F-keys for the rest.
constexpr LONG kCtrl = 2 << 16;
const std::vector<Key> kKeys = {
    {kCtrl | 'A', 10000, 10030, -0.02},        // buy at the ask less 0.02
    {kCtrl | 'B', 10001, 10030, 0.05},         // sell at the bid plus 0.05
    {kCtrl | 'C', 20030, 10030, 0.01},         // join the bid
    {kCtrl | 'D', 20031, 10030, -0.01},        // join the offer
    {kCtrl | 'E', 10000, 10031},               // buy at the market
    {kCtrl | 'F', 20030, 10031},               // bid at the market: nothing
    {kCtrl | 'G', 10000, 10030, 0.0, 10011, "NOPE"},
    {kCtrl | 'H', 10000, 10030, 0.0, 10011, "DEMO", false},
    {kCtrl | 'I', 10001, 10030, 0.0, 10008},   // GTC sell at the bid
    {0x70, 20034},                             // F1 close the position
    {0x71, 20035},                             // F2 close all positions
    {0x72, 20032},                             // F3 cancel the symbol's orders
    {0x73, 20033},                             // F4 cancel all orders
};

// The snapshots the fake quote server gives: symbol, market, bid, ask.
struct Quote {
  const char* symbol;
  const char* market;
  double bid, ask;
};
const Quote kQuotes[] = {
    {"IBM", "NAS", 9.90, 10.00},   {"EUR/USD", "FX", 1.1, 1.1002}, {"EURUSD", "FX", 1.1, 1.1002},
    {"NOMKT", "", 5.0, 5.1},       {"OTCX", "OTC", 5.0, 5.1},      {"NOBID", "NAS", 0.0, 5.1},
    {"NOASK", "NAS", 5.0, 0.0},    {"IBM2", "NAS", 10.05, 10.1},
};

class HotKeyPresses : public ::testing::Test {
 protected:
  HotKeyPresses() : host({"127.0.0.1"}, {}, true), orders(Options()) {}

  static OrderServerOptions Options() {
    OrderServerOptions o;
    o.user = "alice";
    o.password = "secret";
    o.orders = OrderPolicy{};
    return o;
  }

  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    OrderScript script;
    OrderAccount first;
    first.bank = "B", first.branch = "R", first.customer = "C", first.account = "1";
    first.permissions = 1 | 16;
    OrderPosition ibm;
    ibm.symbol = "IBM";
    ibm.overnight = 1000;
    OrderPosition ibm2 = ibm;
    ibm2.symbol = "IBM2";
    first.positions = {ibm, ibm2};
    OrderAccount sixth = first;
    sixth.account = "6";
    sixth.acctType = 6;
    script.accounts = std::vector<OrderAccount>{first, sixth};
    orders.setScripts({script});
    orders.start();
    host.server.holdHotKeys("alice", Document(kKeys));
    host.server.holdPrefs("alice", "<CZorPrefs><ConfirmPlacement>0</ConfirmPlacement><ConfirmCancels>0</ConfirmCancels></CZorPrefs>");
    ConnectionScript perms;
    perms.acknowledgement = permmsg::acknowledgement("127.0.0.1", "127.0.0.1:" + std::to_string(orders.port()));
    perms.acknowledgement.set(permfid::TradePermissions, 0x1000000);  // the route DEMO
    perms.acknowledgement.set(permfid::RouteInfo,
                              "<RouteInfo><ZorRoutes><DEMO>536871591,NAS,NYSE,AMEX,FX</DEMO></ZorRoutes></RouteInfo>");
    host.server.setScripts({perms});
    ASSERT_TRUE(host.Start());
    host.Silent();
    SetSnapshot([](const std::string& symbol, LONG, QUOTERECORD* record) {
      for (const Quote& q : kQuotes) {
        if (symbol != q.symbol) continue;
        record->bstrSymbol = ZorBstrFromUtf8(q.symbol);
        record->bstrMarket = ZorBstrFromUtf8(q.market);
        record->dBid = q.bid;
        record->dAsk = q.ask;
      }
    });
    ASSERT_TRUE(host.Login());
    CComQIPtr<IZorComMgrPriv> priv(host.mgr.p);
    ASSERT_EQ(priv->get_HotKeys(&keys), S_OK);
    ASSERT_EQ(host.mgr->get_OrderClient(&client), S_OK);
    CComPtr<IZorAccounts> accounts;
    ASSERT_EQ(client->get_Accounts(&accounts), S_OK);
    ASSERT_TRUE(zortest::WaitUntil([&] {
      account.Release();
      typeSix.Release();
      accounts->FindBySemiDelimited(CComBSTR("B;R;C;1"), &account);
      accounts->FindBySemiDelimited(CComBSTR("B;R;C;6"), &typeSix);
      return account && typeSix;
    }, 30000)) << orders.summary();
    // Accounts load on demand: a trading window would ask for its own.
    ASSERT_EQ(accounts->LoadAll(), S_OK);
    ASSERT_TRUE(zortest::WaitUntil([&] {
      enumAcctState first = asUnloaded, sixth = asUnloaded;
      account->get_State(&first);
      typeSix->get_State(&sixth);
      return first == asLoaded && sixth == asLoaded;
    }, 30000)) << orders.summary();
    host.mgr->put_SilentMode(VARIANT_FALSE);
  }
  void TearDown() override {
    account.Release();
    typeSix.Release();
    client.Release();
    keys.Release();
    host.Stop();
    orders.stop();
    CoUninitialize();
  }

  // The fake quote server's answer, set under its lock.
  void SetSnapshot(std::function<void(const std::string&, LONG, QUOTERECORD*)> answer) {
    zortest::CFakeQuotes* quotes = zortest::FakeQuotes(host);
    std::lock_guard<std::mutex> guard(quotes->lock);
    quotes->snapshot = std::move(answer);
  }

  bool Press(LONG code, const char* symbol, IZorAccount* on = nullptr, BSTR other = nullptr) {
    VARIANT_BOOL done = VARIANT_TRUE;
    CComBSTR text(symbol);
    EXPECT_EQ(keys->ProcessHotKey(code, on ? on : account.p, symbol ? text.m_str : nullptr, other, &done), S_OK);
    return done == VARIANT_TRUE;
  }

  zortest::LoginHost host;
  OrderServer orders;
  CComPtr<IZorHotKeys> keys;
  CComPtr<IZorOrderClient> client;
  CComPtr<IZorAccount> account, typeSix;
};

TEST_F(HotKeyPresses, AnOrderKeyPlacesItsOrderOnTheQuoteOrTellsWhyNot) {
  struct Case {
    const char* what;
    LONG key;
    const char* symbol;
    const char* side;     // "" when no order goes out
    const char* type;
    double price;
    const char* tif;
    const char* box;      // "" when none
  } cases[] = {
      {"buy at the ask less 0.02", kCtrl | 'A', "IBM", "1", "2", 9.98, "0", ""},
      {"sell at the bid plus 0.05", kCtrl | 'B', "IBM", "2", "2", 9.95, "0", ""},
      {"bid: a buy at the bid", kCtrl | 'C', "IBM", "1", "2", 9.91, "0", ""},
      {"offer: a sell at the ask", kCtrl | 'D', "IBM", "2", "2", 9.99, "0", ""},
      {"a market buy", kCtrl | 'E', "IBM", "1", "1", 0.0, "0", ""},
      {"a sum rounded to the quote's cents", kCtrl | 'B', "IBM2", "2", "2", 10.10, "0", ""},
      {"a forex pair's day order goes out GTC", kCtrl | 'A', "EUR/USD", "1", "2", 1.0802, "G", ""},
      {"six letters without a slash stay day", kCtrl | 'A', "EURUSD", "1", "2", 1.0802, "0", ""},
      {"GTC as set", kCtrl | 'I', "IBM", "2", "2", 9.90, "G", ""},
      {"a bid at the market does nothing", kCtrl | 'F', "IBM", "", "", 0, "", ""},
      {"a disabled key does nothing", kCtrl | 'H', "IBM", "", "", 0, "", ""},
      {"an unbound key does nothing", kCtrl | 'Z', "IBM", "", "", 0, "", ""},
      {"no quote", kCtrl | 'A', "NOQUOTE", "", "", 0, "", "Unable to place order for NOQUOTE. Quote unavailable."},
      {"no market", kCtrl | 'A', "NOMKT", "", "", 0, "", "Unable to place order for NOMKT. Market unknown."},
      {"no such route", kCtrl | 'G', "IBM", "", "", 0, "", "Unable to place order for IBM. NOPE route unavailable."},
      {"a market the route does not take", kCtrl | 'A', "OTCX", "", "", 0, "",
       "Unable to place order for OTCX. DEMO route does not allow OTC market."},
      {"no bid", kCtrl | 'B', "NOBID", "", "", 0, "", "Unable to place order for NOBID. Bid price unavailable."},
      {"no ask", kCtrl | 'A', "NOASK", "", "", 0, "", "Unable to place order for NOASK. Ask price unavailable."},
  };
  size_t placed = 0;
  // The order log: "H,<code>" for each bound and enabled key pressed, then
  // its order's "S" line, with the agency capacity the FIX message does
  // not carry.
  std::vector<std::string> logged;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.key != (kCtrl | 'H') && c.key != (kCtrl | 'Z')) {
      char line[16];
      std::snprintf(line, sizeof line, "H,%x", static_cast<unsigned>(c.key));
      logged.push_back(line);
      if (*c.side) logged.push_back("S capacity 10020");
    }
    host.boxes.Clear();
    const bool ordered = *c.side != '\0';
    EXPECT_EQ(Press(c.key, c.symbol), ordered);
    EXPECT_EQ(host.boxes.Texts(), *c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
    if (!ordered) continue;
    std::optional<DeskOrder> order = orders.desk().waitForOrder(++placed);
    ASSERT_TRUE(order) << orders.summary();
    EXPECT_EQ(order->symbol, c.symbol);
    EXPECT_EQ(order->account, "B:R:C:1");
    EXPECT_EQ(order->side, c.side);
    EXPECT_EQ(order->type, c.type);
    EXPECT_EQ(order->quantity, 200);
    EXPECT_EQ(order->route, "DEMO");
    EXPECT_EQ(order->timeInForce, c.tif);
    EXPECT_DOUBLE_EQ(order->price, c.price);
    std::optional<ReceivedFix> sent = orders.waitForMessage("D", placed);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->get(126), std::nullopt) << "no expiry";
    if (std::string(c.symbol) == "IBM2") {
      EXPECT_EQ(sent->get(44), "10.1") << "not 10.100000000000001";
    }
  }
  // The order log is written out as the order client goes, which may be a
  // little after the session has let it go (its queue thread may still hold
  // it): the file is read until it holds every line, within a bound.
  account.Release();
  typeSix.Release();
  client.Release();
  keys.Release();
  host.Stop();
  const auto read = [this] {
    std::vector<std::string> lines;
    for (const auto& file : std::filesystem::directory_iterator(host.env.dir / "Data")) {
      if (file.path().filename().string().rfind("alice-ZorOrders", 0) != 0) continue;
      std::ifstream in(file.path());
      for (std::string line; std::getline(in, line);) {
        if (line.size() < 12) continue;
        const std::string text = line.substr(10);  // after "HH:MM:SS: "
        if (text.rfind("H,", 0) == 0) lines.push_back(text);
        if (text.rfind("S,", 0) != 0) continue;
        // S,side,quantity,symbol,price,stop price,time in force,capacity,...
        std::string field = text;
        for (int i = 0; i < 7; ++i) field.erase(0, field.find(',') + 1);
        lines.push_back("S capacity " + field.substr(0, field.find(',')));
      }
    }
    return lines;
  };
  std::vector<std::string> lines;
  zortest::WaitUntil([&] { return (lines = read()).size() >= logged.size(); }, 10000);
  EXPECT_EQ(lines, logged);
}

TEST_F(HotKeyPresses, WhatAnActionNeedsIsCheckedFirstAndSilentModeShowsNoBox) {
  EXPECT_FALSE(Press(0, "IBM")) << "key code 0";
  EXPECT_FALSE(Press(kCtrl | 'A', nullptr)) << "an order key without a symbol";
  VARIANT_BOOL done = VARIANT_TRUE;
  EXPECT_EQ(keys->ProcessHotKey(kCtrl | 'A', nullptr, nullptr, nullptr, &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE) << "nothing to act on";
  EXPECT_EQ(keys->ProcessHotKey(kCtrl | 'A', nullptr, CComBSTR("IBM"), nullptr, &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE) << "no account";
  EXPECT_EQ(keys->ProcessHotKey(0x73, nullptr, CComBSTR("IBM"), nullptr, &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE) << "cancel all without an account";
  EXPECT_FALSE(Press(0x70, "IBM", typeSix)) << "account type 6 closes nothing";
  EXPECT_FALSE(Press(0x71, "IBM", typeSix));
  EXPECT_FALSE(Press(0x70, "MSFT")) << "no position in the symbol";
  host.mgr->put_SilentMode(VARIANT_TRUE);
  EXPECT_FALSE(Press(kCtrl | 'A', "NOQUOTE"));
  EXPECT_EQ(host.boxes.Texts(), std::vector<std::string>{}) << "silent mode";
  EXPECT_EQ(orders.count("D"), 0u);
}

TEST_F(HotKeyPresses, CloseAndCancelKeysReachThePositionsAndTheOpenOrders) {
  ASSERT_TRUE(Press(kCtrl | 'C', "IBM"));
  CComPtr<IZorOpenOrders> open;
  ASSERT_EQ(client->get_OpenOrders(&open), S_OK);
  ASSERT_TRUE(zortest::WaitUntil([&] {
    LONG count = 0;
    open->get_Count(&count);
    return count == 1;
  })) << "the order is open";
  EXPECT_TRUE(Press(0x72, "IBM")) << "cancel the symbol's orders";
  EXPECT_TRUE(orders.waitForMessage("F", 1)) << orders.summary();
  EXPECT_TRUE(Press(0x70, "IBM")) << "close the IBM position";
  std::optional<DeskOrder> close = orders.desk().waitForOrder(2);
  ASSERT_TRUE(close) << orders.summary();
  EXPECT_EQ(close->side, "2");
  EXPECT_EQ(close->quantity, 1000);
  EXPECT_TRUE(Press(0x73, "IBM")) << "cancel all orders of the account";
  EXPECT_TRUE(Press(0x71, "IBM")) << "close all positions of the account";
}

// The snapshot wait runs without the table lock: while one press waits for
// its quote, the table answers and reloads on another thread.
TEST_F(HotKeyPresses, TheTableIsFreeWhileAPressWaitsForItsQuote) {
  zortest::Signal waiting;
  bool entered = false, release = false;
  SetSnapshot([&](const std::string&, LONG wait, QUOTERECORD* record) {
    EXPECT_EQ(wait, 2000);
    waiting.Notify([&] { entered = true; });
    waiting.WaitFor([&] { return release; });
    record->bstrSymbol = ZorBstrFromUtf8("IBM");
    record->bstrMarket = ZorBstrFromUtf8("NAS");
    record->dBid = 9.90;
    record->dAsk = 10.00;
  });
  IZorHotKeys* raw = keys;
  IZorAccount* acct = account;
  VARIANT_BOOL pressed = VARIANT_FALSE;
  std::thread press([&] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    raw->ProcessHotKey(kCtrl | 'A', acct, CComBSTR("IBM"), nullptr, &pressed);
    CoUninitialize();
  });
  ASSERT_TRUE(waiting.WaitFor([&] { return entered; }));
  EXPECT_TRUE(zortest::FinishesOnAnotherThread([raw] {
    SAFEARRAY* codes = nullptr;
    raw->GetKeyCodeArray(&codes);
    SafeArrayDestroy(codes);
    VARIANT_BOOL done = VARIANT_FALSE;
    raw->Serialize(VARIANT_FALSE, &done);
  })) << "the table lock is free during the wait";
  waiting.Notify([&] { release = true; });
  press.join();
  EXPECT_EQ(pressed, VARIANT_TRUE);
  std::optional<DeskOrder> order = orders.desk().waitForOrder(1);
  ASSERT_TRUE(order);
  EXPECT_DOUBLE_EQ(order->price, 9.98);
}

}  // namespace
