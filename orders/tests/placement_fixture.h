// A whole order session for placement tests: the order client with its
// queue thread and its real accounts, routes, positions and open orders,
// logged on to the order test server over loopback with a desk that answers
// orders. Preferences, quotes and message boxes are recording fakes; the
// timers run on a manual clock and the test lets the queue thread's pause
// after each batch go (RunUntil). Order and position events land in the
// journal ("OnAcknowledge 1 0/100", "OnPositionUpdated B;R;C;1 IBM 160").
// The wall clock follows the timer clock from a weekday morning in New York,
// the machine's zone is New York's and the Eastern offset 0, so what depends
// on the hour (DAY orders turning DAY+ at 16:00) is what the test sets.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <fstream>

#include "COrderParamsSafeArray.h"
#include "COrdersSink2.h"
#include "OrderLogFiles.h"
#include "CZorOrderClient.h"
#include "com/atlbstr.h"
#include "dispatch_recorder.h"
#include "order_session_fixture.h"
#include "position_text.h"
#include "positions_quotes.h"
#include "testservers/order_server.h"
#include "win/clock.h"
#include "win/timer_clock.h"
#include "zorcommon/CBrandedResources.h"
#include <zortest/box_recorder.h>
#include <zortest/fake_settings.h>
#include <zortest/following_wall.h>
#include <zortest/time_zone.h>

namespace placementtest {

using dispatchtest::Journal;

inline std::string Utf8(const CComBSTR& text) { return text.ToUtf8(); }

inline std::string KeyOf(IZorAccount* account) {
  CComBSTR key;
  if (account) account->get_SemiDelimited(&key);
  return Utf8(key);
}

class PlacementEvents : public OrderClientEvents {
 public:
  explicit PlacementEvents(Journal& journal) : m_journal(journal), sink(this, TRUE) {}
  void OrderClient_OnSubmit(IZorOpenOrder* o) override { Add("OnSubmit", o); }
  void OrderClient_OnAcknowledge(IZorOpenOrder* o) override { Add("OnAcknowledge", o); }
  void OrderClient_OnExecute(IZorOpenOrder* o) override { Add("OnExecute", o); }
  void OrderClient_OnRemove(IZorOpenOrder* o) override { Add("OnRemove", o); }
  void OrderClient_OnBalanceUpdate(IZorAccount* a) override { m_journal.Add("OnBalanceUpdate " + KeyOf(a)); }
  void OrderClient_OnAccountLoaded(IZorAccount* a) override { m_journal.Add("OnAccountLoaded " + KeyOf(a)); }
  void OrderClient_OnClose(LONG) override { m_journal.Add("OnClose"); }
  void OrderClient_OnPositionAdded(IZorPosition* p) override { Add("OnPositionAdded", p); }
  void OrderClient_OnPositionUpdated(IZorPosition* p) override { Add("OnPositionUpdated", p); }

 private:
  // "ORDER filled/quantity" of an order event.
  void Add(const char* name, IZorOpenOrder* order) {
    CComBSTR number;
    LONG filled = 0, quantity = 0;
    order->get_OrderNumber(&number);
    order->get_SharesFilled(&filled);
    order->get_Quantity(&quantity);
    m_journal.Add(std::string(name) + " " + Utf8(number) + " " + std::to_string(filled) + "/" +
                  std::to_string(quantity));
  }
  void Add(const char* name, IZorPosition* position) {
    m_journal.Add(std::string(name) + " " + positionstest::Describe(position));
  }
  Journal& m_journal;

 public:
  COrdersSink2<PlacementEvents> sink;
};

// One order record as a test writes it; the account is named by its key.
struct Order {
  LONG side = 10000;
  LONG quantity = 100;
  std::string symbol = "IBM";
  double price = 25.10;
  double stop = 0;
  LONG tif = 10011;
  LONG capacity = 0;
  LONG type = 10030;
  LONG volType = 10046;
  LONG display = 0;
  std::string account = "B;R;C;1";
  std::string route = "ARCA";
  std::string pref;
  double other = 0, other2 = 0;
  DATE activate = 0, expire = 0;
  LONG expMonth = 0, expYear = 0;
  double strike = 0;
  LONG condType = 0;
  LONG priceVsSpeed = -1;
};

// What a Submit2 call gave back.
struct Outcome {
  HRESULT hr = E_FAIL;
  bool ok = false;
  std::string text;
};

// The routes every placement session knows; each allows everything but
// covered calls.
inline const char* const kRoutes[] = {"ARCA", "BRUT", "INET", "ISLD", "REDI"};
constexpr const char* kAllowEverything = "2147483647,NAS,NYS";
// ARCA, REDI, BRUT, ISLD and INET and the branded route.
constexpr ULONG kTradePerms = 0x4000 | 0x8000 | 0x10000 | 0x80000 | 0x200000;
// The login type whose sells are checked against the position.
constexpr LONG kPositionCheckedLogin = 30021;
// Either side of 16:00 in New York on Monday 15 June 2026 (EDT), when DAY
// orders on ARCA, BRUT and REDI begin to leave as DAY+.
struct Instant {
  const char* at;
  int64_t wallUnixMs;
  bool fromFour;
};
inline constexpr Instant kJustBeforeFour{"15:59:59", 1781553599000, false};
inline constexpr Instant kFour{"16:00:00", 1781553600000, true};
inline constexpr Instant kEitherSideOfFour[] = {kJustBeforeFour, kFour};

class PlacementSession : public ordersessiontest::ClientSession {
 protected:
  PlacementSession() : ClientSession(Options()) {}

  // The session's accounts: B;R;C;1 may trade every security type and holds
  // 60 IBM long, 50 MSFT short and 100 QQQ long of which 30 are pending
  // sale; B;R;C;2 (account type 6) trades equities only; B;R;C;3 never loads;
  // B;R;C;4 is an omnibus account.
  virtual std::vector<testservers::OrderAccount> Accounts() {
    using namespace testservers;
    OrderAccount first;
    first.bank = "B", first.branch = "R", first.customer = "C", first.account = "1";
    first.permissions = 1 | 2 | 4 | 16;
    OrderPosition ibm;
    ibm.symbol = "IBM";
    ibm.overnight = 60;
    OrderPosition msft;
    msft.symbol = "MSFT";
    msft.overnight = -50;
    OrderPosition qqq;
    qqq.symbol = "QQQ";
    qqq.overnight = 100;
    qqq.pendingSell = 30;
    first.positions = {ibm, msft, qqq};
    OrderAccount second;
    second.bank = "B", second.branch = "R", second.customer = "C", second.account = "2";
    second.acctType = 6;
    second.permissions = 1;
    OrderAccount third = second;
    third.account = "3";
    third.answers = {ActivityAnswer{ActivityReply::Ignore}};
    OrderAccount omnibus = second;
    omnibus.account = "4";
    omnibus.acctType = 2;
    omnibus.permissions = 1 | 8;
    return {first, second, third, omnibus};
  }
  virtual LONG LoginType() { return kPositionCheckedLogin; }
  // Runs before the order client is made (its registry settings).
  virtual void BeforeClient() {}

  void SetUp() override {
    testservers::OrderScript script;
    script.accounts = Accounts();
    server.setScripts({script});
    using ordersessiontest::Own;
    ordersessiontest::SessionOptions options;
    options.own = {Own::kAccounts, Own::kOpenOrders, Own::kPositions, Own::kApi};
    options.wallUnixMs = zortest::kWorkdayMorningEastern;
    options.loginType = LoginType();
    options.tradePerms = kTradePerms;
    options.beforeClient = [this] { BeforeClient(); };
    options.configure = [this] {
      ASSERT_EQ(CComObject<zortest::CFakePrefs>::CreateInstance(&prefs), S_OK);
      prefs->AddRef();
      for (const char* route : kRoutes) prefs->routeInfo[route] = kAllowEverything;
      prefs->routeInfo[CBrandedResources::GetZORXName()] = kAllowEverything;
      prefs->confirmPlace = 0;
      ASSERT_EQ(client->SetPrefs(prefs->GetUnknown()), S_OK);
      ASSERT_EQ(client->SetQuotes(&quotes), S_OK);
    };
    ASSERT_NO_FATAL_FAILURE(OpenSession(events.sink, state, options));
    ASSERT_EQ(client->Connect(), S_OK);
    for (const testservers::OrderAccount& account : *script.accounts) {
      if (account.answers.front().reply == testservers::ActivityReply::Ignore) continue;
      ASSERT_TRUE(RunUntil("OnAccountLoaded " + account.key())) << server.summary();
    }
    journal.Take();
  }
  void TearDown() override {
    if (soundRequestsOnly)
      for (const std::string& problem : server.problems()) ADD_FAILURE() << "the server found: " << problem;
    CloseSession();
    if (prefs) prefs->Release();
  }

  static testservers::OrderServerOptions Options() {
    testservers::OrderServerOptions options;
    options.orders = testservers::OrderPolicy{};
    // The client stamps its messages with the wall clock the test sets.
    options.clientClock = zortest::WallNow;
    return options;
  }

  bool WaitForPause(std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    return ordersessiontest::WaitForQueuePause(*clock, bound);
  }
  bool Journaled(const std::string& line) { return journal.Contains(line); }
  // Lets the queue thread run batch after batch until `line` is journaled.
  bool RunUntil(const std::string& line, size_t times = 1) {
    return ordersessiontest::RunQueueUntil(*clock, journal, line, times);
  }

  CComPtr<IZorAccount> Account(const std::string& key) {
    CComPtr<IZorAccounts> accounts;
    client->get_Accounts(&accounts);
    CComPtr<IZorAccount> found;
    CComBSTR bstr(key.c_str());
    if (accounts) accounts->FindBySemiDelimited(bstr, &found);
    return found;
  }

  // Fills the array's records from the orders (strings and account owned
  // by the array).
  void Fill(COrderParamsSafeArray& array, const std::vector<Order>& orders) {
    for (size_t i = 0; i < orders.size(); ++i) {
      const Order& o = orders[i];
      OrderParams& p = array[static_cast<LONG>(i)];
      p.lBuySell = o.side, p.lVolume = o.quantity, p.dPrice = o.price, p.dStopPrice = o.stop;
      p.lTif = o.tif, p.lCapacity = o.capacity, p.lOrdType = o.type, p.lVolType = o.volType;
      p.lDisplayQty = o.display, p.dPriceOther = o.other, p.dPriceOther2 = o.other2;
      p.timeActivate = o.activate, p.timeExpire = o.expire, p.lExpMonth = o.expMonth, p.lExpYear = o.expYear;
      p.dStrikePrice = o.strike, p.lCondType = o.condType, p.lPriceVsSpeed = o.priceVsSpeed;
      p.bstrSymbol = ZorBstrFromUtf8(o.symbol.c_str());
      p.bstrMarket = ZorBstrFromUtf8(o.route.c_str());
      p.bstrPrefMMID = ZorBstrFromUtf8(o.pref.c_str());
      p.pAcct = o.account.empty() ? nullptr : Account(o.account).Detach();
    }
  }

  // Submit2 of the orders with the flags text (null: no message string).
  Outcome Submit(const std::vector<Order>& orders, const char* flags = "") {
    COrderParamsSafeArray array;
    Outcome out;
    if (FAILED(array.Create(static_cast<ULONG>(orders.size()), FALSE, TRUE))) return out;
    if (!orders.empty()) {
      array.AccessData();
      Fill(array, orders);
      array.UnaccessData();
    }
    SAFEARRAY* raw = array.GetArray();
    CComBSTR text(flags ? flags : "");
    VARIANT_BOOL ok = VARIANT_FALSE;
    out.hr = client->Submit2(&raw, flags ? &text : nullptr, &ok);
    out.ok = ok != VARIANT_FALSE;
    out.text = Utf8(text);
    return out;
  }
  Outcome Submit(const Order& order, const char* flags = "") { return Submit(std::vector<Order>{order}, flags); }

  // The order log's submission lines ("S,..."), without their times.
  std::vector<std::string> SubmissionLog() {
    client->FlushLog();
    std::ifstream file(GetLogFilePath("ZorOrders", 1, "dat", "Data"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
      const size_t at = line.find(": S,");
      if (at != std::string::npos) lines.push_back(line.substr(at + 2));
    }
    return lines;
  }

  // The n-th order message (35=D) the server received.
  std::optional<testservers::ReceivedFix> NewOrder(size_t n = 1) { return server.waitForMessage("D", n); }
  // Whether the n-th order the server received is the one a plain limit
  // order sent now gets: so nothing went out between the (n-1)-th and it.
  bool NextOrderIs(size_t n) {
    Order marker;
    marker.symbol = "NEXT";
    const Outcome out = Submit(marker);
    auto sent = NewOrder(n);
    return out.ok && sent && sent->message.get(11) == out.text;
  }

  // Every request the server received was sound (checked at the end).
  bool soundRequestsOnly = true;
  zortest::TimeZone zone{"America/New_York"};
  Journal journal;
  dispatchtest::RecordingState state{journal};
  PlacementEvents events{journal};
  zortest::BoxRecorder boxes;
  positionstest::SnapshotQuotes quotes;
  CComObject<zortest::CFakePrefs>* prefs = nullptr;
};

}  // namespace placementtest
