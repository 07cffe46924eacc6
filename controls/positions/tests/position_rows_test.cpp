// Position rows on a recording quote server: the symbol tests, how a row
// classifies a currency pair and what it subscribes to, its profit and loss,
// market value and margin worked out by hand, which quote changes recompute
// and which only notify, flat and reopened positions, and a row deleted
// while the quote server still holds its callback.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CPosition.h"
#include "PositionSymbols.h"
#include "zorcommon/CActiveXDocControl.h"
#include "symbol_data_fixture.h"
#include <zortest/fake_positions.h>
#include <zortest/log_capture.h>

namespace positionrowstest {
namespace {

using zortest::FakePosition;
using zortest::FakeTradingAccount;
using zortest::QuoteRecordFor;
using zortest::RecordingQuotes;

TEST(PositionSymbols, SuffixForexAndFutureTests) {
  struct Case {
    std::string symbol, cut;
    char kind;
  };
  for (const Case& c : std::vector<Case>{{"IBM (D)", "IBM", 'D'},
                                         {"IBM", "IBM", 0},
                                         {"A (B)  (C)", "A (B)", 'C'},
                                         {"MSFT(", "MSFT", 0},
                                         {"(X)", "", 'X'}}) {
    std::string s = c.symbol;
    EXPECT_EQ(SymbolRemoveDVPSuffix(s), c.kind) << c.symbol;
    EXPECT_EQ(s, c.cut) << c.symbol;
  }
  struct Fx {
    const char* symbol;
    bool forex;
  };
  for (const Fx& c : std::vector<Fx>{{"EUR/USD", true},
                                     {"EUR/USD.X", true},  // 9 characters
                                     {"EURUSD", false},
                                     {"EUR/USDX", false},  // 8
                                     {"EU/RUSD", false},
                                     {"EUR/USD.XY", false}})  // 10
    EXPECT_EQ(IsForexSymbol(c.symbol), c.forex) << c.symbol;
  EXPECT_TRUE(IsFutureSymbol("/ESZ6"));
  EXPECT_FALSE(IsFutureSymbol("ES/Z6"));
  EXPECT_FALSE(IsFutureSymbol(""));
  EXPECT_FALSE(IsFutureSymbol(nullptr));
}

// Counts what rows tell their owner.
struct CountingClient : CPositionClient {
  void OnPositionChanged(CPosition* row) override {
    ++changes;
    last = row;
  }
  int changes = 0;
  CPosition* last = nullptr;
};

class PositionRows : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadSymbolData(dir));
    SetRowQuotes(&quotes);
    TakeLoggedLines();
  }
  void TearDown() override {
    rows.clear();
    SetRowQuotes(nullptr);
    CSharedCOMPtrs::ReleaseThread();
    CSymbolData::GetStaticInstance().Reset();
  }
  // A row for a position of `quantity` at `price` overnight, updated.
  CPosition* Row(const std::string& symbol, LONG quantity, double price = 0, const char* currency = "USD") {
    auto account = std::make_unique<FakeTradingAccount>();
    account->baseCurrency = currency;
    account->mmrMultiplier = 50;
    auto position = std::make_unique<FakePosition>(account.get(), symbol);
    position->overnight = quantity;
    position->overnightPrice = price;
    auto row = std::make_unique<CPosition>(position.get(), &client);
    row->Update();
    accounts.push_back(std::move(account));
    positions.push_back(std::move(position));
    rows.push_back(std::move(row));
    return rows.back().get();
  }
  FakePosition& PositionOf(const CPosition* row) {
    for (auto& p : positions)
      if (p.get() == row->GetPosition()) return *p;
    throw std::logic_error("no such row");
  }
  // Hands the row a quote as the quote server would.
  LONG Quote(CPosition* row, const std::string& symbol, double bid, double ask, double last = 0, LONG volume = 0) {
    QuoteRecordFor record(symbol);
    record->dBid = bid;
    record->dAsk = ask;
    record->dLast = last;
    record->lTotalVolume = volume;
    return row->OnQuoteData(record.get());
  }

  zortest::TempDir dir;
  RecordingQuotes quotes;  // outlives the rows
  CountingClient client;
  std::vector<std::unique_ptr<FakeTradingAccount>> accounts;
  std::vector<std::unique_ptr<FakePosition>> positions;
  std::vector<std::unique_ptr<CPosition>> rows;
};

TEST_F(PositionRows, ClassifiesPairsAndSubscribesToWhatConvertsThem) {
  using V = std::vector<std::string>;
  struct Case {
    const char* symbol;
    const char* currency;
    bool direct, inverted, baseIsAccount;
    const char* pnlPair;
    const char* mvPair;
    V subscribed;
    V logged;
  };
  const std::vector<Case> cases{
      {"EUR/USD", "USD", true, false, false, "", "", {"EUR/USD"}, {}},
      {"USD/JPY", "USD", true, true, true, "", "", {"USD/JPY"}, {}},
      {"EUR/USD", "EUR", true, true, true, "", "", {"EUR/USD"}, {}},
      // A cross: P&L through the pair of JPY and USD (it begins with USD),
      // market value through the pair of EUR and USD.
      {"EUR/JPY", "USD", false, true, false, "USD/JPY", "EUR/USD", {"EUR/JPY", "USD/JPY", "EUR/USD"}, {}},
      {"EUR/CHF", "USD", false, true, false, "USD/CHF", "EUR/USD", {"EUR/CHF", "USD/CHF", "EUR/USD"}, {}},
      // The pair of CHF and USD begins with USD: no market-value pair kept.
      {"CHF/JPY", "USD", false, true, false, "USD/JPY", "", {"CHF/JPY", "USD/JPY"}, {}},
      // No pair of GBP and USD: the P&L pair keeps its direction.
      {"GBP/JPY", "USD", false, true, false, "USD/JPY", "", {"GBP/JPY", "USD/JPY"},
       {"Cannot find USD MV conversions for GBP/JPY"}},
      {"AUD/NZD", "USD", false, false, false, "", "", {"AUD/NZD"},
       {"Cannot find USD PnL conversions for AUD/NZD", "Cannot find USD MV conversions for AUD/NZD"}},
      // A delivery-versus-payment suffix is not subscribed.
      {"IBM (D)", "USD", true, false, false, "", "", {"IBM"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.symbol) + " in " + c.currency);
    CPosition* row = Row(c.symbol, 1000, 1.0, c.currency);
    EXPECT_EQ(row->IsForex() != FALSE, std::string(c.symbol).find('/') != std::string::npos);
    EXPECT_EQ(row->IsDirect() != FALSE, c.direct);
    EXPECT_EQ(row->IsInverted() != FALSE, c.inverted);
    EXPECT_EQ(row->IsBaseAccountCurrency() != FALSE, c.baseIsAccount);
    EXPECT_EQ(row->GetPnLConversionSymbol(), c.pnlPair);
    EXPECT_EQ(row->GetMVConversionSymbol(), c.mvPair);
    EXPECT_EQ(quotes.SymbolsOf(row->GetNotify()), c.subscribed);
    V logged;
    for (const LoggedLine& line : TakeLoggedLines())
      if (line.severity == 5) logged.push_back(line.text);
    EXPECT_EQ(logged, c.logged);
  }
  EXPECT_EQ(rows[8]->GetSymbol(), "IBM");
}

TEST_F(PositionRows, ProfitLossMarketValueAndMarginByHand) {
  struct Case {
    const char* symbol;
    LONG quantity;
    double price;
    // Quotes handed to the row: symbol, bid, ask, last.
    struct Q {
      const char* symbol;
      double bid, ask, last;
    };
    std::vector<Q> quotesGiven;
    double pnl, marketValue, futuresOvernight;
  };
  const std::vector<Case> cases{
      // No quote yet: marked at its own price.
      {"IBM", 100, 10, {}, 0, 1000, 0},
      {"IBM", 100, 10, {{"IBM", 11.9, 12.1, 12}}, 200, 1200, 0},
      {"IBM", -50, 20, {{"IBM", 17.9, 18.1, 18}}, 100, -900, 0},
      // Traded in CAD: scaled by what one CAD is in USD (1 / 1.25).
      {"CAT.RY", 100, 10, {{"CAT.RY", 0, 0, 12}}, 160, 960, 0},
      // A future short 3: the root's overnight margin for each contract.
      {"/ESZ6", -3, 5000, {{"/ESZ6", 0, 0, 4990}}, 30, -14970, 12000},
      // A long pair closes at the bid, a short at the ask.
      {"EUR/USD", 10000, 1.10, {{"EUR/USD", 1.12, 1.1202, 0}}, 200, 11200, 0},
      {"EUR/USD", -10000, 1.10, {{"EUR/USD", 1.0798, 1.08, 0}}, 200, -10800, 0},
      // JPY profit into USD by the pair's own rate; the value is the USD held.
      {"USD/JPY", 10000, 150, {{"USD/JPY", 160, 160.02, 0}}, 625, 10000, 0},
      // A cross: P&L by the USD/JPY mid, value by the EUR/USD mid.
      {"EUR/JPY", 10000, 160, {{"EUR/JPY", 161, 161.02, 0}, {"USD/JPY", 124.99, 125.01, 0}, {"EUR/USD", 1.09, 1.11, 0}},
       80, 11000, 0},
      // No market-value pair: the value in JPY, into USD as the P&L goes.
      {"CHF/JPY", 10000, 100, {{"CHF/JPY", 101, 101.02, 0}, {"USD/JPY", 124.99, 125.01, 0}}, 80, 8080, 0},
      // The conversion pair has no rate yet: nothing to show in USD.
      {"EUR/JPY", 10000, 160, {{"EUR/JPY", 161, 161.02, 0}}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol + std::string(" ") + std::to_string(c.quantity));
    CPosition* row = Row(c.symbol, c.quantity, c.price);
    for (const Case::Q& q : c.quotesGiven) Quote(row, q.symbol, q.bid, q.ask, q.last);
    EXPECT_NEAR(row->GetPNL(), c.pnl, 1e-6);
    EXPECT_NEAR(row->GetMarketValue(), c.marketValue, 1e-6);
    EXPECT_NEAR(row->GetFuturesOvernightReq(), c.futuresOvernight, 1e-9);
    if (row->IsForex()) {
      // Margin: the value over the account's multiplier of 50.
      EXPECT_NEAR(row->GetForexMarginReq(), std::abs(c.marketValue) / 50, 1e-6);
    }
  }
}

TEST_F(PositionRows, AveragePriceWeighsOvernightAndIntraday) {
  CPosition* row = Row("IBM", 100, 10);
  FakePosition& p = PositionOf(row);
  p.intraday = 50;
  p.intradayPrice = 13;
  p.commission = 2.5;
  row->Update();
  EXPECT_DOUBLE_EQ(row->GetAveragePrice(), 11.0);
  EXPECT_EQ(row->GetQuantity(), 150);
  EXPECT_DOUBLE_EQ(row->GetCommission(), 2.5);
  p.overnight = 0;
  p.intraday = 0;
  row->Update();
  EXPECT_EQ(row->GetAveragePrice(), 0.0);
}

TEST_F(PositionRows, ChangeMaskDecidesBetweenRecomputingAndNotifying) {
  CPosition* stock = Row("IBM", 100, 10);
  CPosition* cross = Row("EUR/JPY", 10000, 160);
  struct Case {
    CPosition* row;
    const char* symbol;
    double bid, ask;
    LONG volume;
    int recomputed, notified;
    const char* why;
  };
  const std::vector<Case> cases{
      {stock, "IBM", 11, 12, 100, 1, 1, "a first quote"},
      {stock, "IBM", 11, 12, 100, 0, 0, "nothing changed"},
      {stock, "IBM", 11, 12, 200, 0, 1, "volume only: notify"},
      {stock, "IBM", 11.5, 12, 200, 1, 1, "the bid moved"},
      {stock, "MSFT", 1, 2, 5, 0, 0, "another symbol"},
      {cross, "EUR/JPY", 161, 162, 1, 1, 1, "the pair's first quote"},
      {cross, "EUR/JPY", 161, 162, 2, 0, 1, "the pair's volume"},
      {cross, "USD/JPY", 125, 126, 1, 1, 1, "the P&L pair's first quote"},
      {cross, "USD/JPY", 125, 126, 2, 1, 1, "the P&L pair's volume still recomputes"},
      {cross, "EUR/USD", 1.1, 1.2, 1, 1, 1, "the value pair's first quote"},
      {cross, "EUR/USD", 1.1, 1.2, 2, 0, 1, "the value pair's volume"},
      {cross, "GBP/USD", 9, 10, 1, 0, 0, "a symbol of none of its pairs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    FakePosition& p = PositionOf(c.row);
    const int readsBefore = p.aggregateReads, changesBefore = client.changes;
    Quote(c.row, c.symbol, c.bid, c.ask, 0, c.volume);
    EXPECT_EQ(p.aggregateReads - readsBefore, c.recomputed);
    EXPECT_EQ(client.changes - changesBefore, c.notified);
    if (c.notified) {
      EXPECT_EQ(client.last, c.row);
    }
  }
  // The unrelated record left the cross's own quote as it was: P&L of the
  // pair at 161 by the USD/JPY mid of 125.5.
  EXPECT_NEAR(cross->GetPNL(), 10000 * (161 - 160) / 125.5, 1e-6);
}

TEST_F(PositionRows, FlatDropsSubscriptionsAndReopeningMakesThemAgain) {
  CPosition* row = Row("EUR/JPY", 10000, 160);
  EXPECT_EQ(quotes.TakeCalls(), (std::vector<std::string>{"advise EUR/JPY 1", "advise USD/JPY 1", "advise EUR/USD 1"}));
  row->Update();  // still open: nothing again
  EXPECT_TRUE(quotes.TakeCalls().empty());
  FakePosition& p = PositionOf(row);
  p.overnight = 0;
  row->Update();
  EXPECT_FALSE(row->IsAdvised());
  EXPECT_EQ(quotes.TakeCalls(), std::vector<std::string>{"unadvise all"});
  row->Update();  // flat stays quiet
  EXPECT_TRUE(quotes.TakeCalls().empty());
  p.intraday = -5000;
  row->Update();
  EXPECT_EQ(quotes.TakeCalls(), (std::vector<std::string>{"advise EUR/JPY 1", "advise USD/JPY 1", "advise EUR/USD 1"}));
}

TEST_F(PositionRows, FlatRowIsNeverSubscribedAndWithoutQuoteServerTriesAgain) {
  CPosition* flat = Row("IBM", 0);
  EXPECT_FALSE(flat->IsAdvised());
  EXPECT_TRUE(quotes.SymbolsOf(flat->GetNotify()).empty());
  SetRowQuotes(nullptr);
  CPosition* row = Row("MSFT", 10, 5);
  EXPECT_FALSE(row->IsAdvised());
  SetRowQuotes(&quotes);
  row->Update();
  EXPECT_EQ(quotes.SymbolsOf(row->GetNotify()), std::vector<std::string>{"MSFT"});
}

TEST_F(PositionRows, DeletedRowIsDetachedFromTheQuoteServer) {
  CPosition* row = Row("IBM", 100, 10);
  IZorQuotesNotify* notify = row->GetNotify();
  notify->AddRef();  // as a late caller would hold it
  quotes.TakeCalls();
  rows.clear();
  EXPECT_EQ(quotes.TakeCalls(), std::vector<std::string>{"unadvise all"});
  EXPECT_TRUE(quotes.subscribed.empty());
  QuoteRecordFor record("IBM");
  record->dLast = 12;
  EXPECT_EQ(notify->OnQuoteData(record.get()), S_OK);  // reaches no row
  EXPECT_EQ(client.changes, 0);
  EXPECT_EQ(notify->OnTSData(nullptr), E_NOTIMPL);
  notify->Release();
}

}  // namespace
}  // namespace positionrowstest
