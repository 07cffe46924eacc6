// The balances control in the process, on the real order client logged on
// to the order test server and the quote server on the test quote feed,
// both over loopback: what it shows of an account and its positions, how
// it follows quotes and fills, the forex layout, its context menu, a
// dropped account and the preference colours, with pictures of each layout.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "BalResource.h"
#include "BalTexts.h"
#include "CBalDoc.h"
#include "CBalViewFX.h"
#include "balances_fixture.h"
#include "com/atlbstr.h"
#include "ui/driver.h"
#include "ui/menu.h"
#include "ui/oledata.h"
#include "ui/scrollbar.h"
#include "win/global_memory.h"
#include <zortest/drag_source.h>
#include <zortest/snapshot.h>

namespace balancestest {
namespace {

using namespace testservers;

OrderAccount SecondAccount() {
  OrderAccount a = StockAccount();
  a.account = "5";
  return a;
}

OrderAccount ForexAccount() {
  OrderAccount a = StockAccount();
  a.account = "FX";
  a.acctType = 20;
  a.permissions = 16;
  a.multiplier = 50;
  return a;
}

// Drawn in the preference colours, which the picture check does not know as
// text colours; and a one-digit counter at the edge of its field.
const std::vector<int> kColouredIds{IDC_BAL_REALIZED, IDC_BAL_UNREALIZED, IDC_BAL_TOTAL_PNL, IDC_BAL_TRADES,
                                    IDC_BAL_CANCELS};

double Equity(IZorAccount* account) {
  double equity = 0;
  account->get_CurrentEquity(&equity);
  return equity;
}

using Expected = std::vector<std::pair<int, std::string>>;

class BalancesWindow : public BalancesTest {
 protected:
  // Paints until every control shows its text, the expected texts worked
  // out again each time (the order client's figures of an account settle
  // as its messages arrive); the last mismatches otherwise.
  ::testing::AssertionResult ShowsAll(const std::function<Expected()>& expected) {
    std::string wrong;
    const bool all = PumpUntil([&] {
      Paint();
      wrong.clear();
      for (const auto& [id, text] : expected())
        if (Text(id) != text) wrong += " " + std::to_string(id) + "=\"" + Text(id) + "\" not \"" + text + "\"";
      return wrong.empty();
    });
    if (all) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong;
  }
  // Paints until the view shows `text` in the control `id`.
  bool Shows(int id, const std::string& text) {
    return PumpUntil([&] {
      Paint();
      return Text(id) == text;
    });
  }
};

TEST_F(BalancesWindow, ShowsTheAccountAndTheTotalsOfItsPositionsAsQuotesCome) {
  OrderAccount account = StockAccount();
  account.positions = {Position("IBM", 100, 10), Position("MSFT", -50, 20)};
  ASSERT_NO_FATAL_FAILURE(StartSession({account}));
  feed->setQuote(Quote("IBM", 11.9, 12.1, 12));
  feed->setQuote(Quote("MSFT", 17.9, 18.1, 18));
  MakeControl("1;2;3;4");
  ASSERT_TRUE(View());
  EXPECT_STREQ(View()->GetViewClassName(), "CBalView");
  EXPECT_TRUE(PumpUntil([&] { return View()->RowCount() == 2; })) << View()->RowCount();

  // IBM: 100 x (12 - 10) = 200, worth 1,200; MSFT: -50 x (18 - 20) = 100, worth -900.
  IZorAccount* shown = FindAccount("1;2;3;4");
  EXPECT_TRUE(ShowsAll([&] {
    const double value = Equity(shown) + 300;
    double excess = 0;
    shown->get_CurrentExcess(&excess);
    return Expected{{IDC_BAL_UNREALIZED, MoneyText(300)},
                    {IDC_BAL_LONG_MV, MoneyText(1200)},
                    {IDC_BAL_SHORT_MV, MoneyText(-900)},
                    {IDC_BAL_ACCOUNT_VALUE, MoneyText(value)},
                    {IDC_BAL_MARGIN_DEBIT, MoneyText(0)},
                    {IDC_BAL_PERCENT_EQUITY, "100.00%"},
                    {IDC_BAL_CASH, MoneyText(value - 2100)},
                    {IDC_BAL_ACCOUNT_TYPE, "Margin"},
                    {IDC_BAL_CURRENCY, "USD"},
                    {IDC_BAL_MORNING_EXCESS, MoneyText(40000)},
                    {IDC_BAL_CREDIT, MoneyText(250)},
                    {IDC_BAL_TRADES, LongText(0)},
                    {IDC_BAL_TOTAL_PNL, MoneyText(View()->Totals().dRealizedPNL + 300)},
                    {IDC_BAL_EXCESS_EQUITY, MoneyText(excess)}};
  }));
  ASSERT_GE(Equity(shown) + 300, 2100) << "the account is worth more than its positions";
  EXPECT_EQ(ctrl->GetCaption(), "Balances (1;2;3;4) Margin");
  EXPECT_TRUE(zortest::Snapshot(window->hwnd, "balances-stock", kColouredIds));

  // A quote that moves IBM to 13: one more dollar a share.
  feed->setQuote(Quote("IBM", 12.9, 13.1, 13));
  ASSERT_TRUE(Shows(IDC_BAL_UNREALIZED, MoneyText(400))) << Text(IDC_BAL_UNREALIZED);
  EXPECT_EQ(Text(IDC_BAL_LONG_MV), MoneyText(1300));
}

TEST_F(BalancesWindow, FollowsTheFillOfAnOrderOfItsAccount) {
  OrderAccount account = StockAccount();
  account.positions = {Position("IBM", 100, 10)};
  OrderAccount other = SecondAccount();
  other.positions = {Position("IBM", 500, 10)};
  ASSERT_NO_FATAL_FAILURE(StartSession({account, other}));
  feed->setQuote(Quote("IBM", 11.9, 12.1, 12));
  MakeControl("1;2;3;4");
  ASSERT_TRUE(Shows(IDC_BAL_LONG_MV, MoneyText(1200))) << Text(IDC_BAL_LONG_MV);

  // Another account's fill changes nothing here.
  DropCopy elsewhere;
  elsewhere.account = other.key();
  elsewhere.symbol = "IBM";
  elsewhere.quantity = 100;
  elsewhere.price = 11;
  orders->desk().dropCopy(elsewhere);
  // This account buys 50 more at 11: 150 shares worth 1,800, (1,000 + 550) paid.
  DropCopy fill;
  fill.account = account.key();
  fill.symbol = "IBM";
  fill.quantity = 50;
  fill.price = 11;
  orders->desk().dropCopy(fill);
  ASSERT_TRUE(Shows(IDC_BAL_LONG_MV, MoneyText(1800))) << Text(IDC_BAL_LONG_MV) << orders->summary();
  ASSERT_TRUE(Shows(IDC_BAL_UNREALIZED, MoneyText(250))) << Text(IDC_BAL_UNREALIZED);
  ASSERT_TRUE(Shows(IDC_BAL_TRADES, LongText(1))) << Text(IDC_BAL_TRADES);
  EXPECT_TRUE(PumpUntil([&] { return View()->RowCount() == 1; }));
  EXPECT_TRUE(zortest::Snapshot(window->hwnd, "balances-after-fill", kColouredIds));
}

TEST_F(BalancesWindow, RowsOfOneQuoteBurstRebuildTheTotalsOnceAtTheNextPaint) {
  OrderAccount account = StockAccount();
  account.positions = {Position("IBM", 100, 10)};
  ASSERT_NO_FATAL_FAILURE(StartSession({account}));
  MakeControl("1;2;3;4");
  Paint();
  CBalViewBase* view = View();
  ASSERT_TRUE(view);
  const int before = view->TotalsPasses();
  CPosition* row = view->Row("IBM");
  ASSERT_TRUE(row);
  // Three quotes reach the row before the view paints again.
  for (double last : {12.0, 12.5, 13.0}) {
    testservers::QuoteRecord q = Quote("IBM", last - 0.1, last + 0.1, last);
    QUOTERECORD record{};
    record.bstrSymbol = ZorBstrFromUtf8("IBM");
    record.dLast = q.last, record.dBid = q.bid, record.dAsk = q.ask;
    row->OnQuoteData(&record);
    SysFreeString(record.bstrSymbol);
  }
  EXPECT_TRUE(view->IsTotalsDirty());
  EXPECT_EQ(view->TotalsPasses(), before) << "no totals before the paint";
  Paint();
  EXPECT_EQ(view->TotalsPasses(), before + 1);
  EXPECT_FALSE(view->IsTotalsDirty());
  EXPECT_EQ(Text(IDC_BAL_UNREALIZED), MoneyText(300));
}

TEST_F(BalancesWindow, AForexAccountGetsTheForexLayoutAndAStockAccountTheOtherAgain) {
  OrderAccount fx = ForexAccount();
  OrderPosition eur = Position("EUR/USD", 10000, 1.10);
  eur.commission = 2.5;
  fx.positions = {eur};
  ASSERT_NO_FATAL_FAILURE(StartSession({StockAccount(), fx}));
  feed->setQuote(Quote("EUR/USD", 1.12, 1.1202, 1.12));
  MakeControl("1;2;3;4");
  EXPECT_STREQ(View()->GetViewClassName(), "CBalView");
  CComBSTR key("1;2;3;FX");
  ASSERT_EQ(ctrl->put_AccountSemiDelimited(key), S_OK);
  ASSERT_TRUE(View());
  EXPECT_STREQ(View()->GetViewClassName(), "CBalViewFX");
  // Long 10,000 EUR closed at the bid of 1.12: 200 USD, worth 11,200.
  IZorAccount* account = FindAccount("1;2;3;FX");
  EXPECT_TRUE(ShowsAll([&] {
    double excess = 0, used = 0;
    account->get_CurrentExcess(&excess);
    account->get_MMRUsed(&used);
    return Expected{{IDC_BAL_UNREALIZED, MoneyText(200)},
                    {IDC_BAL_LONG_MV, MoneyText(11200)},
                    {IDC_BAL_COMMISSIONS, MoneyText(2.5)},
                    {IDC_BAL_OVERNIGHT_EXCESS, "1 = 10000"},
                    {IDC_BAL_SHARES_LABEL, "Quantity Today:"},
                    {IDC_BAL_ACCOUNT_TYPE, "Forex"},
                    {IDC_BAL_BUYING_POWER, MoneyText(excess * 50)},
                    {IDC_BAL_MARGIN_DEBIT, MoneyText(used)},
                    {IDC_BAL_CASH, MoneyText(Equity(account) + 200 - used)}};
  }));
  EXPECT_EQ(GetDlgItem(View()->m_hWnd, IDC_BAL_MORNING_EXCESS), nullptr) << "the forex layout has none";
  EXPECT_TRUE(zortest::Snapshot(window->hwnd, "balances-forex", kColouredIds));

  // Lots: the label and the quantity follow the preferences.
  prefs->forexUseLots = 1;
  prefs->Fire(DISPID_Prefs_OnPrefsChanged, {});
  ASSERT_TRUE(PumpUntil([&] { return Text(IDC_BAL_SHARES_LABEL) == "Lots Today:"; }));

  ASSERT_EQ(ctrl->put_AccountSemiDelimited(CComBSTR("1;2;3;4")), S_OK);
  EXPECT_STREQ(View()->GetViewClassName(), "CBalView");
  EXPECT_TRUE(GetDlgItem(View()->m_hWnd, IDC_BAL_MORNING_EXCESS));
}

// The view's controls that do not lie wholly inside its client area (a
// picture shows no text of theirs), and the lowest of them all.
std::vector<int> OutOfSight(HWND view) {
  RECT client{};
  GetClientRect(view, &client);
  MapWindowPoints(view, nullptr, reinterpret_cast<POINT*>(&client), 2);
  std::vector<int> out = kColouredIds;
  for (HWND c = GetWindow(view, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(c, &r);
    if (r.left < client.left || r.top < client.top || r.right > client.right || r.bottom > client.bottom)
      out.push_back(GetDlgCtrlID(c));
  }
  return out;
}

HWND Lowest(HWND view) {
  HWND lowest = nullptr;
  LONG bottom = -100000;
  for (HWND c = GetWindow(view, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(c, &r);
    if (IsWindowVisible(c) && r.bottom > bottom) bottom = r.bottom, lowest = c;
  }
  return lowest;
}

TEST_F(BalancesWindow, AControlSmallerThanItsFormScrollsTheFormAndALargerOneDoesNot) {
  ASSERT_NO_FATAL_FAILURE(StartSession({StockAccount(), ForexAccount()}));
  MakeControl("1;2;3;4", RECT{0, 0, 260, 160});
  CBalViewBase* view = View();
  ASSERT_TRUE(view);
  const DWORD bars = WS_HSCROLL | WS_VSCROLL;
  EXPECT_EQ(view->GetStyle() & bars, bars);
  const SIZE total = view->GetTotalSize();
  RECT client{};
  view->GetClientRect(&client);
  ASSERT_GT(total.cy, client.bottom);

  // The wheel moves the form up, its controls with it.
  HWND lowest = Lowest(*view);
  RECT before{}, after{};
  GetWindowRect(lowest, &before);
  ASSERT_TRUE(zorui::Wheel(*view, -2));
  const CPoint at = view->GetScrollPosition();
  EXPECT_GT(at.y, 0);
  GetWindowRect(lowest, &after);
  EXPECT_EQ(after.top, before.top - at.y);
  // At the end the form's last control shows.
  SendMessage(*view, WM_VSCROLL, SB_BOTTOM, 0);
  SendMessage(*view, WM_HSCROLL, SB_RIGHT, 0);
  EXPECT_EQ(view->GetScrollPosition().y, total.cy - client.bottom);
  EXPECT_TRUE(ShowsAll([] { return Expected{{IDC_BAL_ACCOUNT_TYPE, "Margin"}}; }));
  view->ScrollToPosition(POINT{total.cx / 4, total.cy / 3});
  EXPECT_TRUE(zortest::Snapshot(window->hwnd, "balances-scrolled", OutOfSight(*view)));

  // The forex layout, made at the control's size, scrolls too.
  ASSERT_EQ(ctrl->put_AccountSemiDelimited(CComBSTR("1;2;3;FX")), S_OK);
  ASSERT_TRUE(View());
  EXPECT_STREQ(View()->GetViewClassName(), "CBalViewFX");
  EXPECT_EQ(View()->GetStyle() & bars, bars);

  // A control as large as the form shows it whole.
  MoveWindow(ctrl->m_hWnd, 0, 0, 640, 420, TRUE);
  EXPECT_EQ(View()->GetStyle() & bars, 0u);
  EXPECT_EQ(View()->GetScrollPosition().y, 0);
}

TEST_F(BalancesWindow, AnAccountLoadedTellsItsViewsAndAnotherAccountsLoadIsIgnored) {
  ASSERT_NO_FATAL_FAILURE(StartSession({StockAccount(), SecondAccount()}));
  MakeControl("1;2;3;4");
  auto* doc = dynamic_cast<CBalDoc*>(View()->GetDocument());
  ASSERT_TRUE(doc);
  CBalViewBase* view = View();
  view->Row("none");  // no rows: the account holds no positions
  const int before = view->SetUps();
  doc->OrderClient_OnAccountLoaded(FindAccount("1;2;3;5"));
  EXPECT_EQ(view->SetUps(), before) << "another account's load";
  doc->OrderClient_OnAccountLoaded(FindAccount("1;2;3;4"));
  EXPECT_EQ(View(), view) << "the same layout stays";
  EXPECT_EQ(view->SetUps(), before + 1) << "rebuilt on hint 32";
  // A logon resolves the account again by its key: it stays shown.
  doc->OrderClient_OnLogonSucceed();
  EXPECT_TRUE(CComPtr<IZorAccount>(doc->GetAccount()).IsEqualObject(FindAccount("1;2;3;4")));
  EXPECT_EQ(view->SetUps(), before + 2);
}

TEST_F(BalancesWindow, ContextMenuOfOneAccountForAUserHasOnlyThePreferences) {
  ASSERT_NO_FATAL_FAILURE(StartSession({StockAccount()}));
  MakeControl("1;2;3;4");
  MenuDriver driver;
  driver.pick = ID_BAL_PREFERENCES;
  ASSERT_TRUE(zorui::RightClickAt(View()->m_hWnd, POINT{5, 5}));
  EXPECT_EQ(driver.Texts(), std::vector<std::string>{"P&references..."});
  EXPECT_EQ(prefs->sheetsShown, std::vector<enumPrefsPage>{prefsGeneral});
}

TEST_F(BalancesWindow, ADroppedAccountIsShownOnceTheDropHasReturnedAndOtherDataIsRefused) {
  ASSERT_NO_FATAL_FAILURE(StartSession({StockAccount(), SecondAccount()}));
  MakeControl("1;2;3;4", RECT{0, 0, 560, 420});
  zortest::DragSource source(window->hwnd, RECT{580, 10, 640, 40});
  source.text = "hello";
  auto shownKey = [&] {
    CComBSTR key;
    ctrl->get_AccountSemiDelimited(&key);
    return ZorUtf8FromBstr(key);
  };
  source.account = "1;2;3;5";
  ASSERT_TRUE(zorui::DragTo(source.m_hWnd, POINT{5, 5}, View()->m_hWnd, POINT{40, 40}));
  EXPECT_EQ(source.effect, DROPEFFECT_COPY);
  EXPECT_EQ(shownKey(), "1;2;3;4") << "not before the drop has returned";
  zorui::Pump();
  EXPECT_EQ(shownKey(), "1;2;3;5");

  source.account.clear();  // text only
  ASSERT_TRUE(zorui::DragTo(source.m_hWnd, POINT{5, 5}, View()->m_hWnd, POINT{40, 40}));
  EXPECT_EQ(source.effect, DROPEFFECT_NONE);
  zorui::Pump();
  EXPECT_EQ(shownKey(), "1;2;3;5");

  // Another sender's message names no account the view handed out.
  EXPECT_EQ(SendMessage(View()->m_hWnd, CBalViewBase::SetAccountMessage(), 0, 12345), 1);
  EXPECT_EQ(SendMessage(View()->m_hWnd, CBalViewBase::SetAccountMessage(), 0, 0), 1);
  EXPECT_EQ(shownKey(), "1;2;3;5");
  EXPECT_FALSE(View()->DropAccount("")) << "an empty key is no account";
}

TEST_F(BalancesWindow, ProfitAndLossTakeThePreferenceColoursAndKeepThemWhileTheyStay) {
  ASSERT_NO_FATAL_FAILURE(StartSession({StockAccount()}));
  MakeControl("1;2;3;4");
  CBalViewBase* view = View();
  auto* pnl = dynamic_cast<CMoneyStatic*>(CWnd::FromHandlePermanent(GetDlgItem(view->m_hWnd, IDC_BAL_TOTAL_PNL)));
  ASSERT_TRUE(pnl);
  pnl->SetValue(-1);
  EXPECT_EQ(pnl->GetDrawColor(), RGB(200, 0, 0)) << "the falling colour at the initial update";
  pnl->SetValue(1);
  EXPECT_EQ(pnl->GetDrawColor(), RGB(0, 150, 0));
  // A change that keeps both colours leaves the displays as they are.
  pnl->SetTextColors(RGB(1, 2, 3), RGB(1, 2, 3), RGB(1, 2, 3));
  prefs->Fire(DISPID_Prefs_OnPrefsChanged, {});
  zorui::Pump();
  EXPECT_EQ(pnl->GetDrawColor(), RGB(1, 2, 3));
  {
    std::lock_guard<std::mutex> guard(prefs->lock);
    prefs->colours[colorUptick] = RGB(0, 0, 255);
  }
  prefs->Fire(DISPID_Prefs_OnPrefsChanged, {});
  zorui::Pump();
  EXPECT_EQ(pnl->GetDrawColor(), RGB(0, 0, 255));
}

}  // namespace
}  // namespace balancestest
