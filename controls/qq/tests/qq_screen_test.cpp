// The quick quote on an X screen of the test's own: a person clicks into the
// symbol edit, selects it all with Escape, types a symbol and presses Enter,
// and the control follows that symbol's quotes; Escape after typing puts
// the symbol back, and Tab asks the container whether to leave.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "qq_fixture.h"
#include "ui/screen.h"
#include <zortest/screen_user.h>
#include <zortest/signal.h>
#include <zortest/snapshot.h>
#include <zortest/xvfb.h>

namespace qqtest {
namespace {

using std::chrono::seconds;

class QuickQuoteOnScreen : public zortest::ScreenFirst, public QuickQuote {};

TEST_F(QuickQuoteOnScreen, APersonTypesASymbolAndTheQuoteFollowsIt) {
  ASSERT_TRUE(xvfb->Started());
  ASSERT_TRUE(ZorScreenActive());
  ASSERT_EQ(Make(host), S_OK);
  PutSymbol("IBM");
  const HWND edit = Item(IDC_QQ_SYMBOL);
  zortest::ScreenUser person(xvfb->Display());
  ASSERT_TRUE(person.Open());
  std::atomic<int> stage{0};
  std::thread hands([&] {
    if (!person.WaitForWindow("host", seconds(20))) return;
    const POINT at = zortest::ScreenCentre(edit);
    person.Click(at.x, at.y);
    person.Key(XK_Escape);  // the symbol again, all of it selected
    person.Type("msft");
    person.Key(XK_Return);
    stage = 1;
    // Typing over it, then Escape: the symbol stays.
    if (!zortest::WaitUntil([&] { return stage.load() == 2; }, 20000)) return;
    person.Type("xyz");
    person.Key(XK_Escape);
    // Tab takes the edit and asks the container.
    person.Key(XK_Tab);
    stage = 3;
  });
  const bool typed = PumpUntil([&] { return stage.load() >= 1 && Symbol() == "MSFT"; });
  if (typed) {
    EXPECT_TRUE(feed->waitForSubscription("MSFT", testservers::kLevel1));
    EXPECT_TRUE(Quote(Record("MSFT", 310.5, 309, 310.4, 310.6), "310.50"));
    stage = 2;
    EXPECT_TRUE(PumpUntil([&] {
      return stage.load() == 3 && TextOf(IDC_QQ_SYMBOL) == "MSFT" && !events.empty() &&
             events.back().first == DISPID_ZorQQ_OnTabbingOut;
    })) << TextOf(IDC_QQ_SYMBOL);
  }
  stage = 2;  // the person's thread ends in any case
  hands.join();
  ASSERT_TRUE(typed) << "symbol " << Symbol();
  EXPECT_EQ(Symbol(), "MSFT");
  EXPECT_TRUE(zortest::Snapshot(window.hwnd, "quickquote_screen_msft",
                                {IDC_QQ_LAST, IDC_QQ_CHANGE, IDC_QQ_TICK, IDC_QQ_RESTRICTED}));
}

}  // namespace
}  // namespace qqtest
