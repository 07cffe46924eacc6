// Position rows on the registered quote server, logged on to the test quote
// feed over loopback, in the test thread's single-threaded apartment: the
// feed's quotes reach a row on the thread that subscribed, the row's profit
// and loss follow them, a cross subscribes its conversion pairs, a position
// that goes flat gives up its symbols and takes them up again when it
// reopens, and a deleted row leaves no subscription behind.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "CPosition.h"
#include "zorcommon/CActiveXDocControl.h"
#include "symbol_data_fixture.h"
#include "win/thread.h"
#include <zortest/fake_positions.h>
#include <zortest/pump_until.h>
#include <zortest/quotes_on_feed.h>
#include <zortest/registration.h>

namespace positionrowstest {
namespace {

using std::chrono::milliseconds;
constexpr milliseconds kWait{10000};

// Counts notifications, and separately those that arrive on a thread other than the one that
// created the client.
struct ThreadClient : CPositionClient {
  void OnPositionChanged(CPosition*) override {
    ++changes;
    if (GetCurrentThreadId() != thread) ++otherThread;
  }
  DWORD thread = GetCurrentThreadId();
  int changes = 0, otherThread = 0;
};

class PositionFeed : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadSymbolData(dir));
    ASSERT_TRUE(zortest::Register("libZorQuote.so"));
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    apartment = true;
    feed = zortest::StartDemoFeed();
    ASSERT_TRUE(zortest::ConnectQuotesToFeed(*feed, quotes, kWait));
    SetRowQuotes(quotes);
  }
  void TearDown() override {
    // Rows go first: each still unsubscribes in its destructor and holds a pointer to a position
    // owned by this fixture.
    rows.clear();
    SetRowQuotes(nullptr);
    CSharedCOMPtrs::ReleaseThread();
    if (quotes) quotes->Disconnect();
    quotes.Release();
    if (feed) feed->stop();
    // TearDown also runs when SetUp stopped early, so the apartment is left only if it was
    // entered.
    if (apartment) CoUninitialize();
    CSymbolData::GetStaticInstance().Reset();
  }
  // Rows and positions are stored at the same index, so a test can change positions[0] and update
  // the first row to see the effect.
  CPosition* Row(const std::string& symbol, LONG quantity, double price) {
    auto position = std::make_unique<zortest::FakePosition>(&account, symbol);
    position->overnight = quantity;
    position->overnightPrice = price;
    rows.push_back(std::make_unique<CPosition>(position.get(), &client));
    rows.back()->Update();
    positions.push_back(std::move(position));
    return rows.back().get();
  }
  static testservers::QuoteRecord Quote(const std::string& symbol, double bid, double ask, double last) {
    testservers::QuoteRecord q;
    q.symbol = symbol;
    q.bid = bid;
    q.ask = ask;
    q.last = last;
    q.volume = 1000;
    return q;
  }
  // Runs the thread's message loop while waiting, since calls into a single-threaded apartment are
  // delivered through it; a plain sleep would hold the quotes back.
  bool PumpUntil(const std::function<bool()>& done) { return zortest::PumpUntil(done, kWait, milliseconds(5)); }

  zortest::TempDir dir;
  bool apartment = false;
  std::unique_ptr<testservers::QuoteFeed> feed;
  zortest::FakeTradingAccount account;
  ThreadClient client;
  CComPtr<IZorQuotes> quotes;
  std::vector<std::unique_ptr<zortest::FakePosition>> positions;
  // Declared after the positions, account and client, so that rows are destroyed before what they
  // point to.
  std::vector<std::unique_ptr<CPosition>> rows;
};

TEST_F(PositionFeed, QuotesReachTheRowOnItsThreadAndMoveItsProfit) {
  CPosition* row = Row("IBM (D)", 100, 10);
  // The feed sees plain IBM, because the suffix is cut before subscribing.
  ASSERT_TRUE(feed->waitForSubscription("IBM", testservers::kLevel1));
  feed->setQuote(Quote("IBM", 11.9, 12.1, 12));
  // Bought at 10 and last traded at 12: 100 * (12 - 10) = 200.
  ASSERT_TRUE(PumpUntil([&] { return row->GetPNL() == 200; })) << row->GetPNL();
  EXPECT_GE(client.changes, 1);
  EXPECT_EQ(client.otherThread, 0);
  EXPECT_DOUBLE_EQ(row->GetMarketValue(), 1200);
}

TEST_F(PositionFeed, CrossFollowsItsConversionPairsAndGoesFlatAndBack) {
  CPosition* row = Row("EUR/JPY", 10000, 160);
  for (const char* symbol : {"EUR/JPY", "USD/JPY", "EUR/USD"})
    ASSERT_TRUE(feed->waitForSubscription(symbol, testservers::kLevel1)) << symbol;
  feed->setQuote(Quote("EUR/JPY", 161, 161.02, 161));
  feed->setQuote(Quote("USD/JPY", 124.99, 125.01, 125));
  feed->setQuote(Quote("EUR/USD", 1.09, 1.11, 1.1));
  // The profit is 10000 * (161 - 160) = 10000 JPY, which at 125 JPY per USD is 80 USD; the value
  // is 10000 EUR at 1.1, or 11000 USD. Other figures can show while only some of the quotes have
  // arrived, so the wait is for both.
  ASSERT_TRUE(PumpUntil([&] { return std::abs(row->GetPNL() - 80) < 1e-6 && std::abs(row->GetMarketValue() - 11000) < 1e-6; }))
      << row->GetPNL() << " " << row->GetMarketValue();

  positions[0]->overnight = 0;
  row->Update();
  // Going flat gives up the three symbols with one request each.
  for (size_t n = 1; n <= 3; ++n) ASSERT_TRUE(feed->waitForRequest("UNSUB", n)) << n;
  positions[0]->overnight = -10000;
  row->Update();
  // The count runs on through the test: three subscriptions from opening and three from reopening
  // short.
  ASSERT_TRUE(feed->waitForRequest("SUB", 6));
  rows.clear();
  ASSERT_TRUE(feed->waitForRequest("UNSUB", 6));
}

}  // namespace
}  // namespace positionrowstest
