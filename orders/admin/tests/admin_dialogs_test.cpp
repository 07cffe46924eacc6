// The administrative dialogs through the window driver, on the test's timer
// clock: the fill dialog's quantity, steps and decimals; the give-position
// dialog's quote look-up 500 ms after the last keystroke, its prices from
// quotes given on another thread, its enabling and its forex defaults; the
// trade break's reason; the balance credit's limit; the short account entry;
// and an operation of the order client whose dialog the driver answers,
// down to the line the administrative server receives.
#include <zortest/dialog_script.h>
#include <zortest/fake_settings.h>
#include <zortest/snapshot.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AdminDialogs.h"
#include "CAcctShortDlg.h"
#include "CBalCreditDlg.h"
#include "CFillOrderDlg.h"
#include "CGivePositionDlg.h"
#include "CTradeBreakDlg.h"
#include "TextFormat.h"
#include "admin_fixture.h"
#include "com/bstr.h"
#include "history_fixture.h"
#include "ui/driver.h"
#include "win/thread.h"
#include "zorcommon/CSymbolData.h"

namespace {

using namespace std::chrono_literals;

// Each modal dialog runs the test's current script, on the dialog's thread.
struct Script {
  std::function<void(HWND)> steps;
  int shown = 0;
  zortest::DialogScript driver{[this](HWND d) {
    ++shown;
    if (steps) steps(d);
  }};
};

HWND Ctl(HWND dialog, int id) { return zorui::Find(dialog, id); }
std::string TextOf(HWND dialog, int id) { return zorui::State(Ctl(dialog, id)).text; }
bool EnabledOf(HWND dialog, int id) { return zorui::State(Ctl(dialog, id)).enabled; }
void Type(HWND dialog, int id, const std::string& text) { ASSERT_TRUE(zorui::Type(Ctl(dialog, id), text)) << id; }
void ClickOK(HWND dialog) { ASSERT_TRUE(zortest::ClickItem(dialog, IDOK)); }
// The focus on a numeric field, then the Up key: one step up.
void StepUp(HWND dialog, int id) {
  SetFocus(Ctl(dialog, id));
  ASSERT_TRUE(zorui::Key(VK_UP));
}

// A quote server double: what the dialogs subscribe and unsubscribe (and on
// which thread), and the snapshots of the symbols a test lists.
class RecordingQuotes : public zortest::DispatchFake<IZorQuotes> {
 public:
  RecordingQuotes() : DispatchFake(zortest::FakeLife::kOwnedByTest, {IID_IDispatch, IID_IZorQuotes}) {}
  ~RecordingQuotes() override {
    if (sink) sink->Release();
  }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT Connect(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT AdviseSymbol(IZorQuotesNotify* s, BSTR symbol, LONG flags) override {
    std::lock_guard<std::mutex> guard(lock);
    advised.push_back(ZorUtf8FromBstr(symbol) + "/" + std::to_string(flags));
    threads.push_back(GetCurrentThreadId());
    s->AddRef();
    if (sink) sink->Release();
    sink = s;
    return S_OK;
  }
  HRESULT UnadviseSymbol(IZorQuotesNotify*, BSTR, LONG) override { return E_NOTIMPL; }
  HRESULT UnadviseAll(IZorQuotesNotify*) override {
    std::lock_guard<std::mutex> guard(lock);
    ++unadvised;
    threads.push_back(GetCurrentThreadId());
    return S_OK;
  }
  HRESULT Disconnect() override { return E_NOTIMPL; }
  HRESULT GetQuoteSnapshot(BSTR symbol, QUOTERECORD* record) override {
    std::lock_guard<std::mutex> guard(lock);
    auto found = asks.find(ZorUtf8FromBstr(symbol));
    if (found == asks.end()) return S_OK;
    record->bstrSymbol = SysAllocString(symbol);
    record->dAsk = found->second;
    return S_OK;
  }
  HRESULT GetConnectionState(enumConnectionState*) override { return E_NOTIMPL; }
  HRESULT GetOptionsSnapshot(BSTR, OPTIONSRECORD*) override { return E_NOTIMPL; }
  HRESULT GetCachedAggregateLevel2Size(BSTR, double, enumMarketSide, LONG*) override { return E_NOTIMPL; }
  HRESULT WaitQuoteSnapshot(BSTR, LONG, QUOTERECORD*) override { return E_NOTIMPL; }
  HRESULT GetRemoteAddress(BSTR*) override { return E_NOTIMPL; }

  std::vector<std::string> Advised() {
    std::lock_guard<std::mutex> guard(lock);
    return advised;
  }
  int Unadvised() {
    std::lock_guard<std::mutex> guard(lock);
    return unadvised;
  }
  // A level-1 quote as the quote server gives it: from a thread of its own.
  void GiveQuote(const std::string& symbol, double last, double ask, double bid) {
    IZorQuotesNotify* target = nullptr;
    {
      std::lock_guard<std::mutex> guard(lock);
      target = sink;
      if (target) target->AddRef();
    }
    ASSERT_NE(target, nullptr);
    std::thread feed([&] {
      QUOTERECORD record{};
      record.bstrSymbol = ZorBstrFromUtf8(symbol);
      record.dLast = last, record.dAsk = ask, record.dBid = bid;
      target->OnQuoteData(&record);
      SysFreeString(record.bstrSymbol);
    });
    feed.join();
    target->Release();
  }

  std::mutex lock;
  std::vector<std::string> advised;
  int unadvised = 0;
  std::vector<DWORD> threads;
  IZorQuotesNotify* sink = nullptr;  // the last one advised, with a reference
  std::map<std::string, double> asks;
};

// Runs the client's timer clock on and lets the dialog's timers arrive.
class DialogTime {
 public:
  explicit DialogTime(ManualTimerClock& clock) : m_clock(clock) {}
  void Pass(uint64_t ms) {
    m_clock.Advance(ms);
    zorui::Pump();  // settles the clock first
  }

 private:
  ManualTimerClock& m_clock;
};

constexpr const char* kSymbolData =
    "<SymbolData><Symbol Name=\"EUR/USD\" Type=\"FX\" PipPlaces=\"4\"/>"
    "<Symbol Name=\"/ES\" Type=\"FUT\" Increment=\"0.25\"/></SymbolData>";

// A real order client with real accounts, open orders and histories, the
// fake preferences and the recording quote server; the dialogs are the
// windowed ones, answered by the script.
class AdminDialogs : public historytest::HistoryFixture {
 protected:
  AdminDialogs() { realOpenOrders = true; }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(HistoryFixture::SetUp());
    ASSERT_EQ(CComObject<zortest::CFakePrefs>::CreateInstance(&prefs), S_OK);
    prefs->AddRef();
    ASSERT_EQ(client->SetPrefs(prefs->GetUnknown()), S_OK);
    ASSERT_EQ(client->SetQuotes(static_cast<IZorQuotes*>(&quotes)), S_OK);
    ASSERT_EQ(client->Trading().adminDialogs, WindowAdminDialogs());
    // Kept in memory even where the cache file cannot be written.
    CSymbolData::GetStaticInstance().WriteXML(kSymbolData);
    AddAccount("A:B:C:1");
  }
  void TearDown() override {
    HistoryFixture::TearDown();
    prefs->Release();
    CSymbolData::GetStaticInstance().Reset();
  }

  // A new acknowledged open order of `quantity`, then `filled` of it
  // executed; the reference is taken before a fill can end the order.
  CComPtr<IZorOpenOrder> Order(const std::string& symbol, LONG quantity, LONG filled, double price) {
    const std::string acct = "1012=A:B:C:1;", n = std::to_string(++m_orders), number = "ORD" + n;
    Process("A|" + acct + "1000=T" + n + ";1010=" + number + ";1001=10000;1002=" + std::to_string(quantity) +
            ";1003=" + symbol + ";1004=" + GeneralText(price) + ";1007=10030;1013=ARCA");
    CComPtr<IZorOpenOrders> orders;
    EXPECT_EQ(client->get_OpenOrders(&orders), S_OK);
    CComPtr<IZorOpenOrder> order;
    CComBSTR bstr(number.c_str());
    orders->FindByOrderNumber(bstr, &order);
    if (filled > 0)
      Process("E|" + acct + "1010=" + number + ";1050=" + n + ";1001=10000;1002=" + std::to_string(filled) +
              ";1003=" + symbol + ";1004=" + GeneralText(price));
    return order;
  }

  Script driver;
  DialogTime time{*clock};
  CComObject<zortest::CFakePrefs>* prefs = nullptr;
  RecordingQuotes quotes;

 private:
  int m_orders = 0;
};

TEST_F(AdminDialogs, AFillOpensAtTheRemainingQuantityAndItsPrice) {
  struct Row {
    LONG quantity, filled;
    const char* shown;
  } rows[] = {{500, 200, "300"}, {500, 0, "500"}, {500, 500, "0"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.filled);
    CComPtr<IZorOpenOrder> order = Order("IBM", row.quantity, row.filled, 25);
    ASSERT_TRUE(order);
    driver.steps = [&](HWND d) {
      EXPECT_EQ(TextOf(d, CFillOrderDlg::kQuantityEdit), row.shown);
      EXPECT_EQ(TextOf(d, CFillOrderDlg::kPriceEdit), "25.00");
      EXPECT_EQ(TextOf(d, CFillOrderDlg::kActionStatic), "Buy IBM");
      EXPECT_EQ(TextOf(d, admindlg::kAccountStatic), "A;B;C;1");
      EXPECT_EQ(TextOf(d, admindlg::kOrderIdStatic).rfind("ORD", 0), 0u);
      EXPECT_EQ(zorui::State(d).text, "Fill Order");
      EXPECT_TRUE(EnabledOf(d, IDOK));
      if (row.filled == 200) {
        EXPECT_TRUE(zortest::Snapshot(d, "admin-fill-order"));
      }
      ClickOK(d);
    };
    LONG quantity = -1;
    double price = 0;
    ASSERT_TRUE(WindowAdminDialogs()->FillOrder(order, quantity, price));
    EXPECT_EQ(quantity, std::stol(row.shown));
    EXPECT_EQ(price, 25);
  }
}

TEST_F(AdminDialogs, AFillsPriceStepsAndDecimalsFollowItsSymbol) {
  prefs->spinPrice[stForex] = 1;
  prefs->spinPrice[stEquity] = 0.05;
  // Pip places: the symbol data's, else a quote's, else 2.
  quotes.asks["AUD/NZD"] = 1.0712;
  struct Row {
    const char* symbol;
    double price;
    const char* shown;
    const char* steppedUp;
  } rows[] = {
      {"EUR/USD", 1.2345, "1.2345", "1.2346"},  // the document's 4 places, step 1 x 10^-4
      {"AUD/NZD", 1.0712, "1.0712", "1.0713"},  // unknown pair with a quote: the quote's 4 places
      {"NZD/CAD", 0.81, "0.81", "0.82"},        // unknown pair, no quote: 2 places
      {"IBM", 25, "25.00", "25.05"},            // equity: the preference's step, 2 places
      {"/ESZ6", 4000, "4000.00", "4000.25"},    // future: its root's increment
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.symbol);
    CComPtr<IZorOpenOrder> order = Order(row.symbol, 100, 0, row.price);
    ASSERT_TRUE(order);
    driver.steps = [&](HWND d) {
      EXPECT_EQ(TextOf(d, CFillOrderDlg::kPriceEdit), row.shown);
      StepUp(d, CFillOrderDlg::kPriceEdit);
      EXPECT_EQ(TextOf(d, CFillOrderDlg::kPriceEdit), row.steppedUp);
    };
    LONG quantity = 0;
    double price = 0;
    EXPECT_FALSE(WindowAdminDialogs()->FillOrder(order, quantity, price));  // not answered: cancelled
  }
}

TEST_F(AdminDialogs, TheQuoteIsLookedUpHalfASecondAfterTheLastKeystrokeOfACompleteSymbol) {
  struct Row {
    const char* symbol;
    bool subscribes;
  } rows[] = {{"/ESZ", false}, {"/ESZ6", true}, {"+AB", false}, {"+ABC", true}, {"$SPX", false},
              {"CAT.", false}, {"CAT.RY", true}, {"CAV.", false}, {"IBM", true}};
  driver.steps = [&](HWND d) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.symbol);
      const size_t before = quotes.Advised().size();
      const int unadvisedBefore = quotes.Unadvised();
      Type(d, CGivePositionDlg::kSymbolEdit, row.symbol);
      time.Pass(499);
      EXPECT_EQ(quotes.Unadvised(), unadvisedBefore);  // not yet
      time.Pass(1);
      EXPECT_EQ(quotes.Unadvised(), unadvisedBefore + 1);
      const std::vector<std::string> advised = quotes.Advised();
      ASSERT_EQ(advised.size(), before + (row.subscribes ? 1 : 0));
      if (row.subscribes) {
        EXPECT_EQ(advised.back(), std::string(row.symbol) + "/1");
      }
    }
    // Each keystroke restarts the wait.
    const size_t before = quotes.Advised().size();
    Type(d, CGivePositionDlg::kSymbolEdit, "MS");
    time.Pass(300);
    Type(d, CGivePositionDlg::kSymbolEdit, "MSFT");
    time.Pass(300);
    EXPECT_EQ(quotes.Advised().size(), before);
    time.Pass(200);
    ASSERT_EQ(quotes.Advised().size(), before + 1);
    EXPECT_EQ(quotes.Advised().back(), "MSFT/1");
  };
  GivePositionEntry entry;
  EXPECT_FALSE(WindowAdminDialogs()->GivePosition("A;B;C;1", entry));
  EXPECT_EQ(driver.shown, 1);
  // The window's end drops the subscription.
  EXPECT_EQ(quotes.Unadvised(), static_cast<int>(std::size(rows)) + 2);
}

TEST_F(AdminDialogs, AQuoteFromTheQuoteServersThreadFillsThePriceUnlessTheUserTypedOne) {
  driver.steps = [&](HWND d) {
    Type(d, CGivePositionDlg::kSymbolEdit, "IBM");
    time.Pass(500);
    ASSERT_EQ(quotes.Advised(), std::vector<std::string>{"IBM/1"});
    int unadvised = quotes.Unadvised();
    // Another symbol's quote, or one without prices, keeps the subscription.
    quotes.GiveQuote("MSFT", 30, 30.1, 29.9);
    quotes.GiveQuote("IBM", 0, 0, 0);
    zorui::Pump();
    EXPECT_EQ(quotes.Unadvised(), unadvised);
    EXPECT_EQ(TextOf(d, CGivePositionDlg::kPriceEdit), "0.00");
    // Last 0: the ask.
    quotes.GiveQuote("IBM", 0, 10.5, 10.4);
    ASSERT_TRUE(zorui::PumpUntil([&] { return quotes.Unadvised() == unadvised + 1; }, 10s));
    EXPECT_EQ(TextOf(d, CGivePositionDlg::kPriceEdit), "10.50");

    // A typed price stays; the quote still ends the subscription.
    Type(d, CGivePositionDlg::kSymbolEdit, "MSFT");
    time.Pass(500);
    Type(d, CGivePositionDlg::kPriceEdit, "12");
    unadvised = quotes.Unadvised();
    quotes.GiveQuote("MSFT", 30, 30.1, 29.9);
    ASSERT_TRUE(zorui::PumpUntil([&] { return quotes.Unadvised() == unadvised + 1; }, 10s));
    EXPECT_EQ(TextOf(d, CGivePositionDlg::kPriceEdit), "12");
    Type(d, CGivePositionDlg::kContraEdit, "GS");
    ClickOK(d);
  };
  GivePositionEntry entry;
  ASSERT_TRUE(WindowAdminDialogs()->GivePosition("A;B;C;1", entry));
  EXPECT_EQ(entry.price, 12);
  EXPECT_EQ(entry.symbol, "MSFT");
  // Every call of the quote server came from the dialog's thread.
  for (DWORD thread : quotes.threads) EXPECT_EQ(thread, GetCurrentThreadId());
}

TEST_F(AdminDialogs, GivePositionNeedsQuantityPriceAndContra) {
  driver.steps = [&](HWND d) {
    EXPECT_EQ(TextOf(d, admindlg::kAccountStatic), "A;B;C;1");
    EXPECT_EQ(zorui::State(Ctl(d, CGivePositionDlg::kSideCombo)).items,
              (std::vector<std::string>{"Buy", "Sell", "Short"}));
    Type(d, CGivePositionDlg::kQuantityEdit, "100");
    Type(d, CGivePositionDlg::kPriceEdit, "25");
    EXPECT_FALSE(EnabledOf(d, IDOK));
    Type(d, CGivePositionDlg::kContraEdit, "   ");
    EXPECT_FALSE(EnabledOf(d, IDOK));
    Type(d, CGivePositionDlg::kContraEdit, "gs");
    EXPECT_TRUE(EnabledOf(d, IDOK));
    Type(d, CGivePositionDlg::kQuantityEdit, "0");
    EXPECT_FALSE(EnabledOf(d, IDOK));
    Type(d, CGivePositionDlg::kQuantityEdit, "100");
    ASSERT_TRUE(zorui::Select(Ctl(d, CGivePositionDlg::kSideCombo), 2));
    Type(d, CGivePositionDlg::kSymbolEdit, " ibm ");
    Type(d, CGivePositionDlg::kRouteEdit, "arca");
    Type(d, CGivePositionDlg::kRefOrdIdEdit, "r1");
    EXPECT_TRUE(zortest::Snapshot(d, "admin-give-position"));
    ClickOK(d);
  };
  GivePositionEntry entry;
  ASSERT_TRUE(WindowAdminDialogs()->GivePosition("A;B;C;1", entry));
  EXPECT_EQ(entry.side, 10002);
  EXPECT_EQ(entry.quantity, 100);
  EXPECT_EQ(entry.price, 25);
  EXPECT_EQ(entry.symbol, "IBM");
  EXPECT_EQ(entry.contra, "GS");
  EXPECT_EQ(entry.route, "ARCA");
  EXPECT_EQ(entry.refOrdId, "R1");
}

TEST_F(AdminDialogs, AForexAccountCountsInLotsWithTheForexDefault) {
  prefs->forexUseLots = 1;
  prefs->defaultQty[stEquity] = 1000;
  prefs->defaultQty[stForex] = 7;
  OrderStateFixture::AddAccount("A:B:C:2", "5004=10000;127=20");
  struct Row {
    const char* account;
    const char* label;
    const char* quantity;
  } rows[] = {{"A;B;C;2", "&Lots (1=10k):", "7"}, {"A;B;C;1", "&Quantity:", "1000"}, {"X;Y;Z;9", "&Quantity:", "1000"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.account);
    driver.steps = [&](HWND d) {
      EXPECT_EQ(TextOf(d, CGivePositionDlg::kQuantityLabel), row.label);
      EXPECT_EQ(TextOf(d, CGivePositionDlg::kQuantityEdit), row.quantity);
    };
    GivePositionEntry entry;
    EXPECT_FALSE(WindowAdminDialogs()->GivePosition(row.account, entry));
  }
  // In an equity account a forex pair counts in lots once its quote came.
  driver.steps = [&](HWND d) {
    Type(d, CGivePositionDlg::kSymbolEdit, "EUR/USD");
    time.Pass(500);
    EXPECT_EQ(TextOf(d, CGivePositionDlg::kQuantityLabel), "&Quantity:");
    const int unadvised = quotes.Unadvised();
    quotes.GiveQuote("EUR/USD", 0, 1.1, 1.0999);
    ASSERT_TRUE(zorui::PumpUntil([&] { return quotes.Unadvised() == unadvised + 1; }, 10s));
    EXPECT_EQ(TextOf(d, CGivePositionDlg::kQuantityLabel), "&Lots (1=10k):");
    EXPECT_EQ(TextOf(d, CGivePositionDlg::kPriceEdit), "1.10");
  };
  GivePositionEntry entry;
  EXPECT_FALSE(WindowAdminDialogs()->GivePosition("A;B;C;1", entry));
}

TEST_F(AdminDialogs, TheBreakNeedsAReasonOfMoreThanBlanks) {
  const std::string acct = "1012=A:B:C:1;";
  Process("O|" + acct + "1000=T1;1001=10000;1002=100;1003=IBM;1004=10.5;1007=10030;1013=ARCA");
  Process("A|" + acct + "1000=T1;1010=ORD1;1001=10000;1002=100;1003=IBM;1004=10.5;1007=10030;1013=ARCA");
  Process("E|" + acct + "1010=ORD1;1050=7;1001=10000;1002=40;1003=IBM;1004=10.5");
  CComPtr<IZorOrderHistory> execution = Last();
  driver.steps = [&](HWND d) {
    EXPECT_EQ(TextOf(d, admindlg::kAccountStatic), "A;B;C;1");
    EXPECT_EQ(TextOf(d, admindlg::kOrderIdStatic), "ORD1");
    EXPECT_EQ(TextOf(d, CTradeBreakDlg::kParentStatic), "Buy 100 IBM @ 10.50 Limit on ARCA");
    EXPECT_EQ(TextOf(d, CTradeBreakDlg::kExecutionStatic), "   Bought 40 IBM at 10.50 (ExecId: 7)    ");
    EXPECT_FALSE(EnabledOf(d, IDOK));
    Type(d, CTradeBreakDlg::kReasonEdit, "   ");
    EXPECT_FALSE(EnabledOf(d, IDOK));
    ASSERT_TRUE(zorui::Key(VK_RETURN));  // Enter cannot end it without a reason
    EXPECT_TRUE(IsWindow(d));
    Type(d, CTradeBreakDlg::kReasonEdit, "  late print ");
    EXPECT_TRUE(EnabledOf(d, IDOK));
    EXPECT_TRUE(zortest::Snapshot(d, "admin-trade-break"));
    ClickOK(d);
  };
  std::string reason;
  ASSERT_TRUE(WindowAdminDialogs()->TradeBreak(execution, reason));
  EXPECT_EQ(reason, "late print");
}

TEST_F(AdminDialogs, TheShortEntryFindsTheAccountOfATypedNumber) {
  AddAccount("A:B:C7:9");
  struct Row {
    const char* typed;
    bool ok;
    const char* account;  // null: none
  } rows[] = {{" c7 ", true, "A;B;C7;9"}, {"9", true, "A;B;C7;9"}, {"*", true, nullptr},
              {"*;*;*;*", true, nullptr}, {"   ", false, nullptr}, {"NOPE", false, nullptr}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    driver.steps = [&](HWND d) {
      Type(d, CAcctShortDlg::kCustomerEdit, row.typed);
      if (row.typed[0] == ' ' && row.ok) {
        EXPECT_TRUE(zortest::Snapshot(d, "admin-customer"));
      }
      ASSERT_TRUE(zorui::Key(VK_RETURN));
    };
    CComPtr<IZorAccount> found;
    VARIANT_BOOL ok = VARIANT_TRUE;
    ASSERT_EQ(client->ShowAcctShortDlg(&found, &ok), S_OK);
    EXPECT_EQ(ok != VARIANT_FALSE, row.ok);
    if (row.account) {
      ASSERT_TRUE(found);
      CComBSTR key;
      found->get_SemiDelimited(&key);
      EXPECT_EQ(key.ToUtf8(), row.account);
    } else {
      EXPECT_FALSE(found);
    }
  }
  // Escape leaves everything as it was.
  driver.steps = [&](HWND d) {
    Type(d, CAcctShortDlg::kCustomerEdit, "C7");
    ASSERT_TRUE(zorui::Key(VK_ESCAPE));
  };
  CComPtr<IZorAccount> found;
  VARIANT_BOOL ok = VARIANT_TRUE;
  ASSERT_EQ(client->ShowAcctShortDlg(&found, &ok), S_OK);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(found);
}

}  // namespace

namespace admintest {
namespace {

// The balance credit through the order client: the dialog answered by the
// driver, the question by the box recorder, the line at the server.
class AdminDialogsSession : public AdminSession {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(AdminSession::SetUp());
    client->Trading().adminDialogs = WindowAdminDialogs();
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(Connect());
    account = AddAccount("B:R:C:1");
    ASSERT_TRUE(account);
  }
  Script driver;
  CComPtr<IZorAccount> account;
};

TEST_F(AdminDialogsSession, ABalanceCreditTypedInTheDialogReachesTheAdministrativeServer) {
  struct Row {
    const char* typed;
    const char* line;
  } rows[] = {{"-5000", "CHANGECREDITS|B:R:C:1|-5000.000000"},
              {"-200000000", "CHANGECREDITS|B:R:C:1|-100000000.000000"},  // held at the minimum
              {"250000000", "CHANGECREDITS|B:R:C:1|250000000.000000"}};  // no maximum
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    driver.steps = [&](HWND d) {
      EXPECT_EQ(TextOf(d, admindlg::kAccountStatic), "B;R;C;1");
      EXPECT_EQ(zorui::State(d).text, "Give Balance Credit");
      Type(d, CBalCreditDlg::kAmountEdit, row.typed);
      if (row.typed[0] == '-' && row.typed[1] == '5') {
        EXPECT_TRUE(zortest::Snapshot(d, "admin-balance-credit"));
      }
      ClickOK(d);
    };
    EXPECT_EQ(client->GiveBalanceCredit(account), S_OK);
    EXPECT_TRUE(admin.waitForText(row.line)) << row.line;
  }
  // Cancelled: nothing goes.
  driver.steps = [&](HWND d) {
    Type(d, CBalCreditDlg::kAmountEdit, "1");
    ASSERT_TRUE(zorui::Click(Ctl(d, IDCANCEL)));
  };
  EXPECT_EQ(client->GiveBalanceCredit(account), E_ABORT);
  EXPECT_EQ(admin.count("CHANGECREDITS"), std::size(rows));
}

}  // namespace
}  // namespace admintest
