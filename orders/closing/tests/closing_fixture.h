// A placement session whose accounts hold positions to close and whose quote
// server answers the closing's quote waits: a market and, for options, the
// strike and expiry of the symbols a test lists; no quote for the others. A
// test may hold the waits of one symbol until it lets them go.
#pragma once
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "placement_fixture.h"

namespace closingtest {

using placementtest::Order;
using placementtest::Outcome;

struct Quote {
  std::string market = "NASDAQ";
  double last = 20.0, bid = 19.9, ask = 20.1;
  double strike = 0;
  LONG expMonth = 0, expYear = 0;
};

class ClosingQuotes final : public positionstest::SnapshotQuotes {
 public:
  HRESULT GetQuoteSnapshot(BSTR symbol, QUOTERECORD* record) override {
    std::lock_guard<std::mutex> guard(m_lock);
    Fill(ZorUtf8FromBstr(symbol), record);
    return S_OK;
  }
  HRESULT WaitQuoteSnapshot(BSTR symbol, LONG ms, QUOTERECORD* record) override {
    const std::string s = ZorUtf8FromBstr(symbol);
    std::unique_lock<std::mutex> guard(m_lock);
    waits.push_back(s + " " + std::to_string(ms));
    ++m_waiting;
    m_changed.notify_all();
    m_changed.wait_for(guard, std::chrono::seconds(10), [&] { return s != m_held; });
    --m_waiting;
    Fill(s, record);
    return S_OK;
  }

  void Set(const std::string& symbol, const Quote& quote) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_quotes[symbol] = quote;
  }
  // Waits for that symbol's quote stay until LetGo.
  void Hold(const std::string& symbol) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_held = symbol;
  }
  void LetGo() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_held.clear();
    m_changed.notify_all();
  }
  // Until a wait is held (at most 10 s).
  bool WaitForHeld() {
    std::unique_lock<std::mutex> guard(m_lock);
    return m_changed.wait_for(guard, std::chrono::seconds(10), [&] { return m_waiting > 0; });
  }
  std::vector<std::string> Waits() {
    std::lock_guard<std::mutex> guard(m_lock);
    return waits;
  }

 private:
  void Fill(const std::string& symbol, QUOTERECORD* record) {
    auto found = m_quotes.find(symbol);
    if (found == m_quotes.end()) return;
    const Quote& q = found->second;
    record->bstrSymbol = ZorBstrFromUtf8(symbol.c_str());
    record->bstrMarket = ZorBstrFromUtf8(q.market.c_str());
    record->dLast = q.last, record->dBid = q.bid, record->dAsk = q.ask;
    record->dStrikePrice = q.strike;
    record->lExpMonth = q.expMonth, record->lExpYear = q.expYear;
  }
  std::mutex m_lock;
  std::condition_variable m_changed;
  std::map<std::string, Quote> m_quotes;
  std::string m_held;
  int m_waiting = 0;
  std::vector<std::string> waits;  // "SYMBOL ms" of each wait
};

class ClosingSession : public placementtest::PlacementSession {
 protected:
  // Account B;R;C;1 also holds an option, a forex position, a multi-leg
  // position and a flat one; B;R;C;2 holds AAA 10 long and ZZZ 20 short.
  std::vector<testservers::OrderAccount> Accounts() override {
    std::vector<testservers::OrderAccount> accounts = PlacementSession::Accounts();
    auto position = [](const char* symbol, int64_t quantity) {
      testservers::OrderPosition p;
      p.symbol = symbol;
      p.overnight = quantity;
      return p;
    };
    testservers::OrderPosition legs = position("IBMCC", 10);
    legs.extra = {{555, "2"}, {600, "IBM"}, {624, "1"}, {600, "+IBMAX"}, {624, "2"}, {10047, "1"}, {311, "IBM"}};
    accounts[0].positions.push_back(position("+IBMAX", 5));
    accounts[0].positions.push_back(position("EUR/USD", 20000));
    accounts[0].positions.push_back(legs);
    accounts[0].positions.push_back(position("DELL", 0));
    accounts[1].positions = {position("ZZZ", -20), position("AAA", 10)};
    return accounts;
  }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PlacementSession::SetUp());
    for (const char* symbol : {"MSFT", "QQQ", "IBMCC", "DELL", "AAA", "ZZZ", "XYZ"}) closingQuotes.Set(symbol, Quote{});
    Quote ibm;  // near the placement orders' limit price
    ibm.last = 25.1, ibm.bid = 25.0, ibm.ask = 25.2;
    closingQuotes.Set("IBM", ibm);
    Quote option;
    option.market = "OPRA", option.strike = 105, option.expMonth = 1, option.expYear = 2027;
    closingQuotes.Set("+IBMAX", option);
    Quote forex;
    forex.market = "FX", forex.last = 1.1, forex.bid = 1.0999, forex.ask = 1.1001;
    closingQuotes.Set("EUR/USD", forex);
    prefs->closingRoutes = {{"NASDAQ", "ARCA"}, {"OPRA", "INET"}, {"FX", "REDI"}};
    ASSERT_EQ(client->SetQuotes(&closingQuotes), S_OK);
  }

  CComPtr<IZorPosition> Position(const std::string& account, const std::string& symbol) {
    CComPtr<IZorPositions> positions;
    client->get_Positions(&positions);
    CComPtr<IZorPosition> found;
    CComBSTR text(symbol.c_str());
    if (positions) positions->Find(Account(account), text, &found);
    return found;
  }
  // GetClosingConfirmMsg: {hr, ok, text}.
  Outcome ConfirmText(IZorPosition* position) {
    Outcome out;
    CComBSTR text;
    VARIANT_BOOL ok = VARIANT_FALSE;
    out.hr = position->GetClosingConfirmMsg(&text, &ok);
    out.ok = ok != VARIANT_FALSE;
    out.text = text.ToUtf8();
    return out;
  }
  HRESULT CloseAll(const std::string& account) {
    CComPtr<IZorPositions> positions;
    client->get_Positions(&positions);
    return positions->CloseAll(Account(account));
  }

  ClosingQuotes closingQuotes;
};

}  // namespace closingtest
