// The order ticket on an X screen of the test's own: a person clicks into
// the symbol, types the pair, walks the fields with Tab typing over the
// quantity and the price, and Enter places the order.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "oe_fixture.h"
#include "ui/screen.h"
#include <zortest/screen_user.h>
#include <zortest/snapshot.h>
#include <zortest/xvfb.h>

namespace oetest {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

class OrderEntryOnScreen : public zortest::ScreenFirst, public OrderEntry {};

TEST_F(OrderEntryOnScreen, APersonTypesAnOrderAndEnterPlacesIt) {
  ASSERT_TRUE(xvfb->Started());
  ASSERT_TRUE(ZorScreenActive());
  CComQIPtr<_DZorSmOE> oe = Make();
  ASSERT_TRUE(oe);
  ASSERT_EQ(oe->put_Account(&accounts.Add("1;2;3;7")), S_OK);
  const HWND symbol = Item(kSymbolId);
  zortest::ScreenUser person(xvfb->Display());
  ASSERT_TRUE(person.Open());
  std::atomic<bool> done{false};
  std::thread hands([&] {
    if (!person.WaitForWindow("host", seconds(20))) return;
    const POINT at = zortest::ScreenCentre(symbol);
    person.Click(at.x, at.y);
    person.Type("usd/jpy");
    person.Key(XK_Tab);  // the side: Buy
    person.Key(XK_Tab);  // the quantity, selected to be typed over
    person.Type("3000");
    person.Key(XK_Tab);
    person.Type("110.5");
    person.Key(XK_Return);
    done = true;
  });
  const bool placed = zorui::PumpUntil([&] { return done.load() && !client->submits.empty(); }, milliseconds(30000));
  hands.join();
  ASSERT_TRUE(placed) << Text(kSymbolId) << " " << Text(kQuantityId) << " " << Text(kPriceId);
  EXPECT_EQ(client->submits, std::vector<std::string>{"10000 3000 USD/JPY 110.5 10010 10030 DEMO"});
  EXPECT_EQ(Text(kStatusId), "T1");
  EXPECT_TRUE(zortest::Snapshot(window.hwnd, "zorsmoe_ticket_screen"));
}

}  // namespace
}  // namespace oetest
