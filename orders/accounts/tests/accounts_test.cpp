// Accounts and the account collection driven through the order client's
// dispatcher, the test thread standing in for the queue thread: balances and
// the margin multiplier, equity through position deltas and the local API's
// 'U', per-route counters, the load state machine, routing status, the
// recently used list and the default account, and the look-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CZorRoutes.h"
#include "accounts_fixture.h"
#include "zorcommon/CRegistry.h"
#include <zortest/other_thread.h>

namespace accountstest {
namespace {

// NaN marks a field that a table row leaves out, since 0 has to stay usable as a sent value. NaN
// compares unequal even to itself, so the tests check for it with std::isnan, never with ==.
constexpr double kNone = NAN;  // field left out

// Takes the getter as a member pointer so one helper serves the double properties. The preset
// -12345.0 shows up in the caller's comparison if a getter returns S_OK without writing its
// result.
double Get(CZorAccount& a, HRESULT (CZorAccount::*getter)(double*)) {
  double v = -12345.0;
  EXPECT_EQ((a.*getter)(&v), S_OK);
  return v;
}

// CComBSTR owns the string the getter hands out and frees it on return; the caller gets a UTF-8
// copy it can compare with narrow literals.
std::string Str(CZorAccount& a, HRESULT (CZorAccount::*getter)(BSTR*)) {
  CComBSTR v;
  EXPECT_EQ((a.*getter)(&v), S_OK);
  return ZorUtf8FromBstr(v);
}

// Compares whole lines, so the arguments recorded after an event's name must match as well as the
// name.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Keeps the recorded order, so a caller can compare the result with an expected sequence of
// events, or check that it is empty.
std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> out;
  // rfind with position 0 can match only at the start of the line, which makes this a starts-with
  // test.
  for (const std::string& l : lines)
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

using Accounts = AccountsFixture;

// Account type x field 5029: a full snapshot (5004 and 127) sets the
// multiplier from the type, except type 20 which keeps 5029's; a rate
// below 1 stands for its reciprocal; a message without 5004 changes only
// the static fields.
TEST_F(Accounts, MarginMultiplierFollowsAccountTypeAndField5029) {
  // With a full snapshot, type 2 gives 4.0 and ignores the 0.02. Without 5004 the same type gives
  // 1 / 0.02 = 50, taken from the rate. For type 20 a rate of 0.02 becomes 50 and 4 stays 4, while
  // 0 stays 0 rather than being inverted and a missing 5029 gives 1.0.
  struct Case {
    double acctType, morningCash, f5029, expected;
  } cases[] = {
      {1, 1000, 0.02, 1.0},  {9, 1000, 0.02, 1.0},      {2, 1000, 0.02, 4.0},     {4, 1000, kNone, 2.0},
      {7, 1000, 0.5, 2.0},   {8, 1000, kNone, 3.33333}, {10, 1000, kNone, 10.0},  {12, 1000, 0.02, 12.0},
      {20, 1000, 0.02, 50},  {20, 1000, 0, 0},          {20, 1000, 4, 4},         {20, 1000, kNone, 1.0},
      {99, 1000, 0.02, 1.0}, {2, kNone, 0.02, 50},      {kNone, 1000, 0.25, 4.0},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A fresh key for each row makes a new account, so no multiplier carries over from the row
    // before.
    const std::string key = "B;BR;C;" + std::to_string(++n);
    std::vector<Field> fields;
    if (!std::isnan(c.acctType)) fields.push_back({127, c.acctType});
    if (!std::isnan(c.morningCash)) fields.push_back({5004, c.morningCash});
    if (!std::isnan(c.f5029)) fields.push_back({5029, c.f5029});
    ZORMessage msg = Message('B', key);
    // 5029 goes in as a double because its fractions matter; the cast selects the integer form for
    // 127 and 5004, whose table values are whole numbers.
    for (const Field& f : fields) {
      if (f.first == 5029) msg.SetMessageField(f.first, f.second);
      else msg.SetMessageField(f.first, static_cast<int32_t>(f.second));
    }
    Process(msg);
    EXPECT_EQ(Get(Account(key), &CZorAccount::get_MMRMultiplier), c.expected)
        << "type " << c.acctType << " 5004 " << c.morningCash << " 5029 " << c.f5029;
  }
}

TEST_F(Accounts, EquityIsMorningEquityPlusTheDaysPnLPlusCreditLessCommission) {
  // The credit in 5018 counts towards the current equity but not the morning equity: 10000 + 500 =
  // 10500. The excess comes straight from 5027.
  AddAccount("B;BR;C;1", {{127, 2}, {5004, 10000}, {5018, 500}, {5027, 20000}});
  CZorAccount& a = Account("B;BR;C;1");
  EXPECT_EQ(Get(a, &CZorAccount::get_MorningEquity), 10000.0) << "no 5024: the morning cash";
  EXPECT_EQ(Get(a, &CZorAccount::get_CurrentEquity), 10500.0);
  EXPECT_EQ(Get(a, &CZorAccount::get_CurrentExcess), 20000.0);
  // Two position deltas, as the position update hands them over.
  const double excess = 18000.0;
  // The balance update is made with the account's lock held, and both deltas go in under one lock.
  a.Lock();
  // The first two arguments are pointers to absolute values, current and overnight excess, where
  // null means not reported. The three numbers after them are deltas that add up: margin 200 - 50
  // = 150, realized P&L 300 - 100 = 200, commission 25 + 5 = 30. The second call passes null, so
  // the excess stays at 18000.
  a.UpdateBalInfo(&excess, nullptr, 200.0, 300.0, 25.0, TRUE);
  a.UpdateBalInfo(nullptr, nullptr, -50.0, -100.0, 5.0, TRUE);
  a.Unlock();
  EXPECT_EQ(Get(a, &CZorAccount::get_MMRUsed), 150.0);
  EXPECT_EQ(Get(a, &CZorAccount::get_DailyRealizedPL), 200.0);
  EXPECT_EQ(Get(a, &CZorAccount::get_CurrentExcess), 18000.0);
  EXPECT_EQ(Get(a, &CZorAccount::get_CurrentEquity), 10000.0 + 200.0 + 500.0 - 30.0);
  // A new snapshot with 5024 keeps the day's P&L and commission.
  AddAccount("B;BR;C;1", {{127, 2}, {5004, 10000}, {5024, 12000}, {5018, 0}, {5027, 17000}});
  // 5024 now takes precedence over the morning cash in 5004. The 5018 of 0 replaces the earlier
  // credit of 500, so the equity is 12000 + 200 - 30 = 12170.
  EXPECT_EQ(Get(a, &CZorAccount::get_MorningEquity), 12000.0);
  EXPECT_EQ(Get(a, &CZorAccount::get_CurrentEquity), 12000.0 + 200.0 - 30.0);
  // A credit alone updates the credit and the equity; other fields alone
  // change only the static fields.
  AddAccount("B;BR;C;1", {{5018, 100}, {5027, 1}});
  // This message has neither 127 nor 5004, yet the credit still gets through and lifts the equity
  // by 100 to 12270.
  EXPECT_EQ(Get(a, &CZorAccount::get_Credit), 100.0);
  EXPECT_EQ(Get(a, &CZorAccount::get_CurrentEquity), 12000.0 + 200.0 + 100.0 - 30.0);
  EXPECT_EQ(Get(a, &CZorAccount::get_CurrentExcess), 17000.0) << "5027 without a snapshot is not applied";
  // Both updates above asked to send with TRUE, so it is the API setting that holds the 'U' back
  // here; the AccountsWithApi fixture turns it on.
  EXPECT_TRUE(Matching(journal.Lines(), "api U").empty()) << "the local API is off";
}

TEST_F(Accounts, StaticFieldsCurrencyRoutingIdAndPermissions) {
  CComBSTR target(L"ORDS1");
  // Init supplies the order-server target that the routing id falls back on while the account has
  // no 1065 of its own.
  ASSERT_EQ(client->Init(target, 0, 0, 0), S_OK);
  // 5025 is a set of bits, 8 | 16 = 24 here; 1056 is the number read back below as the commission
  // plan.
  AddAccount("B;BR;C;1", {{5025, 8 | 16}, {1056, 3}});
  CZorAccount& a = Account("B;BR;C;1");
  EXPECT_EQ(Str(a, &CZorAccount::get_RoutingID), "ORDS1") << "no 1065: the order-server target";
  EXPECT_EQ(Str(a, &CZorAccount::get_BaseCurrency), "");
  // The stored base currency stays empty when 5030 is missing; the USD default appears only in the
  // buying power inputs, so the two getters differ until a currency arrives.
  EXPECT_EQ(a.GetBuyingPowerInputs().currency, "USD");
  EXPECT_TRUE(a.IsOmnibusAccount());
  // Each flag starts at the opposite of what is expected, so a getter that leaves its argument
  // untouched fails the test.
  VARIANT_BOOL forex = VARIANT_FALSE, options = VARIANT_TRUE;
  a.get_PermedForForex(&forex);
  a.get_PermedForOptions(&options);
  EXPECT_EQ(forex, VARIANT_TRUE);
  EXPECT_EQ(options, VARIANT_FALSE);
  double plan = 0;
  EXPECT_EQ(a.get_CommissionPlan(&plan), S_OK);
  EXPECT_EQ(plan, 3.0);
  // A later message for the same key updates the existing account: 5030 replaces the default
  // currency and 1065 takes over from the order-server target.
  ZORMessage msg = Message('B', "B;BR;C;1");
  msg.SetMessageField(5030, "CAD");
  msg.SetMessageField(1065, "ROUTE9");
  Process(msg);
  EXPECT_EQ(Str(a, &CZorAccount::get_BaseCurrency), "CAD");
  EXPECT_EQ(a.GetBuyingPowerInputs().currency, "CAD");
  EXPECT_EQ(Str(a, &CZorAccount::get_RoutingID), "ROUTE9");
  EXPECT_EQ(Str(a, &CZorAccount::get_Bank), "B");
  EXPECT_EQ(Str(a, &CZorAccount::get_Account), "1");
}

// Runs the same account tests with the local API enabled in the settings and a recorder that a
// test can put in the API's place.
class AccountsWithApi : public AccountsFixture {
 protected:
  // The setting is written in the BeforeClient step, so that it is already stored when the client
  // comes to read it.
  void BeforeClient() override {
    ASSERT_TRUE(CZorRegistry::VerifyCreateSettingsGlobal());
    CZorRegistry reg;
    ASSERT_TRUE(reg.Open());
    ASSERT_TRUE(reg.SetDWORD("EnableAPI", 1));
  }
  // Keeps copies of the 'U' messages alone, so a test can count balance updates without other API
  // traffic getting in the way, and can read them after the sender is done with the originals.
  struct Api final : ILocalApi {
    void CacheAndSendApiMessage(ZORMessage& msg) override {
      if (msg.GetMessageType() == 'U') sent.push_back(msg);
    }
    std::vector<ZORMessage> sent;
  } api;
};

TEST_F(AccountsWithApi, BalancesGoToTheLocalApiAsUWithTheAccountSplit) {
  // The recorder has to be in place before the account is added, because the snapshot itself
  // already sends the first 'U'.
  client->Trading().api = &api;
  AddAccount("BK;BR;CU;AC", {{127, 1}, {5004, 1000}, {5018, 50}, {5027, 900}});
  ASSERT_EQ(api.sent.size(), 1u);
  const ZORMessage& u = api.sent.front();
  std::string text;
  u.GetMessageField(5000, text);
  EXPECT_EQ(text, "BK");
  u.GetMessageField(5003, text);
  EXPECT_EQ(text, "AC");
  double value = 0;
  u.GetMessageField(5024, value);
  // 5024 has a different meaning in each direction: the morning equity in an incoming 'B', the
  // current equity in an outgoing 'U'. Here that is 1000 + 50 credit = 1050.
  EXPECT_EQ(value, 1050.0) << "the current equity";
  u.GetMessageField(5027, value);
  EXPECT_EQ(value, 900.0);
  u.GetMessageField(5018, value);
  EXPECT_EQ(value, 50.0);
  CZorAccount& a = Account("BK;BR;CU;AC");
  a.Lock();
  // The realized P&L changes by 10, but the last argument is FALSE, so the account is updated
  // without a message.
  a.UpdateBalInfo(nullptr, nullptr, 0, 10, 0, FALSE);
  a.Unlock();
  EXPECT_EQ(api.sent.size(), 1u) << "not asked to send";
  // Points the client back at state, so that it is not left aimed at api, a member of this derived
  // fixture that is destroyed before the base fixture's members.
  client->Trading().api = &state;
}

// Each 'U' carries the day's realized P&L as it stands (the sum of the
// position deltas) and the overnight excess as last reported: a position
// update without one keeps the value before. Values differ from the current
// excess, the commission and the delta, so none stands in for another.
TEST_F(AccountsWithApi, EachUCarriesTheDaysRealizedPnLAndTheLastOvernightExcess) {
  client->Trading().api = &api;
  AddAccount("BK;BR;CU;AC", {{127, 1}, {5004, 1000}, {5027, 900}});
  CZorAccount& a = Account("BK;BR;CU;AC");
  // The P&L column is a running sum over the steps: 250, then 250 - 100 = 150, then 150 - 400 =
  // -250, then unchanged. The two excess columns instead hold the last reported value, so each
  // step depends on the ones before it and the order of the rows matters.
  struct Step {
    const char* name;
    double current, overnight;  // kNone: not in the update
    double realizedDelta, commissionDelta;
    double pnl, overnightShown, currentShown;  // 5023, 5032, 5027
  } steps[] = {
      {"both excesses", 800, 700, 250, 7, 250, 700, 800},
      {"neither excess", kNone, kNone, -100, 3, 150, 700, 800},
      {"a loss below zero", 650, 0.5, -400, 0, -250, 0.5, 650},
      {"no P&L change", kNone, 600, 0, 11, -250, 600, 650},
  };
  ASSERT_EQ(api.sent.size(), 1u);
  double value = -1;
  EXPECT_TRUE(api.sent[0].GetMessageField(5023, value));
  EXPECT_EQ(value, 0.0) << "the snapshot's 'U' has no P&L yet";
  // The overnight excess is also present from the start, as 0, until a position update first
  // supplies one.
  EXPECT_TRUE(api.sent[0].GetMessageField(5032, value));
  EXPECT_EQ(value, 0.0);
  std::string text;
  api.sent[0].GetMessageField(5001, text);
  EXPECT_EQ(text, "BR");
  api.sent[0].GetMessageField(5002, text);
  EXPECT_EQ(text, "CU");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Requiring exactly one more message proves that back() belongs to this step. The last step
    // has no P&L change and must still send one.
    const size_t before = api.sent.size();
    a.Lock();
    a.UpdateBalInfo(std::isnan(step.current) ? nullptr : &step.current,
                    std::isnan(step.overnight) ? nullptr : &step.overnight, 0.0, step.realizedDelta,
                    step.commissionDelta, TRUE);
    a.Unlock();
    ASSERT_EQ(api.sent.size(), before + 1);
    const ZORMessage& u = api.sent.back();
    struct Expected {
      int32_t fid;
      double value;
    } fields[] = {{5023, step.pnl}, {5032, step.overnightShown}, {5027, step.currentShown}};
    for (const Expected& f : fields) {
      // Reset before each read, so that a missing field cannot pass on the value left by the field
      // before it.
      value = -12345;
      EXPECT_TRUE(u.GetMessageField(f.fid, value)) << f.fid;
      EXPECT_EQ(value, f.value) << f.fid;
    }
    EXPECT_EQ(Get(a, &CZorAccount::get_DailyRealizedPL), step.pnl);
    EXPECT_EQ(Get(a, &CZorAccount::get_OvernightExcess), step.overnightShown);
  }
  client->Trading().api = &state;
}

// Counters are kept per route name: a route added later that sorts before
// leaves each count with its own route.
TEST_F(Accounts, RouteCountersStayWithTheirRouteWhenTheRoutesAreResorted) {
  // face holds the reference that keeps the route collection alive; the raw routes pointer below
  // is only borrowed from it.
  CComPtr<IZorRoutes> face;
  ASSERT_EQ(client->get_Routes(&face), S_OK);
  auto* routes = static_cast<CZorRoutes*>(face.p);
  routes->Add("NSDQ");
  AddAccount("B;BR;C;1");
  CZorAccount& a = Account("B;BR;C;1");
  a.IncrementTrades("NSDQ");
  a.IncrementTrades("NSDQ");
  a.IncrementCancels("NSDQ");
  a.IncrementShares("NSDQ", 300);
  // This trade is counted before ARCA is in the route list. It must not show under index 0, which
  // is still NSDQ, and must appear once the route is added.
  a.IncrementTrades("ARCA");
  LONG n = -1;
  ASSERT_EQ(a.get_TradesToday(0, &n), S_OK);
  EXPECT_EQ(n, 2);
  // Index 0 now means ARCA and NSDQ moves to 1, so counts held by position would end up with the
  // wrong route.
  routes->Add("ARCA");  // sorts before NSDQ
  // Index -1 gives the total over the routes: 1 + 2 = 3 trades and 300 shares. Indexes that match
  // no route, here 2 and -5, still return S_OK with a count of 0.
  struct Case {
    LONG index;
    HRESULT (CZorAccount::*getter)(LONG, LONG*);
    LONG expected;
  } cases[] = {
      {0, &CZorAccount::get_TradesToday, 1},   {1, &CZorAccount::get_TradesToday, 2},
      {1, &CZorAccount::get_CancelsToday, 1},  {1, &CZorAccount::get_SharesToday, 300},
      {0, &CZorAccount::get_SharesToday, 0},   {-1, &CZorAccount::get_TradesToday, 3},
      {-1, &CZorAccount::get_SharesToday, 300}, {2, &CZorAccount::get_TradesToday, 0},
      {-5, &CZorAccount::get_TradesToday, 0},
  };
  for (const Case& c : cases) {
    n = -1;
    EXPECT_EQ((a.*c.getter)(c.index, &n), S_OK);
    EXPECT_EQ(n, c.expected) << "index " << c.index;
  }
}

// The load state machine, as the dispatcher drives it.
TEST_F(Accounts, LoadQueuesOneLoadAndTheActivityMarkersBringTheAccountToLoaded) {
  AddAccount("B;BR;C;1");
  CZorAccount& a = Account("B;BR;C;1");
  EXPECT_EQ(a.GetState(), asUnloaded) << "on-demand mode: no load of its own";
  EXPECT_EQ(Drain(), 0);
  // The state changes to loading in the call itself, before the queued work has run; the second
  // call finds it loading and queues nothing more.
  EXPECT_EQ(a.Load(), S_OK);
  EXPECT_EQ(a.Load(), S_OK);
  EXPECT_EQ(a.GetState(), asLoading);
  // Discards what was recorded so far, so the lines checked next come from the drained load alone.
  journal.Take();
  EXPECT_EQ(Drain(), 1) << "two Loads queue one load";
  std::vector<std::string> lines = journal.Take();
  EXPECT_TRUE(Contains(lines, "OnAccountLoading B;BR;C;1"));
  EXPECT_TRUE(Contains(lines, "loading.Show Loading account B;BR;C;1 -1"));
  // The 5 and 9 of fields 1051 and 1052 reappear as the first two numbers of the progress line.
  // BEGIN only reports progress; it takes the END to make the account loaded.
  Marker("B;BR;C;1", "BEGIN", {{1051, 5}, {1052, 9}});
  EXPECT_TRUE(Contains(journal.Take(), "loading.ShowWithProgress Loading new activity: account B;BR;C;1 5 9 0 -1"));
  EXPECT_EQ(a.GetState(), asLoading);
  Marker("B;BR;C;1", "END");
  lines = journal.Take();
  EXPECT_TRUE(Contains(lines, "loading.Hide"));
  EXPECT_TRUE(Contains(lines, "OnAccountLoaded B;BR;C;1"));
  EXPECT_EQ(a.GetState(), asLoaded);
  EXPECT_EQ(a.Load(), S_OK);
  EXPECT_EQ(Drain(), 0) << "Load of a loaded account does nothing";
  // An END that carries 1093 and 1095 makes the account unavailable instead of loaded, even when
  // it was loaded already.
  Marker("B;BR;C;1", "END", {{1093, 4}, {1095, 6}});
  lines = journal.Take();
  EXPECT_TRUE(Contains(lines, "loading.Show Trading temporarily unavailable for account B;BR;C;1 5000"));
  EXPECT_EQ(a.GetState(), asUnavailable);
  Marker("B;BR;C;1", nullptr);
  EXPECT_EQ(a.GetState(), asUnavailable) << "a marker without 1011 is ignored";
}

TEST_F(Accounts, WithoutOnDemandModeEveryNewAccountLoadsAtOnce) {
  // Switched off before the first 'B' arrives, because the automatic load starts when the account
  // is created. The second message finds the account already there, so just one load is queued.
  ASSERT_EQ(client->put_OnDemandMode(VARIANT_FALSE), S_OK);
  AddAccount("B;BR;C;1");
  AddAccount("B;BR;C;1", {{5018, 5}});
  EXPECT_EQ(Account("B;BR;C;1").GetState(), asLoading);
  journal.Take();
  EXPECT_EQ(Drain(), 1);
  EXPECT_TRUE(Contains(journal.Take(), "OnAccountLoading B;BR;C;1"));
}

TEST_F(Accounts, BalanceEventsAreHeldUntilTheAccountIsLoaded) {
  AddAccount("B;BR;C;1", {{127, 1}, {5004, 100}});
  AddAccount("B;BR;C;1", {{5018, 7}});
  // From here the account is loading rather than unloaded; the update after it shows that events
  // are held in this state too.
  Account("B;BR;C;1").Load();
  Drain();
  AddAccount("B;BR;C;1", {{5018, 8}});
  EXPECT_TRUE(Matching(journal.Take(), "OnBalanceUpdate").empty());
  Marker("B;BR;C;1", "BEGIN");
  Marker("B;BR;C;1", "END");
  AddAccount("B;BR;C;1", {{5018, 9}});
  // Exactly one line since the journal was last taken: the updates held earlier are not replayed
  // one by one when the load ends.
  EXPECT_EQ(Matching(journal.Take(), "OnBalanceUpdate"), std::vector<std::string>{"OnBalanceUpdate B;BR;C;1"});
  AddAccount("X;X;X;X", {{5018, 9}});
  EXPECT_TRUE(Matching(journal.Take(), "OnBalanceUpdate").empty()) << "a new account is not loaded yet";
}

// The end of the account list reloads the loaded and the unavailable
// accounts, and only them.
TEST_F(Accounts, TheEndOfTheAccountListReloadsOnlyLoadedAndUnavailableAccounts) {
  // Each account is named after the state it is brought to, and the names double as the expected
  // starting points below.
  for (const char* key : {"K;K;K;unloaded", "K;K;K;loading", "K;K;K;loaded", "K;K;K;unavailable"}) AddAccount(key);
  Account("K;K;K;loading").Load();
  LoadFully("K;K;K;loaded");
  LoadFully("K;K;K;unavailable");
  // Becomes unavailable from loaded, through the same kind of END marker that finishes a load.
  Marker("K;K;K;unavailable", "END", {{1093, 4}, {1095, 6}});
  Drain();
  EndAccountList();
  EXPECT_EQ(Account("K;K;K;unloaded").GetState(), asUnloaded);
  // Its load has already run in Drain, but no markers have come back, so it is still loading and
  // is not started again.
  EXPECT_EQ(Account("K;K;K;loading").GetState(), asLoading);
  EXPECT_EQ(Account("K;K;K;loaded").GetState(), asReloading);
  EXPECT_EQ(Account("K;K;K;unavailable").GetState(), asReloading);
  journal.Take();
  // A reload is finished by the same BEGIN and END pair as a first load, and OnAccountLoaded fires
  // again.
  Marker("K;K;K;loaded", "BEGIN");
  Marker("K;K;K;loaded", "END");
  EXPECT_TRUE(Contains(journal.Take(), "OnAccountLoaded K;K;K;loaded"));
  EXPECT_EQ(Account("K;K;K;loaded").GetState(), asLoaded);
}

TEST_F(Accounts, RoutingStatusMarksAndReloadsTheAccountsOfThatRoutingId) {
  // Two accounts share R1 and differ only in being loaded, which shows that the status skips an
  // unloaded account. The one on R2 shows that other routing ids are left alone.
  struct Setup {
    const char* key;
    const char* routingId;
    bool load;
  } setups[] = {{"R;1;C;unloaded", "R1", false}, {"R;1;C;loaded", "R1", true}, {"R;2;C;loaded", "R2", true}};
  for (const Setup& s : setups) {
    ZORMessage msg = Message('B', s.key);
    msg.SetMessageField(1065, s.routingId);
    Process(msg);
    if (s.load) LoadFully(s.key);
  }
  client->Trading().accounts->UpdateRoutingStatus("R1", false);
  EXPECT_EQ(Account("R;1;C;unloaded").GetState(), asUnloaded);
  EXPECT_EQ(Account("R;1;C;loaded").GetState(), asUnavailable);
  EXPECT_EQ(Account("R;2;C;loaded").GetState(), asLoaded);
  // Routing coming back does not make the account loaded directly: it goes to reloading, where it
  // needs its activity markers again.
  client->Trading().accounts->UpdateRoutingStatus("R1", true);
  EXPECT_EQ(Account("R;1;C;unloaded").GetState(), asUnloaded);
  EXPECT_EQ(Account("R;1;C;loaded").GetState(), asReloading);
  EXPECT_EQ(Account("R;2;C;loaded").GetState(), asLoaded);
}

// Keys are matched exactly; the server's ':' form reaches the same account.
TEST_F(Accounts, LookUpsByKeyWithColonsAndSemicolons) {
  // The key arrives with ':' and is stored with ';'. The conversion belongs to message handling,
  // so the look-ups below find nothing under the ':' form.
  Process(Message('B', "B1:BR:C1:A1"));
  EXPECT_EQ(client->Trading().accounts->GetCount(), 1);
  ITradingAccounts& seam = *client->Trading().accounts;
  EXPECT_TRUE(seam.FindBySemiDelimited("B1;BR;C1;A1"));
  EXPECT_FALSE(seam.FindBySemiDelimited("B1:BR:C1:A1"));
  EXPECT_FALSE(seam.FindBySemiDelimited("b1;BR;C1;A1"));
  EXPECT_TRUE(seam.Find("B1", "BR", "C1", "A1"));
  CComBSTR b(L"B1"), br(L"BR"), c(L"C1"), a(L"A1"), colon(L"B1:BR:C1:A1");
  CComPtr<IZorAccount> found;
  EXPECT_EQ(accounts->Find(b, br, c, a, &found), S_OK);
  EXPECT_EQ(KeyOf(found), "B1;BR;C1;A1");
  // Emptied before it is reused, because CComPtr's address-of operator expects a null pointer and
  // would otherwise lose the reference it holds.
  found.Release();
  // Not found is S_FALSE with a null result, which SUCCEEDED() would take for success; callers
  // have to check the pointer or compare with S_OK.
  EXPECT_EQ(accounts->FindBySemiDelimited(colon, &found), S_FALSE);
  EXPECT_FALSE(found);
  // An activity marker in the ':' form finds its account.
  Account("B1;BR;C1;A1").Load();
  Drain();
  ZORMessage end = Message('M', "B1:BR:C1:A1");
  end.SetMessageField(1011, "END");
  Process(end);
  EXPECT_EQ(Account("B1;BR;C1;A1").GetState(), asLoaded);
}

// A number that names one account finds it; one that several accounts
// share, or that is one's customer number and another's account number,
// finds none rather than whichever came last.
TEST_F(Accounts, CustomerOrAccountNumbersFindOnlyTheAccountTheyName) {
  for (const char* key : {"1;1;100;A1", "1;1;100;A2", "1;1;200;300", "1;1;300;B9", "1;1;77;77"}) AddAccount(key);
  // Number 100 is the customer of two accounts, and 300 is one account's own number and another's
  // customer number, so both find nothing. 77 is both numbers of a single account and is therefore
  // still unambiguous.
  struct Case {
    const wchar_t* number;
    const char* expected;
  } cases[] = {{L"100", "(none)"}, {L"A1", "1;1;100;A1"}, {L"300", "(none)"}, {L"B9", "1;1;300;B9"},
               {L"77", "1;1;77;77"}, {L"200", "1;1;200;300"}, {L"nope", "(none)"}, {L"", "(none)"}};
  CComPtr<IZorAccountsPriv> priv;
  ASSERT_EQ(accounts->QueryInterface(ZorIIDOf<IZorAccountsPriv>(), reinterpret_cast<void**>(&priv)), S_OK);
  for (const Case& c : cases) {
    CComBSTR number(c.number);
    CComPtr<IZorAccount> found;
    // Unlike FindBySemiDelimited, this look-up returns S_OK even when nothing is found; only the
    // null pointer tells, which KeyOf renders as "(none)".
    EXPECT_EQ(priv->FindByCustOrAccount(number, &found), S_OK);
    EXPECT_EQ(KeyOf(found), c.expected) << ZorUtf8FromBstr(number);
  }
}

// Adds readers for the recent list, the saved text and the default account, all through the
// collection's COM getters, so the tests compare plain strings.
class SavedList : public AccountsFixture {
 protected:
  // Numbers the keys from 0, so the collection's first account is B;B;C;0.
  void AddNumbered(int count) {
    for (int i = 0; i < count; ++i) AddAccount("B;B;C;" + std::to_string(i));
  }
  std::vector<std::string> MRU() {
    std::vector<std::string> keys;
    LONG n = 0;
    accounts->get_MRUCount(&n);
    for (LONG i = 0; i < n; ++i) {
      CComPtr<IZorAccount> a;
      EXPECT_EQ(accounts->get_MRUItem(i, &a), S_OK);
      keys.push_back(KeyOf(a));
    }
    return keys;
  }
  std::string Saved() {
    CComBSTR text;
    EXPECT_EQ(accounts->get_SavedList(&text), S_OK);
    return ZorUtf8FromBstr(text);
  }
  std::string Default() {
    CComPtr<IZorAccount> a;
    EXPECT_EQ(accounts->get_DefaultAccount(&a), S_OK);
    return KeyOf(a);
  }
  // Take empties the whole journal, so a second call sees only events fired since the first, and
  // lines of other kinds are dropped with them.
  std::vector<std::string> DefaultEvents() { return Matching(journal.Take(), "OnDefaultAccountChanged"); }
};

TEST_F(SavedList, VerificationRebuildsTheListFromSavedKeysThenTheAccounts) {
  // Saved keys come first in their saved order, then the remaining accounts fill up to ten: with
  // 20 accounts and 5 saved, the list is 5, 0 to 4, then 6 to 9. Twelve saved keys lose their last
  // two. A key with no account is skipped and a repeated one is listed once. With one account or
  // none, no event fires.
  struct Case {
    int accounts;
    std::string saved;
    std::vector<std::string> mru;
    std::string defaultEvent;  // empty: none
  } cases[] = {
      {20, "B;B;C;5,",
       {"B;B;C;5", "B;B;C;0", "B;B;C;1", "B;B;C;2", "B;B;C;3", "B;B;C;4", "B;B;C;6", "B;B;C;7", "B;B;C;8", "B;B;C;9"},
       "B;B;C;5"},
      {12, "B;B;C;11,B;B;C;10,B;B;C;9,B;B;C;8,B;B;C;7,B;B;C;6,B;B;C;5,B;B;C;4,B;B;C;3,B;B;C;2,B;B;C;1,B;B;C;0,",
       {"B;B;C;11", "B;B;C;10", "B;B;C;9", "B;B;C;8", "B;B;C;7", "B;B;C;6", "B;B;C;5", "B;B;C;4", "B;B;C;3", "B;B;C;2"},
       "B;B;C;11"},
      {3, "gone;x;y;z,B;B;C;2,B;B;C;2,", {"B;B;C;2", "B;B;C;0", "B;B;C;1"}, "B;B;C;2"},
      {1, "B;B;C;0,", {"B;B;C;0"}, ""},
      {0, "B;B;C;0,", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    // Clears the accounts and the recent list of the row before; the saved text is then set anew
    // for this row.
    accounts->EmptyMap();
    AddNumbered(c.accounts);
    CComBSTR saved(c.saved.c_str());
    ASSERT_EQ(accounts->put_SavedList(saved), S_OK);
    // Drops whatever the setup recorded, so the events counted are those of the verification
    // alone.
    journal.Take();
    ASSERT_EQ(accounts->VerifySavedList(), S_OK);
    EXPECT_EQ(MRU(), c.mru);
    const std::vector<std::string> fired = DefaultEvents();
    if (c.defaultEvent.empty()) EXPECT_TRUE(fired.empty());
    else EXPECT_EQ(fired, std::vector<std::string>{"OnDefaultAccountChanged " + c.defaultEvent});
  }
}

TEST_F(SavedList, TheSavedTextIsTheRecentListAndSurvivesEmptying) {
  AddNumbered(3);
  CComBSTR saved(L"keep,me,");
  accounts->put_SavedList(saved);
  EXPECT_EQ(Saved(), "keep,me,") << "an empty recent list gives the stored text";
  // Once the recent list has an entry, the text is built from it and no longer from what was
  // stored. Newest comes first and a comma follows each key, the last one included.
  accounts->MRUInsertHead(&Account("B;B;C;2"));
  accounts->MRUInsertHead(&Account("B;B;C;0"));
  EXPECT_EQ(Saved(), "B;B;C;0,B;B;C;2,");
  // Disconnect and reconnect: the order comes back through the saved list.
  accounts->EmptyMap();
  EXPECT_EQ(Default(), "(none)");
  EXPECT_EQ(Saved(), "B;B;C;0,B;B;C;2,");
  AddNumbered(3);
  // 0 and 2 come back in their saved order, and 1, which was never in the list, is added behind
  // them.
  accounts->VerifySavedList();
  EXPECT_EQ(MRU(), (std::vector<std::string>{"B;B;C;0", "B;B;C;2", "B;B;C;1"}));
}

TEST_F(SavedList, InsertingMovesAnAccountToTheFrontAndKeepsTenAtMost) {
  AddNumbered(12);
  for (int i = 0; i < 3; ++i) accounts->MRUInsertHead(&Account("B;B;C;" + std::to_string(i)));
  EXPECT_EQ(MRU(), (std::vector<std::string>{"B;B;C;2", "B;B;C;1", "B;B;C;0"}));
  journal.Take();
  // Moves the entry from the tail to the head without leaving a second copy, and as a new head it
  // also becomes the default.
  EXPECT_EQ(accounts->MRUInsertHead(&Account("B;B;C;0")), S_OK);
  EXPECT_EQ(MRU(), (std::vector<std::string>{"B;B;C;0", "B;B;C;2", "B;B;C;1"}));
  EXPECT_EQ(DefaultEvents(), std::vector<std::string>{"OnDefaultAccountChanged B;B;C;0"});
  EXPECT_EQ(accounts->MRUInsertHead(&Account("B;B;C;0")), S_OK);
  EXPECT_TRUE(DefaultEvents().empty()) << "already the default";
  // Nine inserts on top of three entries make twelve. 11 down to 3 take the first nine places and
  // 0, the head before the loop, takes the tenth, so 2 and 1 drop off.
  for (int i = 3; i < 12; ++i) accounts->MRUInsertHead(&Account("B;B;C;" + std::to_string(i)));
  const std::vector<std::string> mru = MRU();
  // A fatal check, since front() and back() on an empty vector would be undefined.
  ASSERT_EQ(mru.size(), 10u);
  EXPECT_EQ(mru.front(), "B;B;C;11");
  EXPECT_EQ(mru.back(), "B;B;C;0") << "the two oldest went";
  journal.Take();
  EXPECT_EQ(accounts->MRUInsertAt(&Account("B;B;C;0"), 3), S_OK);
  EXPECT_EQ(MRU()[3], "B;B;C;0");
  EXPECT_TRUE(DefaultEvents().empty()) << "only a new head changes the default";
  EXPECT_EQ(Default(), "B;B;C;11");
  EXPECT_EQ(accounts->MRUInsertAt(nullptr, 0), E_POINTER);
  EXPECT_EQ(accounts->MRUInsertAt(&Account("B;B;C;0"), 11), E_INVALIDARG);
  EXPECT_EQ(accounts->MRUInsertAt(&Account("B;B;C;0"), -1), E_INVALIDARG);
  // An account from outside the collection is refused. Being a COM object, it is given up with
  // Release rather than delete.
  zortest::FakeAccount* foreign = new zortest::FakeAccount;
  EXPECT_EQ(accounts->MRUInsertHead(foreign), E_INVALIDARG) << "not one of the collection's accounts";
  foreign->Release();
}

TEST_F(SavedList, TheDefaultFallsBackToTheRecentHeadThenTheFirstAccountSilently) {
  EXPECT_EQ(Default(), "(none)");
  AddNumbered(3);
  EXPECT_EQ(Default(), "B;B;C;0") << "no default, no recent list: the first account";
  EXPECT_TRUE(DefaultEvents().empty());
  accounts->put_DefaultAccount(nullptr);
  // Inserting at index 0 makes this account the default as well, so the default has to be cleared
  // again before the fallback to the list's head can be seen.
  accounts->MRUInsertAt(&Account("B;B;C;1"), 0);
  accounts->put_DefaultAccount(nullptr);
  journal.Take();
  EXPECT_EQ(Default(), "B;B;C;1") << "the recent list's head";
  EXPECT_TRUE(DefaultEvents().empty());
  // The setter fires each time it is called, while MRUInsertHead stays silent for an account that
  // is already the default.
  accounts->put_DefaultAccount(&Account("B;B;C;2"));
  accounts->put_DefaultAccount(&Account("B;B;C;2"));
  EXPECT_EQ(DefaultEvents(), (std::vector<std::string>{"OnDefaultAccountChanged B;B;C;2",
                                                        "OnDefaultAccountChanged B;B;C;2"}))
      << "fired even when unchanged";
  TradingAccountPtr viaSeam = client->Trading().accounts->DefaultAccount();
  ASSERT_TRUE(viaSeam);
  EXPECT_EQ(viaSeam->GetSemiDelimited(), "B;B;C;2");
}

TEST_F(Accounts, ItemsEnumerationAndLoadAll) {
  for (const char* key : {"E;E;E;1", "E;E;E;2"}) AddAccount(key);
  LONG count = 0;
  accounts->get_Count(&count);
  EXPECT_EQ(count, 2);
  CComPtr<IZorAccount> item;
  // Valid indexes run from 0 to Count - 1, so with two accounts index 2 is already out of range.
  EXPECT_EQ(accounts->get_Item(2, &item), E_INVALIDARG);
  EXPECT_EQ(accounts->get_Item(-1, &item), E_INVALIDARG);
  EXPECT_EQ(accounts->get_Item(1, &item), S_OK);
  EXPECT_EQ(KeyOf(item), "E;E;E;2");
  CComPtr<IUnknown> unk;
  ASSERT_EQ(accounts->get__NewEnum(&unk), S_OK);
  CComPtr<IEnumVARIANT> items;
  ASSERT_EQ(unk->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&items)), S_OK);
  accounts->EmptyMap();  // the snapshot owns its references
  std::vector<std::string> keys;
  VARIANT v;
  // The variant must be initialized before its first use, since VariantClear acts on whatever type
  // it finds there.
  VariantInit(&v);
  // Next returns S_FALSE when no item is left, which ends the loop; testing with SUCCEEDED() would
  // never stop it.
  while (items->Next(1, &v, nullptr) == S_OK) {
    CComPtr<IZorAccount> a;
    v.pdispVal->QueryInterface(ZorIIDOf<IZorAccount>(), reinterpret_cast<void**>(&a));
    keys.push_back(KeyOf(a));
    // Releases the reference that Next put into the variant; the CComPtr above holds its own.
    // Without this, the next item would overwrite the pointer and leak the account.
    VariantClear(&v);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"E;E;E;1", "E;E;E;2"}));

  // The items' lock is the collection's own and re-entrant: its members work
  // under it, and released as often as taken it lets another thread in.
  ASSERT_EQ(accounts->LockItems(), S_OK);
  ASSERT_EQ(accounts->LockItems(), S_OK);
  EXPECT_EQ(accounts->get_Count(&count), S_OK);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(accounts->UnlockItems(), S_OK);
  EXPECT_EQ(accounts->UnlockItems(), S_OK);
  CComPtr<IZorAccounts> list = accounts;
  // The lock is tried from another thread because this one could take a re-entrant lock again even
  // if a release were missing. Capturing list by value gives that thread its own reference to the
  // collection.
  EXPECT_TRUE(zortest::FinishesOnAnotherThread([list] {
    list->LockItems();
    list->UnlockItems();
  }));

  // EmptyMap removed the earlier accounts, so they are added again; LoadAll then queues one load
  // for each.
  for (const char* key : {"E;E;E;1", "E;E;E;2"}) AddAccount(key);
  EXPECT_EQ(accounts->LoadAll(), S_OK);
  EXPECT_EQ(Drain(), 2);
  CComBSTR target(L"T");
  // After an Init with the admin login flag, LoadAll refuses with E_FAIL.
  ASSERT_EQ(client->Init(target, CZorOrderClient::kLoginAdmin, 0, 0), S_OK);
  EXPECT_EQ(accounts->LoadAll(), E_FAIL);
}

}  // namespace
}  // namespace accountstest

namespace accountstest {
namespace {

// Hosts that bind late reach the account's and the collection's members by
// name with their dispatch ids.
TEST_F(Accounts, LateBoundReadsReachTheMembersByName) {
  AddAccount("L;L;L;1", {{127, 8}, {5004, 1000}});
  Account("L;L;L;1").IncrementTrades("ANY");
  // The ids are written out as numbers because hosts may rely on them: renumbering a member must
  // fail here. The prefix of the expected text is the variant type, 8 for a string, 3 for a 32-bit
  // integer and 5 for a double, so a changed result type fails too.
  struct Case {
    IDispatch* object;
    const wchar_t* name;
    DISPID id;
    bool withIndex;
    std::string expected;  // the result as "vt:value"
  } cases[] = {
      {&Account("L;L;L;1"), L"SemiDelimited", 5, false, "8:L;L;L;1"},
      {&Account("L;L;L;1"), L"TradesToday", 10, true, "3:1"},
      {&Account("L;L;L;1"), L"MMRMultiplier", 21, false, "5:3.33333"},
      {&Account("L;L;L;1"), L"State", 27, false, "3:0"},
      {static_cast<IZorAccounts*>(accounts), L"Count", 1, false, "3:1"},
  };
  // to_string prints six decimals, so 3.33333 comes out as "3.333330"; cutting it to seven
  // characters gives "3.33333". A type not handled here renders as "?" and matches no row.
  auto render = [](const VARIANT& v) {
    std::string value = v.vt == VT_BSTR ? ZorUtf8FromBstr(v.bstrVal)
                        : v.vt == VT_I4 ? std::to_string(v.lVal)
                        : v.vt == VT_R8 ? std::to_string(v.dblVal).substr(0, 7)
                                        : "?";
    return std::to_string(v.vt) + ":" + value;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ZorUtf8FromWide(c.name));
    LPOLESTR names[] = {const_cast<LPOLESTR>(c.name)};
    DISPID id = DISPID_UNKNOWN;
    ASSERT_EQ(c.object->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    EXPECT_EQ(id, c.id);
    // For TradesToday the index -1 asks for the total, which counts the trade on ANY although no
    // such route was added. Both variants release what they hold at the end of the round.
    CComVariant arg(LONG{-1}), result;
    // Members without an index get an argument count of 0 and a null array; the index is passed by
    // position, so no named arguments are given.
    DISPPARAMS params{c.withIndex ? &arg : nullptr, nullptr, c.withIndex ? 1U : 0U, 0};
    ASSERT_EQ(c.object->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &params, &result, nullptr, nullptr), S_OK);
    EXPECT_EQ(render(result), c.expected);
  }
}

}  // namespace
}  // namespace accountstest

namespace accountstest {
namespace {

// Puts a recording factory in place of the account journals. It writes to the same journal as the
// other events, so its lines can be read with Take.
class AccountsWithJournal : public AccountsFixture {
 protected:
  void BeforeClient() override { SetAccountJournals(&journals); }
  // The base teardown runs first, so journals closed during it still reach the recorder. Only then
  // is the pointer cleared, before the journals member it refers to is destroyed.
  void TearDown() override {
    AccountsFixture::TearDown();
    SetAccountJournals(nullptr);
  }
  RecordingJournals journals{journal};
};

// The day's journal is reached through its seam: made per account, loaded
// at the load with new-message processing off, handed each message with an
// execution id of its account, closed at 23:50 and when the list empties.
TEST_F(AccountsWithJournal, EachAccountsJournalIsLoadedFedAndClosed) {
  EXPECT_TRUE(Contains(journal.Take(), "journals.DeleteStaleJournalFiles"));
  AddAccount("J;J;J;1");
  AddAccount("J;J;J;2");
  Account("J;J;J;1").Load();
  Drain();
  EXPECT_TRUE(Contains(journal.Take(), "journal.Load J;J;J;1"));
  EXPECT_TRUE(client->IsProcessingNewMsgs()) << "back on after the replay";
  // This account was never loaded, yet its journal is fed all the same. The 7 of field 1050 is the
  // number recorded with the message, and the ':' key reaches the account stored with ';'.
  ZORMessage fill = Message('E', "J:J:J:2", {{1050, 7}, {1002, 100}});
  fill.SetMessageField(1010, "ORD1");
  Process(fill);
  EXPECT_EQ(Matching(journal.Take(), "journal."), std::vector<std::string>{"journal.Message J;J;J;2 7"});
  client->EndAllJournaling();  // the 23:50 timer's call
  EXPECT_EQ(Matching(journal.Take(), "journal."),
            (std::vector<std::string>{"journal.Close J;J;J;1", "journal.Close J;J;J;2"}));
  accounts->EmptyMap();  // closes them, and so does each account's final release
  std::vector<std::string> closes = Matching(journal.Take(), "journal.");
  // A journal may be closed more than once here, so only the set of closed journals is compared.
  // Sorting comes first because std::unique removes only neighbouring duplicates.
  std::sort(closes.begin(), closes.end());
  closes.erase(std::unique(closes.begin(), closes.end()), closes.end());
  EXPECT_EQ(closes, (std::vector<std::string>{"journal.Close J;J;J;1", "journal.Close J;J;J;2"}));
}

}  // namespace
}  // namespace accountstest
