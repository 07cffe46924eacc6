// The balances window on an X screen of the test's own: a person opens its
// context menu with the right button, leaves it with Escape, opens it again
// and picks Preferences with the arrow and Enter keys.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "BalResource.h"
#include "balances_fixture.h"
#include "ui/screen.h"
#include <zortest/screen_user.h>
#include <zortest/signal.h>
#include <zortest/snapshot.h>
#include <zortest/xvfb.h>

namespace balancestest {
namespace {

using std::chrono::seconds;

// Tells when a menu is up; leaves it to the person.
struct MenuWatch : IZorWindowDriver {
  MenuWatch() { ZorSetWindowDriver(this); }
  ~MenuWatch() override { ZorSetWindowDriver(nullptr); }
  void RunModal(HWND) override {}
  void TrackMenu(HWND) override { ++menus; }
  std::atomic<int> menus{0};
};

class BalancesOnScreen : public zortest::ScreenFirst, public BalancesTest {};

TEST_F(BalancesOnScreen, APersonUsesTheContextMenuWithTheMouseAndTheKeys) {
  ASSERT_TRUE(xvfb->Started());
  ASSERT_TRUE(ZorScreenActive());
  ASSERT_NO_FATAL_FAILURE(StartSession({StockAccount()}));
  MakeControl("1;2;3;4");
  ASSERT_TRUE(View());
  const POINT at = zortest::ScreenCentre(View()->m_hWnd);
  MenuWatch watch;
  zortest::ScreenUser person(xvfb->Display());
  ASSERT_TRUE(person.Open());
  std::atomic<bool> done{false};
  std::thread hands([&] {
    if (!person.WaitForWindow("host", seconds(20))) return;
    person.Click(at.x, at.y, 3);
    if (!zortest::WaitUntil([&] { return watch.menus.load() >= 1; }, 20000)) return;
    person.Key(XK_Escape);
    if (!zortest::WaitUntil([&] { return done.load(); }, 20000)) return;
    person.Click(at.x, at.y, 3);
    if (!zortest::WaitUntil([&] { return watch.menus.load() >= 2; }, 20000)) return;
    person.Key(XK_Down);
    person.Key(XK_Return);
  });
  // The first menu ends without a choice; the second picks Preferences.
  const bool first = PumpUntil([&] { return watch.menus.load() >= 1; });
  EXPECT_TRUE(first);
  zorui::Pump();
  EXPECT_TRUE(prefs->sheetsShown.empty()) << "Escape picks nothing";
  done = true;
  EXPECT_TRUE(PumpUntil([&] { return !prefs->sheetsShown.empty(); }));
  hands.join();
  EXPECT_EQ(prefs->sheetsShown, std::vector<enumPrefsPage>{prefsGeneral});
  Paint();
  EXPECT_TRUE(zortest::Snapshot(window->hwnd, "balances_screen",
                                {IDC_BAL_REALIZED, IDC_BAL_UNREALIZED, IDC_BAL_TOTAL_PNL, IDC_BAL_TRADES,
                                 IDC_BAL_CANCELS, IDC_BAL_SHARES}));
}

}  // namespace
}  // namespace balancestest
