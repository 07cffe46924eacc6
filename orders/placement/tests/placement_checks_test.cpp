// The order checks against a real order client with recording preferences,
// quotes and message boxes: floors, permissions, time-triggered orders, the
// afternoon DAY+ conversion, the order tag's price grading, the market
// reference price and the limit-price warning.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>

#include <zortest/box_recorder.h>
#include <zortest/fake_settings.h>
#include <zortest/fixed_wall.h>
#include <zortest/interface_stubs.h>
#include <zortest/log_capture.h>

#include "CExceptionMsg.h"
#include "CZorRoutes.h"
#include "OrderLogFiles.h"
#include "dispatch_fixture.h"
#include "positions_quotes.h"
#include "win/clock.h"

namespace {

using orderstatetest::Msg;

// An account whose permission for each security type the test sets.
class PermedAccount final : public zortest::InterfaceStub<IZorAccount> {
 public:
  PermedAccount() : InterfaceStub(zortest::FakeLife::kOwnedByTest, {IID_IZorAccount}) {}
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT get_PermedForEquities(VARIANT_BOOL* v) override { return Out(v, stEquity); }
  HRESULT get_PermedForFutures(VARIANT_BOOL* v) override { return Out(v, stFuture); }
  HRESULT get_PermedForOptions(VARIANT_BOOL* v) override { return Out(v, stOption); }
  HRESULT get_PermedForForex(VARIANT_BOOL* v) override { return Out(v, stForex); }
  // Indexed by enumSecurityType, so the four types must have the values 0 to 3.
  bool permed[4] = {true, true, true, true};
  bool fails = false;

 private:
  // With `fails` set the getter returns an error and leaves *v unwritten, so a caller has to look
  // at the HRESULT and not just the value.
  HRESULT Out(VARIANT_BOOL* v, enumSecurityType type) {
    if (fails) return E_FAIL;
    *v = permed[type] ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
};

// The text and box flag of the refusal the call throws, or "" for none.
template <class F>
std::pair<std::string, int> Refusal(F&& call) {
  // Catches CExceptionMsg alone; another exception type would fail the test. The flag is -1 when
  // nothing was thrown, which keeps that case apart from a refusal whose box flag is 0.
  try {
    call();
  } catch (const CExceptionMsg& e) {
    return {e.GetText(), e.ShowBox()};
  }
  return {"", -1};
}

// Gives the checks a client with fake preferences, quotes and message boxes, so a test decides
// what the client reads and sees what it asks. The quotes and boxes are members, so they outlive
// the client that TearDown destroys.
class OrderChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(orderstatetest::StartStoppedClient(clock, client));
    ASSERT_EQ(CComObject<zortest::CFakePrefs>::CreateInstance(&prefs), S_OK);
    // CreateInstance returns an object with a reference count of zero; this pointer takes the
    // reference that keeps it alive for the whole test.
    holdPrefs = prefs->GetUnknown();
    // Route info is a number held as decimal text, here "131072".
    prefs->routeInfo["ARCA"] = std::to_string(0x20000);  // time-triggered orders allowed
    prefs->routeInfo["SLOW"] = "0";
    // With 0 no limit-price question is asked, so the grading tests can use prices far from the
    // quote. The warning test sets its own percentage.
    prefs->priceWarningPercent = 0;
    ASSERT_EQ(client->SetPrefs(prefs->GetUnknown()), S_OK);
    ASSERT_EQ(client->SetQuotes(static_cast<IZorQuotes*>(&quotes)), S_OK);
    // Drops what set-up logged, so that a test sees its own lines.
    TakeLoggedLines();
  }
  void TearDown() override {
    // The client is shut down before its reference is released, and the clocks are reset only
    // after that, so nothing in its shutdown runs without the manual clock.
    client->KillPendingCreatClient();
    client->DestroyClient(FALSE);
    client->Release();
    ZorSetClock(nullptr);
    SetTimerClock(nullptr);
    CoUninitialize();
  }

  // An order message as placement builds it before the tag.
  static ZORMessage Order(LONG side, LONG type, const char* symbol, double price) {
    // Carries no field 1018: that is the tag SetOrderTagAndCheckPrice is expected to add.
    ZORMessage msg = Msg("O|1000=t1");
    msg.SetMessageField(1001, static_cast<int32_t>(side));
    msg.SetMessageField(1007, static_cast<int32_t>(type));
    msg.SetMessageField(1003, symbol);
    msg.SetMessageField(1004, price);
    return msg;
  }
  static std::string Text(const ZORMessage& msg, int32_t fid) {
    std::string out;
    // An absent field reads "(none)", so it cannot be mistaken for one that is present but empty.
    return msg.GetMessageField(fid, out) ? out : "(none)";
  }
  static double Number(const ZORMessage& msg, int32_t fid) {
    double out = -1;
    msg.GetMessageField(fid, out);
    return out;
  }
  CComPtr<IZorRoute> Route(const char* name) {
    CComPtr<IZorRoutes> routes;
    EXPECT_EQ(client->get_Routes(&routes), S_OK);
    // Adding a route is done on the concrete class, hence the cast; the lookup then goes through
    // the interface, as a host's would.
    static_cast<CZorRoutes*>(routes.p)->Add(name);
    CComPtr<IZorRoute> route;
    EXPECT_EQ(routes->Find(CComBSTR(name), &route), S_OK);
    return route;
  }

  std::shared_ptr<ManualTimerClock> clock = std::make_shared<ManualTimerClock>();
  CComObject<CZorOrderClient>* client = nullptr;
  CComObject<zortest::CFakePrefs>* prefs = nullptr;
  CComPtr<IUnknown> holdPrefs;
  positionstest::SnapshotQuotes quotes;
  zortest::BoxRecorder boxes;
  // A wall clock standing where a test puts it, in place of the one that follows the timers.
  std::optional<zortest::InstalledWall> wall;
};

// A floor is exclusive: 0.01 passes a floor of 0, while 10 against 10 and 100 against 100 are
// refused. With an empty name the text keeps both spaces around it, as in "Invalid  quantity.".
TEST_F(OrderChecks, FloorsRefuseWithTheNamedTextThrownOrShown) {
  struct Row {
    bool price;
    const char* name;
    double value, floor;
    const char* text;
  } rows[] = {
      {true, "limit", 0.01, 0, ""},
      {true, "limit", 0, 0, "Invalid limit price."},
      {true, "stop", -1, 0, "Invalid stop price."},
      {true, "discretionary", 10, 10, "Invalid discretionary price."},
      {false, "", 1, 0, ""},
      {false, "", 0, 0, "Invalid  quantity."},
      {false, "reserve", 100, 100, "Invalid reserve quantity."},
  };
  for (const Row& r : rows) {
    auto check = [&](int throwOnFail) {
      return r.price ? client->ValidatePrice(r.name, r.value, r.floor, throwOnFail)
                     : client->ValidateQuantity(stEquity, r.name, static_cast<LONG>(r.value),
                                                static_cast<LONG>(r.floor), throwOnFail);
    };
    const bool refused = *r.text != 0;
    // When the value is refused, the call throws before the inner EXPECT_EQ can compare, so that
    // comparison counts only for accepted values.
    auto [text, box] = Refusal([&] { EXPECT_EQ(check(1), 1); });
    EXPECT_EQ(text, r.text);
    if (refused) {
      EXPECT_EQ(box, 1) << r.text;
    }
    boxes.Clear();
    // Without throwing, a refusal is a return value of 0 and the same text in a message box.
    EXPECT_EQ(check(0), refused ? 0 : 1) << r.text;
    EXPECT_EQ(boxes.Texts(), refused ? std::vector<std::string>{r.text} : std::vector<std::string>{});
  }
  // Silent: refused without a box.
  ASSERT_EQ(client->put_SilentMode(VARIANT_TRUE), S_OK);
  boxes.Clear();
  EXPECT_EQ(client->ValidatePrice("limit", 0, 0, 0), 0);
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(OrderChecks, AnAccountTradesOnlyTheSecurityTypesItIsPermissionedFor) {
  // Indexed by enumSecurityType, in the same order as PermedAccount::permed.
  const char* texts[] = {"Account not permissioned for equtiies.", "Account not permissioned for futures.",
                         "Account not permissioned for options.", "Account not permissioned for forex."};
  PermedAccount account;
  for (int type = stEquity; type <= stForex; ++type) {
    auto t = static_cast<enumSecurityType>(type);
    EXPECT_EQ(Refusal([&] { client->ValidateAcctSecurityType(&account, t); }).first, "");
    // One permission is withdrawn at a time and given back afterwards, so a refusal can only come
    // from the type being checked.
    account.permed[type] = false;
    EXPECT_EQ(Refusal([&] { client->ValidateAcctSecurityType(&account, t); }),
              (std::pair<std::string, int>{texts[type], 1}));
    account.permed[type] = true;
  }
  // An account that cannot answer is refused; an unknown type is not checked.
  account.fails = true;
  // The permission itself is true again by now; the failing getter alone causes the refusal, with
  // the same text as a missing permission.
  EXPECT_EQ(Refusal([&] { client->ValidateAcctSecurityType(&account, stOption); }).first, texts[stOption]);
  EXPECT_EQ(Refusal([&] { client->ValidateAcctSecurityType(&account, static_cast<enumSecurityType>(7)); }).first,
            "");
}

TEST_F(OrderChecks, OnlyVWAPOrdersExpireAndOnlyOnRoutesThatTakeTimeTriggeredOrders) {
  CComPtr<IZorRoute> arca = Route("ARCA"), slow = Route("SLOW");
  // The first value has a day and a time (noon), the second only a time of day, 0.6 of a day or
  // 14:24. Both count as set; 0 in the table means no time was given.
  const DATE at = 46000.5, timeOfDay = 0.6;
  struct Row {
    LONG type;
    IZorRoute* route;
    DATE activate, expire;
    const char* text;
  } rows[] = {
      {10030, slow, 0, 0, ""},
      {10030, arca, at, 0, ""},
      {10033, arca, timeOfDay, 0, ""},
      {10030, arca, 0, at, "Expire time not currently supported."},
      {10063, arca, at, at, ""},
      {10063, arca, 0, timeOfDay, ""},
      {10063, slow, 0, at, "SLOW does not support time-triggered orders"},
      {10031, slow, at, 0, "SLOW does not support time-triggered orders"},
  };
  // The route matters only once a time is set: SLOW passes with two zeros and is refused with
  // either time. An expire time on type 10030 is refused even on ARCA, which does take
  // time-triggered orders.
  for (const Row& r : rows) {
    CZorDateTime activate(r.activate), expire(r.expire);
    auto [text, box] = Refusal([&] { client->ValidateTriggerTimes(r.type, r.route, activate, expire); });
    EXPECT_EQ(text, r.text) << r.type;
    if (*r.text) {
      EXPECT_EQ(box, 1);
    }
  }
}

TEST_F(OrderChecks, DayOrdersOnThreeRoutesBecomeDayPlusFromFourInTheAfternoonEastern) {
  // 2026-06-15 19:59:59 and 20:00:00 UTC are 15:59:59 and 16:00 in New York.
  const int64_t before = 1781553599000, four = 1781553600000;
  wall.emplace(four);
  // The conversion warnings counted at the end are read from this log file, so it must be open
  // before the first conversion.
  client->OpenLog();
  const std::string logPath = GetLogFilePath("ZorOrders", 1, "dat", "Data");
  struct Row {
    const char* tz;
    // Seconds added to local time to get Eastern time. Chicago's 15:00 plus 3600 gives 16:00, and
    // 20:00 UTC minus 14400 gives 16:00. The last row has 16:00 UTC with offset 0 and converts,
    // which shows that the check relies on local time plus offset and not on the true Eastern
    // time.
    int32_t offset;
    int64_t at;
    const char* route;
    int32_t tif, expected;
  } rows[] = {
      {"America/New_York", 0, before, "ARCA", 10011, 10011},
      {"America/New_York", 0, four, "ARCA", 10011, 10009},
      {"America/New_York", 0, four, "REDI", 10011, 10009},
      {"America/New_York", 0, four, "BRUT", 10011, 10009},
      {"America/New_York", 0, four, "INET", 10011, 10011},
      {"America/New_York", 0, four, "ARCA", 10008, 10008},
      // The local clock corrected by the offset Connect reads.
      {"America/Chicago", 3600, four, "ARCA", 10011, 10009},
      {"America/Chicago", 3600, before, "ARCA", 10011, 10011},
      {"UTC", -4 * 3600, four, "ARCA", 10011, 10009},
      {"UTC", 0, four - 4 * 3600 * 1000, "ARCA", 10011, 10009},
  };
  int converted = 0;
  for (const Row& r : rows) {
    setenv("TZ", r.tz, 1);
    // Makes the C library take up the changed TZ; setting the variable alone does not ensure that.
    tzset();
    CZorOrderClientTestPeer::SetEasternOffset(*client, r.offset);
    wall->Set(r.at);
    ZORMessage msg = Msg("O|1000=t1");
    msg.SetMessageField(1005, r.tif);
    msg.SetMessageField(1013, r.route);
    client->UpdateOrderTimeInForce(msg);
    int32_t tif = 0;
    msg.GetMessageField(1005, tif);
    EXPECT_EQ(tif, r.expected) << r.tz << " " << r.route << " " << r.at;
    // Counts the rows whose time in force should change, six in this table.
    converted += r.expected != r.tif;
  }
  // Must come before the file is read, so that the warnings are in it.
  client->FlushLog();
  std::ifstream log(logPath);
  std::string line;
  int warnings = 0;
  while (std::getline(log, line)) warnings += line.ends_with(": Warning: Converting TIF from DAY to DAYPLUS");
  // One warning for each conversion and none for the orders left alone.
  EXPECT_EQ(warnings, converted);
  unsetenv("TZ");
  tzset();
}

TEST_F(OrderChecks, TheTagGradesALimitPriceByItsDistanceFromTheQuote) {
  // The tag is the host id followed by the grade, so "73" is host 7, grade 3. Without a host id
  // the prefix is "-1", as in the "-11" and "-15" of the tests below.
  ASSERT_EQ(client->put_HostId(7), S_OK);
  // The values are last, bid and ask. Buys are graded against the ask, sells against the bid.
  quotes.quotes["MSFT"] = {10.2, 10.0, 10.40};
  quotes.quotes["NOASK"] = {5, 0, 0};
  // "+MSQ" has no quote of its own: the options snapshot serves.
  quotes.options["+MSQ"] = {1.0, 1.0, 1.04};
  // The grade grows in steps of 5% of the quote. A buy at 9.50 is not above 9.88 but is above
  // 9.36, so it gets 2. For "+MSQ" the limits are 0.988, 0.936 and 0.884, and 0.90 gets 3. A quote
  // whose bid or ask is zero gives grade 1 whatever the price, while a symbol with no quote at all
  // gives 5.
  struct Row {
    LONG side, type;
    const char* symbol;
    double price, discretionary;
    const char* tag;
  } rows[] = {
      {10000, 10030, "MSFT", 10.00, 0, "71"},  // above 10.40 - 5% = 9.88
      {10000, 10030, "MSFT", 9.50, 0, "72"},
      {10000, 10030, "MSFT", 9.00, 0, "73"},  // not above 9.88 nor 9.36, above 8.84
      {10000, 10040, "MSFT", 8.80, 0, "74"},
      {10000, 10030, "MSFT", 8.00, 0, "75"},
      {10001, 10030, "MSFT", 10.40, 0, "71"},
      {10001, 10030, "MSFT", 11.00, 0, "73"},  // not below 10.50 nor 11.00, below 11.50
      {10001, 10030, "MSFT", 11.55, 0, "74"},
      {10002, 10064, "MSFT", 13.00, 0, "75"},
      {10000, 10030, "NOASK", 1.00, 0, "71"},
      {10003, 10030, "NOASK", 99, 0, "71"},
      {10000, 10043, "MSFT", 1.00, 10.00, "71"},  // the discretionary price is graded
      {10001, 10044, "MSFT", 99, 11.00, "73"},
      {10000, 10030, "+MSQ", 0.90, 0, "73"},
      {10000, 10030, "IBM", 10.00, 0, "75"},  // no quote
  };
  for (const Row& r : rows) {
    ZORMessage msg = Order(r.side, r.type, r.symbol, r.price);
    // Set only for the discretionary types. The order's own prices of 1.00 and 99 would grade
    // differently, so the expected tags show which field was used.
    if (r.discretionary) msg.SetMessageField(1026, r.discretionary);
    client->SetOrderTagAndCheckPrice(msg);
    EXPECT_EQ(Text(msg, 1018), r.tag) << r.symbol << " " << r.price;
    EXPECT_EQ(Number(msg, 1004), r.price) << "a limit price is kept";
  }
  ZORMessage msg = Order(10000, 10030, "+MSQ", 0.9);
  client->SetOrderTagAndCheckPrice(msg);
  // The quote used for grading is stored in the message as well, the ask in 2004. For IBM, which
  // has no quote, field 2003 stays absent.
  EXPECT_EQ(Number(msg, 2003), 1.0);
  EXPECT_EQ(Number(msg, 2004), 1.04);
  msg = Order(10000, 10030, "IBM", 10);
  // The table above also graded IBM and logged for it; those lines must go before exactly one is
  // expected.
  TakeLoggedLines();
  client->SetOrderTagAndCheckPrice(msg);
  EXPECT_EQ(Text(msg, 2003), "(none)");
  auto lines = TakeLoggedLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].severity, 2);
  EXPECT_EQ(lines[0].text, "SetOrderTagAndCheckPrice: Cached quote unavailable for IBM");
}

TEST_F(OrderChecks, MarketOrdersTakeTheMarketPriceAndStopsNeverAskForAQuote) {
  quotes.quotes["MSFT"] = {10.2, 10.0, 10.4};
  quotes.quotes["CLOSE"] = {0, 0, 0, false, 12.5};
  quotes.quotes["LAST"] = {11.5, 0, 0, false, 12.5};
  quotes.quotes["NONE"] = {};
  // The price of 99 is replaced by a reference price: the ask for a buy, the bid for a sell. With
  // neither, the last price is used (11.5 for LAST, ahead of its 12.5), then the close (12.5 for
  // CLOSE), and 0 when there is nothing at all.
  struct Row {
    LONG side, type;
    const char* symbol;
    const char* tag;
    double price;
  } rows[] = {
      {10000, 10031, "MSFT", "-11", 10.4},  {10001, 10031, "MSFT", "-11", 10.0},
      {10000, 10031, "CLOSE", "-11", 12.5}, {10002, 10038, "LAST", "-11", 11.5},
      {10000, 10063, "MSFT", "-15", 10.4},  {10001, 10066, "MSFT", "-15", 10.0},
      {10000, 10058, "NONE", "-11", 0},
  };
  for (const Row& r : rows) {
    ZORMessage msg = Order(r.side, r.type, r.symbol, 99);
    client->SetOrderTagAndCheckPrice(msg);
    EXPECT_EQ(Text(msg, 1018), r.tag) << r.symbol << " " << r.type;
    EXPECT_EQ(Number(msg, 1004), r.price) << r.symbol << " " << r.type;
  }
  // NONE has to stay the last row, since only the newest log line is looked at.
  EXPECT_EQ(TakeLoggedLines().back().text, "Failed to determine market price for NONE");
  // Counts quote requests from here on, so the zero checked after the loop covers just the types
  // in the list.
  quotes.snapshots = 0;
  for (LONG type : {10032, 10033, 10034, 10037, 10053, 10065, 10067, 10068, 10056, 10057}) {
    ZORMessage msg = Order(10000, type, "MSFT", 1.0);
    client->SetOrderTagAndCheckPrice(msg);
    EXPECT_EQ(Text(msg, 1018), "-15") << type;
    // The price stays at 1.0 although the ask is 10.4: these types are neither repriced nor
    // graded, and all get "-15".
    EXPECT_EQ(Number(msg, 1004), 1.0);
  }
  EXPECT_EQ(quotes.snapshots, 0);
  // An unknown side or order type throws a refusal that names the number, rather than being given
  // a default tag.
  EXPECT_EQ(Refusal([&] {
              ZORMessage msg = Order(10004, 10030, "MSFT", 1.0);
              client->SetOrderTagAndCheckPrice(msg);
            }),
            (std::pair<std::string, int>{"Invalid buysell 10004.", 1}));
  EXPECT_EQ(Refusal([&] {
              ZORMessage msg = Order(10000, 10060, "MSFT", 1.0);
              client->SetOrderTagAndCheckPrice(msg);
            }),
            (std::pair<std::string, int>{"Invalid ordertype 10060.", 1}));
}

TEST_F(OrderChecks, ALimitPriceFarFromTheQuoteAsksFirstUntilTheUserSaysNotAgain) {
  const std::string ask =
      "Your limit price is more than 10% away from the current ask.\nDo you still wish to continue?";
  const std::string bid =
      "Your limit price is more than 10% away from the current bid.\nDo you still wish to continue?";
  prefs->priceWarningPercent = 10;
  quotes.quotes["MSFT"] = {19.5, 19, 20};
  // At 10% the limits are 19 / 1.1 = 17.27 below the bid and 20 * 1.1 = 22.00 above the ask. The
  // upper limit holds for sells too: 22.01 asks on both sides and names the ask, 21.99 does not.
  struct Row {
    LONG side;
    double price;
    std::string text;
  } rows[] = {
      {10001, 17.00, bid},  // below 19 / 1.1 = 17.27
      {10001, 17.28, ""},   {10001, 22.01, ask}, {10000, 22.01, ask}, {10000, 21.99, ""},
  };
  for (const Row& r : rows) {
    boxes.Clear();
    ZORMessage msg = Order(r.side, 10030, "MSFT", r.price);
    // The question alone refuses nothing: with no answer set, the recorder's reply lets the order
    // through.
    EXPECT_EQ(Refusal([&] { client->SetOrderTagAndCheckPrice(msg); }).first, "");
    EXPECT_EQ(boxes.Texts(), r.text.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.text})
        << r.price;
  }
  // No refuses without a box of its own; the tag is not set.
  boxes.AnswerWith(IDNO);
  ZORMessage msg = Order(10000, 10030, "MSFT", 22.01);
  // The box flag is 0 because the user has just answered a question and needs no second box.
  EXPECT_EQ(Refusal([&] { client->SetOrderTagAndCheckPrice(msg); }),
            (std::pair<std::string, int>{"Confirmation dismissed.", 0}));
  // The question comes before the tag is set, so a dismissed order leaves its message untagged and
  // the same message can be checked again below.
  EXPECT_EQ(Text(msg, 1018), "(none)");
  // Silent: no question.
  ASSERT_EQ(client->put_SilentMode(VARIANT_TRUE), S_OK);
  boxes.Clear();
  EXPECT_EQ(Refusal([&] { client->SetOrderTagAndCheckPrice(msg); }).first, "");
  EXPECT_TRUE(boxes.Texts().empty());
  ASSERT_EQ(client->put_SilentMode(VARIANT_FALSE), S_OK);
  // Asked not to warn again: the setting keeps its value negated and no
  // further warning comes.
  boxes.AnswerWith(IDYES);
  boxes.NotAgain(true);
  msg = Order(10001, 10030, "MSFT", 17.00);
  EXPECT_EQ(Refusal([&] { client->SetOrderTagAndCheckPrice(msg); }).first, "");
  EXPECT_EQ(boxes.Texts().size(), 1u);
  // The sign switches the warning off while the size keeps the percentage, so 10 becomes -10 and
  // is not lost.
  EXPECT_EQ(prefs->priceWarningPercent, -10);
  boxes.Clear();
  // 30.00 is far above the 22.00 limit and would have asked before. It is still graded: a buy
  // above 20 less 5%, or 19, gets 1, which gives the tag "-11".
  msg = Order(10000, 10030, "MSFT", 30.00);
  client->SetOrderTagAndCheckPrice(msg);
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_EQ(Text(msg, 1018), "-11");
}

}  // namespace
