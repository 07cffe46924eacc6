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
  dir.UseForRegistry();
  zd_setStringValue("GlobalSettings", "CurrentDirectory", (dir.path() + "/").c_str());
  CSymbolData::GetStaticInstance().Reset();
  ASSERT_TRUE(zortest::Register("libZorOrders.so"));
  ASSERT_TRUE(zortest::Register("libZorQuote.so"));
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  m_apartment = true;
  window = std::make_unique<zortest::ControlHost>();
  ShowWindow(window->hwnd, SW_SHOW);
  MoveWindow(window->hwnd, 0, 0, 660, 440, TRUE);
}

void BalancesTest::StartSession(std::vector<OrderAccount> accounts) {
  feed = zortest::StartDemoFeed();
  ASSERT_TRUE(zortest::ConnectQuotesToFeed(*feed, quotes, kWait));
  OrderServerOptions options;
  orders = std::make_unique<OrderServer>(std::move(options));
  OrderScript script;
  script.accounts = accounts;
  orders->setScripts({script});
  orders->start();
  OrderPolicy policy;
  policy.reportPositions = true;
  orders->desk().setPolicy(policy);

  ASSERT_EQ(client.CoCreateInstance(CLSID_ZorOrderClient), S_OK);
  CComQIPtr<IZorOrderClientPriv> priv(client.p);
  ASSERT_TRUE(priv);
  client->put_SilentMode(VARIANT_TRUE);
  ASSERT_EQ(priv->put_RemoteAddress(CComBSTR(("127.0.0.1:" + std::to_string(orders->port())).c_str())), S_OK);
  ASSERT_EQ(priv->put_UserName(CComBSTR(kOrderTestUser)), S_OK);
  ASSERT_EQ(priv->put_Password(CComBSTR(kOrderTestPassword)), S_OK);
  ASSERT_EQ(priv->Init(CComBSTR(kOrderTestTarget), 0, 0, 0x200000), S_OK);
  ASSERT_EQ(client->put_OnDemandMode(VARIANT_FALSE), S_OK);

  ASSERT_EQ(CComObject<zortest::CFakePrefs>::CreateInstance(&prefs), S_OK);
  prefs->AddRef();
  prefs->colours[colorUptick] = RGB(0, 150, 0);
  prefs->colours[9] = RGB(200, 0, 0);
  ASSERT_EQ(CComObject<zortest::CFakeComMgr>::CreateInstance(&mgr), S_OK);
  mgr->AddRef();
  mgr->orderClient = client;
  mgr->prefs = prefs;
  mgr->quotes = quotes;

  // The thread's session pointers, as the first control of a session finds them.
  CSharedCOMPtrs* shared = CSharedCOMPtrs::Acquire();
  m_shared = true;
  shared->m_spComMgr = mgr;
  shared->Fill();

  ASSERT_EQ(client->Connect(), S_OK);
  CComPtr<IZorAccounts> all;
  ASSERT_EQ(client->get_Accounts(&all), S_OK);
  ASSERT_TRUE(PumpUntil([&] {
    LONG count = 0;
    all->get_Count(&count);
    if (count < static_cast<LONG>(accounts.size())) return false;
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IZorAccount> a;
      enumAcctState state = asUnloaded;
      if (FAILED(all->get_Item(i, &a)) || FAILED(a->get_State(&state)) || state != asLoaded) return false;
    }
    return true;
  })) << orders->summary();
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
  return view && view->m_hWnd ? ZorGetWindowText(GetDlgItem(view->m_hWnd, id)) : std::string("<no view>");
}

void BalancesTest::Paint() {
  zorui::Pump();
  // Windows paint when they are pictured (or shown on a screen).
  ZorRenderWindow(window->hwnd);
}

void BalancesTest::TearDown() {
  DestroyControl();
  window.reset();
  if (client) client->Disconnect();
  if (m_shared) CSharedCOMPtrs::ReleaseThread();
  m_shared = false;
  if (mgr) mgr->Release();
  if (prefs) prefs->Release();
  mgr = nullptr;
  prefs = nullptr;
  client.Release();
  if (quotes) quotes->Disconnect();
  quotes.Release();
  if (orders) orders->stop();
  if (feed) feed->stop();
  if (m_apartment) CoUninitialize();
  CSymbolData::GetStaticInstance().Reset();
}

}  // namespace balancestest

// The module's ATL start belongs to the module file, which the test program
// does not link: the control classes are made here directly.
BOOL InitATL() { return TRUE; }
void TermATL() {}
