/*
 * Makes sample accounts, positions and quotes, and runs a balances control against the test
 * servers. SetUp opens the session and the host window; a test then calls StartSession, and after
 * it MakeControl with an account key. View, Text and Paint serve to read the result. The test's
 * own reference to the control lasts until DestroyControl, which TearDown calls too.
 */
#include "balances_fixture.h"

#include "com/atlbstr.h"
#include "com/bstr.h"
#include "ui/dc.h"
#include "ui/driver.h"
#include "win/thread.h"
#include "win/window.h"
#include "zddll.h"
#include "zorcommon/CActiveXDocControl.h"
#include "zorcommon/CSymbolData.h"
#include <zortest/pump_until.h>
#include <zortest/quotes_on_feed.h>
#include <zortest/registration.h>

namespace balancestest {

using namespace testservers;

OrderAccount StockAccount() {
  OrderAccount a;
  a.bank = "1", a.branch = "2", a.customer = "3", a.account = "4";
  a.acctType = 2;
  a.morningCash = 50000;
  a.morningEquity = 80000;
  a.morningExcess = 40000;
  a.currentExcess = 35000;
  a.credit = 250;
  a.currency = "USD";
  return a;
}

OrderPosition Position(const std::string& symbol, int64_t overnight, double price) {
  OrderPosition p;
  p.symbol = symbol;
  p.overnight = overnight;
  p.overnightPrice = price;
  return p;
}

QuoteRecord Quote(const std::string& symbol, double bid, double ask, double last) {
  QuoteRecord q;
  q.symbol = symbol;
  q.bid = bid;
  q.ask = ask;
  q.last = last;
  q.volume = 1000;
  return q;
}

bool BalancesTest::PumpUntil(const std::function<bool()>& done, milliseconds timeout) {
  return zortest::PumpUntil(done, timeout, milliseconds(5));
}

void BalancesTest::SetUp() {
  // An ASSERT inside a helper ends only that helper; this wrapper ends the caller as well, so no
  // window is made for a session that failed to open.
  ASSERT_NO_FATAL_FAILURE(Open());
  window = std::make_unique<zortest::ControlHost>();
  ShowWindow(window->hwnd, SW_SHOW);
  MoveWindow(window->hwnd, 0, 0, 660, 440, TRUE);
}

void BalancesTest::StartSession(std::vector<OrderAccount> accounts) {
  ASSERT_NO_FATAL_FAILURE(StartFeed());
  ASSERT_NO_FATAL_FAILURE(ConnectQuotes());
  OrderPolicy policy;
  policy.reportPositions = true;
  // Counted before the list is moved away: Connect needs the number below, and a moved-from vector
  // can't be relied on for it.
  const size_t count = accounts.size();
  ASSERT_NO_FATAL_FAILURE(StartOrders(std::move(accounts), policy));
  ASSERT_NO_FATAL_FAILURE(MakeClient());
  prefs->colours[colorUptick] = RGB(0, 150, 0);
  prefs->colours[9] = RGB(200, 0, 0);
  Share();
  ASSERT_NO_FATAL_FAILURE(Connect(count));
}

IZorAccount* BalancesTest::FindAccount(const std::string& key) {
  CComPtr<IZorAccounts> all;
  client->get_Accounts(&all);
  CComPtr<IZorAccount> found;
  all->FindBySemiDelimited(CComBSTR(key.c_str()), &found);
  return found;  // the collection keeps it
}

CZorBalancesCtrl* BalancesTest::MakeControl(const std::string& accountKey, RECT rect) {
  EXPECT_EQ(CComObject<CZorBalancesCtrl>::CreateInstance(&ctrl), S_OK);
  // CreateInstance returns the object with no reference counted; this one is the test's, given
  // back in DestroyControl.
  ctrl->AddRef();
  EXPECT_EQ(ctrl->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, window->hwnd, &rect), S_OK);
  if (!accountKey.empty()) {
    CComBSTR key(accountKey.c_str());
    EXPECT_EQ(ctrl->put_AccountSemiDelimited(key), S_OK);
  }
  zorui::Pump();
  return ctrl;
}

void BalancesTest::DestroyControl() {
  // Makes a second call harmless, so a test may destroy the control itself before TearDown does.
  if (!ctrl) return;
  ctrl->InPlaceDeactivate();
  ctrl->Release();
  ctrl = nullptr;
  zorui::Pump();
}

CBalViewBase* BalancesTest::View() const {
  return ctrl ? dynamic_cast<CBalViewBase*>(ctrl->GetActiveView()) : nullptr;
}

std::string BalancesTest::Text(int id) const {
  CBalViewBase* view = View();
  // The marker keeps a missing view apart from a control whose text is empty.
  return view && view->m_hWnd ? ZorGetWindowText(GetDlgItem(view->m_hWnd, id)) : std::string("<no view>");
}

void BalancesTest::Paint() {
  zorui::Pump();
  // Windows paint when they are pictured (or shown on a screen).
  ZorRenderWindow(window->hwnd);
}

void BalancesTest::TearDown() {
  // The control goes first, while the window it is placed in and the session still exist.
  DestroyControl();
  window.reset();
  Close();
}

}  // namespace balancestest

// The module's ATL start belongs to the module file, which the test program
// does not link: the control classes are made here directly.
BOOL InitATL() { return TRUE; }
void TermATL() {}
