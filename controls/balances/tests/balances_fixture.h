// What the balances tests share: the session on the test servers
// (zortest/served_session.h) with the test's accounts, the order desk
// reporting positions. A balances control is made in the process (its
// classes linked into the test) and placed in a window of the test; its
// view is reached to read what it shows.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CBalViewBase.h"
#include "CZorBalancesCtrl.h"
#include "com/atlcom.h"
#include "testservers/order_server.h"
#include "ui/driver.h"
#include "ui/menu.h"
#include "testservers/quote_feed.h"
#include <zortest/control_host.h>
#include <zortest/served_session.h>

namespace balancestest {

// Answers the menus and modal dialogs of the test's thread.
class MenuDriver : public IZorWindowDriver {
 public:
  MenuDriver() { ZorSetWindowDriver(this); }
  ~MenuDriver() override { ZorSetWindowDriver(nullptr); }
  void RunModal(HWND dialog) override {
    modals.push_back(ZorGetWindowText(dialog));
    EndDialog(dialog, IDCANCEL);
  }
  void TrackMenu(HWND menuWindow) override {
    HMENU menu = zorui::MenuOfWindow(menuWindow);
    items = zorui::MenuItems(menu);
    admin.clear();
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
      if (items[static_cast<size_t>(i)].popup) admin = zorui::MenuItems(GetSubMenu(menu, i));
    if (pick)
      zorui::PickMenuItem(menuWindow, pick);
    else
      zorui::CancelMenu(menuWindow);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(item.separator ? "-" : item.text);
    return out;
  }

  UINT pick = 0;
  std::vector<zorui::ZorMenuItemState> items, admin;
  std::vector<std::string> modals;
};

using std::chrono::milliseconds;
constexpr milliseconds kWait{15000};

// Account 1;2;3;4 of type 2 (margin) in USD.
testservers::OrderAccount StockAccount();
testservers::OrderPosition Position(const std::string& symbol, int64_t overnight, double price);
testservers::QuoteRecord Quote(const std::string& symbol, double bid, double ask, double last);

class BalancesTest : public ::testing::Test, protected zortest::ServedSession {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the servers with these accounts, logs the order client on and
  // waits until every account has loaded.
  void StartSession(std::vector<testservers::OrderAccount> accounts);
  // A balances control in the test's window showing the account of that key.
  CZorBalancesCtrl* MakeControl(const std::string& accountKey, RECT rect = RECT{0, 0, 640, 420});
  void DestroyControl();

  CBalViewBase* View() const;
  // The text a control of the view shows.
  std::string Text(int id) const;
  // Pumps until done() holds (false after kWait).
  static bool PumpUntil(const std::function<bool()>& done, milliseconds timeout = kWait);
  // Paints the view (its totals are rebuilt at the next paint) and pumps what is due.
  void Paint();
  IZorAccount* FindAccount(const std::string& key);

  std::unique_ptr<zortest::ControlHost> window;
  CComObject<CZorBalancesCtrl>* ctrl = nullptr;
};

}  // namespace balancestest
