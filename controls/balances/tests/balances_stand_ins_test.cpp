// The balances control in the process on stand-ins for the order client,
// its routes, accounts and session manager: the day counters' tooltips (one
// line per route with the account's count on it, shown after the mouse
// rests on the counter; no text without an account), an administrator's
// context menu with Give Balance Credit, and Select Account.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BalResource.h"
#include "CBalViewBase.h"
#include "balances_fixture.h"
#include "com/bstr.h"
#include <zortest/box_recorder.h>
#include <zortest/fake_accounts.h>
#include "CZorBalancesCtrl.h"
#include "ui/driver.h"
#include "win/timer_clock.h"
#include "zorcommon/CActiveXDocControl.h"
#include <zortest/control_host.h>
#include <zortest/fake_com_mgr.h>
#include <zortest/fake_order_client.h>
#include <zortest/fake_positions.h>
#include <zortest/fake_routes.h>
#include <zortest/fake_settings.h>
#include <zortest/in_place_control.h>
#include <zortest/session_stand_ins.h>

namespace {

using balancestest::MenuDriver;

// Accounts whose selection dialog picks the account the test names, and
// whose recently used list records what goes to its head.
class PickingAccounts : public zortest::FakeAccounts, public IZorAccountsMRU {
 public:
  // Both bases derive from IUnknown, so the cast picks the IZorAccountsMRU part of this object.
  // FakeAccounts knows nothing of that interface and answers for the others.
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (riid == IID_IZorAccountsMRU) {
      *ppv = static_cast<IZorAccountsMRU*>(this);
      AddRef();
      return S_OK;
    }
    return FakeAccounts::QueryInterface(riid, ppv);
  }
  // Overriding these two once covers both bases, so a reference taken through either interface
  // lands in the one count FakeAccounts keeps.
  ULONG AddRef() override { return FakeAccounts::AddRef(); }
  ULONG Release() override { return FakeAccounts::Release(); }
  // Plays the dialog without showing one: it notes what it was asked, then answers from `pick`.
  // The result is S_OK even without a choice; only `ok` and a null `selected` tell the caller so.
  HRESULT ShowSelectAcctDlg(IZorAccount* initial, VARIANT_BOOL all, IZorAccount** selected, VARIANT_BOOL* ok) override {
    initials.push_back(initial);
    allItems.push_back(all);
    *selected = pick;
    // The caller receives a reference of its own to release, as COM asks of an out parameter.
    if (pick) pick->AddRef();
    *ok = pick ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  // The pointer is kept without a reference, since the tests only compare it with accounts the
  // fixture owns.
  HRESULT MRUInsertHead(IZorAccount* account) override {
    heads.push_back(account);
    return S_OK;
  }
  HRESULT get__MRUNewEnum(IUnknown**) override { return E_NOTIMPL; }
  HRESULT MRULockItems() override { return E_NOTIMPL; }
  HRESULT MRUUnlockItems() override { return E_NOTIMPL; }
  HRESULT get_MRUCount(LONG*) override { return E_NOTIMPL; }
  HRESULT get_MRUItem(LONG, IZorAccount**) override { return E_NOTIMPL; }
  HRESULT VerifySavedList() override { return E_NOTIMPL; }
  HRESULT get_SavedList(BSTR*) override { return E_NOTIMPL; }
  HRESULT put_SavedList(BSTR) override { return E_NOTIMPL; }
  HRESULT MRUInsertAt(IZorAccount*, LONG) override { return E_NOTIMPL; }

  // Not owned. Null plays a dialog left without a choice.
  IZorAccount* pick = nullptr;
  std::vector<IZorAccount*> initials, heads;
  std::vector<VARIANT_BOOL> allItems;
};

// The fake order client with a route collection; it records the balance
// credits it is asked to give.
class RoutedOrderClient : public zortest::CFakeOrderClient {
 public:
  // Hands out an added reference, or null with S_OK while no test has set `routes`.
  HRESULT get_Routes(IZorRoutes** p) override {
    *p = routes;
    if (*p) (*p)->AddRef();
    return S_OK;
  }
  HRESULT GiveBalanceCredit(IZorAccount* account) override {
    credited.push_back(account);
    return S_OK;
  }
  IZorRoutes* routes = nullptr;
  std::vector<IZorAccount*> credited;
};

class BalancesOnStandIns : public ::testing::Test,
                           public zortest::SessionStandIns<zortest::CFakePrefs, RoutedOrderClient>,
                           public zortest::InPlaceControl<CZorBalancesCtrl> {
 protected:
  void SetUp() override {
    // S_OK exactly: a thread whose apartment is still open from earlier would answer S_FALSE and
    // stop the test here.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    // The order of the routes matters: the account's figures below are matched to them by
    // position, so ZORR has 3 trades, 1 cancel and 300 shares, and ARCA has 5, 0 and 700.
    routes.Add("ZORR", {});
    routes.Add("ARCA", {});
    account.trades = {3, 5};
    account.cancels = {1, 0};
    account.shares = {300, 700};
    ASSERT_TRUE(Create(true));
    client->routes = &routes;
    accounts.AddNumbered(2);
    client->accounts = &accounts;
    mgr->quotes = &quotes;
    Share();
    ShowWindow(window.hwnd, SW_SHOW);
    ASSERT_EQ(InPlaceControl::Make(window.hwnd, RECT{0, 0, 640, 420}), S_OK);
  }
  // Takes things down in the reverse order: the control, the session it uses, and COM last,
  // because interface pointers must be released while the apartment is open. The clock is reset
  // here so that a manual one does not reach the next test, even if an ASSERT ends this one early.
  void TearDown() override {
    InPlaceControl::End();
    SessionStandIns::End();
    SetTimerClock(nullptr);
    CoUninitialize();
  }
  // Asks the control each time instead of keeping the pointer, because a change of layout replaces
  // the view. Null when there is no active view of this type.
  CBalViewBase* View() const { return dynamic_cast<CBalViewBase*>(ctrl->GetActiveView()); }

  PickingAccounts accounts;
  zortest::FakeRoutes routes;
  zortest::FakeTradingAccount account;
  zortest::FakeTradingAccount picked{"B;R;C;9"};
  zortest::RecordingQuotes quotes;
  zortest::ControlHost window;
};

TEST_F(BalancesOnStandIns, EachCounterListsItsCountOnEveryRoute) {
  EXPECT_EQ(View()->ToolTipText(IDC_BAL_TRADES), "") << "no account: no tip";
  ASSERT_EQ(ctrl->put_Account(&account), S_OK);
  ASSERT_TRUE(View());
  struct Case {
    int id;
    const char* text;
  };
  // A label gives the same tip as the counter beside it. Cash is no day counter, so it has no text
  // even with an account shown.
  for (const Case& c : {Case{IDC_BAL_TRADES, "ZORR:3\nARCA:5"}, Case{IDC_BAL_TRADES_LABEL, "ZORR:3\nARCA:5"},
                        Case{IDC_BAL_CANCELS, "ZORR:1\nARCA:0"}, Case{IDC_BAL_CANCELS_LABEL, "ZORR:1\nARCA:0"},
                        Case{IDC_BAL_SHARES, "ZORR:300\nARCA:700"}, Case{IDC_BAL_SHARES_LABEL, "ZORR:300\nARCA:700"},
                        Case{IDC_BAL_CASH, ""}})
    EXPECT_EQ(View()->ToolTipText(c.id), c.text) << c.id;
  EXPECT_EQ(routes.locks, routes.unlocks) << "the routes were locked in pairs";
  // Without this the check above would also pass with no locking at all, as 0 equals 0.
  EXPECT_GT(routes.locks, 0);
}

TEST_F(BalancesOnStandIns, TheTipShowsAfterTheMouseRestsOnTheCounter) {
  auto clock = std::make_shared<ManualTimerClock>();
  // Installed before the mouse moves, so that the delay the move starts runs on the clock this
  // test advances.
  SetTimerClock(clock);
  ASSERT_EQ(ctrl->put_Account(&account), S_OK);
  CBalViewBase* view = View();
  HWND trades = GetDlgItem(view->m_hWnd, IDC_BAL_TRADES);
  ASSERT_TRUE(trades);
  // The message position packs y in the high word and x in the low word: the point (3, 3) inside
  // the counter.
  MSG move{trades, WM_MOUSEMOVE, 0, static_cast<LPARAM>((3 << 16) | 3), 0, {}};
  // False means the message is not used up: the tooltip only looks at it and the counter still
  // gets it.
  EXPECT_FALSE(view->PreTranslateMessage(&move));
  clock->Advance(200);
  ASSERT_TRUE(clock->Settle(5000));
  HWND tip = view->ToolTip().m_hWnd;
  // The manual clock covers the delay only; the window still needs real messages pumped before it
  // is visible.
  ASSERT_TRUE(zorui::PumpUntil([&] { return IsWindowVisible(tip) != FALSE; }, std::chrono::seconds(10)));
  EXPECT_EQ(ZorGetWindowText(tip), "ZORR:3\nARCA:5");
}

TEST_F(BalancesOnStandIns, AnAdministratorsMenuGivesTheShownAccountABalanceCredit) {
  // One of the two administrator types IsAdminCustomerType accepts.
  mgr->customerType = 30024;
  MenuDriver driver;
  ASSERT_TRUE(zorui::RightClickAt(View()->m_hWnd, POINT{5, 5}));
  // With nothing picked the driver just records the menu. "-" is a separator, and the items of the
  // Admin submenu are kept apart in `admin`.
  EXPECT_EQ(driver.Texts(), (std::vector<std::string>{"Select &Account...", "-", "&Admin", "-", "P&references..."}));
  ASSERT_EQ(driver.admin.size(), 1u);
  EXPECT_EQ(driver.admin[0].text, "Give &Balance Credit...");
  EXPECT_TRUE(driver.admin[0].grayed) << "no account to credit";

  ASSERT_EQ(ctrl->put_Account(&account), S_OK);
  driver.pick = ID_BAL_GIVE_BALANCE_CREDIT;
  ASSERT_TRUE(zorui::RightClickAt(View()->m_hWnd, POINT{5, 5}));
  EXPECT_FALSE(driver.admin[0].grayed);
  ASSERT_EQ(client->credited.size(), 1u);
  EXPECT_EQ(client->credited[0], static_cast<IZorAccount*>(&account));

  // A user who is no administrator has no Admin menu and gives no credit.
  mgr->customerType = 0;
  // 0 picks nothing, so this click only reads the menu. The Admin entry goes although the control
  // is the same one, so the customer type must be looked up again for each menu.
  driver.pick = 0;
  ASSERT_TRUE(zorui::RightClickAt(View()->m_hWnd, POINT{5, 5}));
  EXPECT_EQ(driver.Texts(), (std::vector<std::string>{"Select &Account...", "-", "P&references..."}));
  // Sends the command past the menu: hiding the item is not enough, the handler must refuse it as
  // well. The count stays at the one credit given above.
  View()->OnCmdMsg(ID_BAL_GIVE_BALANCE_CREDIT);
  EXPECT_EQ(client->credited.size(), 1u);
}

TEST_F(BalancesOnStandIns, SelectAccountShowsThePickedAccountAndPutsItFirstAmongTheRecent) {
  MenuDriver driver;
  accounts.pick = &picked;
  driver.pick = ID_BAL_SELECT_ACCOUNT;
  ASSERT_TRUE(zorui::RightClickAt(View()->m_hWnd, POINT{5, 5}));
  CComPtr<IDispatch> shown;
  ASSERT_EQ(ctrl->get_Account(&shown), S_OK);
  // Compares COM identity, since `shown` is an IDispatch pointer and may differ in address from
  // the account's other interfaces.
  EXPECT_TRUE(shown.IsEqualObject(&picked));
  ASSERT_EQ(accounts.heads.size(), 1u);
  EXPECT_EQ(accounts.heads[0], static_cast<IZorAccount*>(&picked));
  ASSERT_EQ(accounts.allItems.size(), 1u);
  EXPECT_EQ(accounts.allItems[0], VARIANT_FALSE) << "no all-accounts item";

  // The account already shown is set again and goes to the head again.
  ASSERT_TRUE(zorui::RightClickAt(View()->m_hWnd, POINT{5, 5}));
  // The dialog opens on the account now shown, the one picked the first time.
  EXPECT_EQ(accounts.initials.back(), static_cast<IZorAccount*>(&picked));
  EXPECT_EQ(accounts.heads.size(), 2u);
  // A dialog left without a choice changes nothing.
  accounts.pick = nullptr;
  ASSERT_TRUE(zorui::RightClickAt(View()->m_hWnd, POINT{5, 5}));
  EXPECT_EQ(accounts.heads.size(), 2u);
  // Emptied first, because passing its address while it holds a pointer would overwrite that
  // reference without releasing it.
  shown.Release();
  ctrl->get_Account(&shown);
  EXPECT_TRUE(shown.IsEqualObject(&picked));
}

// Without an order client to advise, the document and the view each say so
// in a message box that stays on top, and the window lives on without its
// events.
TEST(BalancesWithoutOrderClient, TheDocumentAndTheViewSaySoAndLiveOn) {
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  {
    CComObject<zortest::CFakeComMgr>* mgr = nullptr;
    ASSERT_EQ(CComObject<zortest::CFakeComMgr>::CreateInstance(&mgr), S_OK);
    // CreateInstance returns an object with a count of 0, so this test takes the first reference
    // itself. The same holds for the control below.
    mgr->AddRef();
    CSharedCOMPtrs* shared = CSharedCOMPtrs::Acquire();
    shared->m_spComMgr = mgr;
    shared->Fill();
    // Must exist before the control is activated, since the messages come up while the document
    // and the view are being made.
    zortest::BoxRecorder boxes;
    zortest::ControlHost window;
    CComObject<CZorBalancesCtrl>* ctrl = nullptr;
    ASSERT_EQ(CComObject<CZorBalancesCtrl>::CreateInstance(&ctrl), S_OK);
    ctrl->AddRef();
    RECT r{0, 0, 640, 420};
    ASSERT_EQ(ctrl->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, window.hwnd, &r), S_OK);
    // (No preferences either: the quote view base says so too.)
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"CBalDoc: warning: failed to Advise OrderClient events",
                                                       "CQQViewBase::CQQViewBase: warning: failed to Advise Prefs events",
                                                       "CBalViewBase: warning: failed to Advise OrderClient events"}));
    for (UINT style : boxes.Styles()) EXPECT_TRUE(style & 0x40000) << "on top";
    auto* view = dynamic_cast<CBalViewBase*>(ctrl->GetActiveView());
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->IsOrdersAdvised());
    EXPECT_EQ(view->ToolTipText(IDC_BAL_TRADES), "");
    ctrl->InPlaceDeactivate();
    ctrl->Release();
    // Gives back what Acquire took, after the control has gone and before the test drops its own
    // reference to the manager.
    CSharedCOMPtrs::ReleaseThread();
    mgr->Release();
  }
  // The inner block has closed, so its window and recorder are destroyed before COM ends on this
  // thread.
  CoUninitialize();
}

}  // namespace
