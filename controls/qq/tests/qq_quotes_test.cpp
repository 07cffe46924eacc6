// The quick quote following its symbol live: the values of each quote, the
// colours of a rising and a falling last price, the change shown only with a
// last and a close, a symbol change that ends the old subscription before it
// starts the new one, the suggested height and the instance limit.
#include <gtest/gtest.h>

#include "qq_fixture.h"
#include "zorcommon/ForexLotSize.h"
#include <zortest/snapshot.h>

namespace qqtest {
namespace {

// The steps run on one control and their order matters, because the colour and the last price
// carry over from one step to the next.
TEST_F(QuickQuote, FollowsItsSymbolQuoteByQuote) {
  ASSERT_EQ(Make(host), S_OK);
  PutSymbol("IBM");
  ASSERT_TRUE(feed->waitForSubscription("IBM", testservers::kLevel1));
  struct Step {
    double last, close;
    int32_t tick;
    const char* lastText;
    const char* changeText;  // "" hidden
    COLORREF lastColour;
    const char* tickText;
  };
  const Step steps[] = {
      {120.5, 0, 0, "120.50", "", kRising, "+"},           // no close: no change
      {121.25, 120, 0, "121.25", "1.25", kRising, "+"},    // up
      {121.25, 120, 1, "121.25", "1.25", kRising, "-"},    // the same last keeps its colour
      {119.75, 120, 1, "119.75", "-0.25", kFalling, "-"},  // down
      {119.75, 0, 0, "119.75", "", kFalling, "+"},         // the close gone: the change hides
      {0, 120, 0, "119.75", "", kFalling, "+"},            // no last: the last stays, no change
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.last) + " / " + std::to_string(s.close));
    auto q = Record("IBM", s.last, s.close, 121.2, 121.3);
    // The tick sign follows this field and not the price: 0 shows "+" and 1 shows "-", even while
    // the last price keeps its rising colour.
    q.tick = s.tick;
    // Steps three, five and six leave the last price's text as it was, so there the volume is what
    // tells Quote that the new values are on the form.
    ASSERT_TRUE(Quote(q, s.lastText)) << TextOf(IDC_QQ_LAST);
    EXPECT_EQ(TextOf(IDC_QQ_CHANGE), s.changeText);
    EXPECT_TRUE(Inked(IDC_QQ_LAST, s.lastColour));
    EXPECT_EQ(TextOf(IDC_QQ_TICK), s.tickText);
  }
  // These fields are read once, after the final step. The spread is 121.30 - 121.20 = 0.10, and
  // the close is back at 120.00 after the step that sent none.
  EXPECT_EQ(TextOf(IDC_QQ_BID), "121.20");
  EXPECT_EQ(TextOf(IDC_QQ_ASK), "121.30");
  EXPECT_EQ(TextOf(IDC_QQ_SPREAD), "0.10");
  EXPECT_EQ(TextOf(IDC_QQ_HIGH), "125.00");
  EXPECT_EQ(TextOf(IDC_QQ_LOW), "118.00");
  EXPECT_EQ(TextOf(IDC_QQ_OPEN), "119.50");
  EXPECT_EQ(TextOf(IDC_QQ_CLOSE), "120.00");
  EXPECT_EQ(TextOf(IDC_QQ_BIDSIZE), "300");
  EXPECT_EQ(TextOf(IDC_QQ_ASKSIZE), "500");
  EXPECT_EQ(TextOf(IDC_QQ_LASTVOL), "100");
  EXPECT_EQ(TextOf(IDC_QQ_MARKET), "NYSE");
  EXPECT_EQ(TextOf(IDC_QQ_TIME).size(), 8u) << TextOf(IDC_QQ_TIME);
  EXPECT_TRUE(zortest::Snapshot(window.hwnd, "quickquote_ibm_falling",
                                {IDC_QQ_LAST, IDC_QQ_CHANGE, IDC_QQ_TICK, IDC_QQ_RESTRICTED}));
}

TEST_F(QuickQuote, ASymbolChangeEndsTheOldSubscriptionBeforeTheNewOneAndIgnoresTheOldSymbol) {
  ASSERT_EQ(Make(host), S_OK);
  PutSymbol("IBM");
  ASSERT_TRUE(feed->waitForSubscription("IBM", testservers::kLevel1));
  ASSERT_TRUE(Quote(Record("IBM", 121, 120, 120.9, 121.1), "121.00"));
  PutSymbol("MSFT");
  ASSERT_TRUE(feed->waitForSubscription("MSFT", testservers::kLevel1));
  EXPECT_EQ(TextOf(IDC_QQ_LAST), "") << "the old symbol's values are gone";
  EXPECT_EQ(TextOf(IDC_QQ_SYMBOL), "MSFT");
  // The feed's log is cut down to subscription requests, in the order received. At least three are
  // expected: IBM started, IBM ended, MSFT started. The last two show that the old one ended
  // first.
  std::vector<std::string> order;
  for (const auto& r : feed->received())
    if (r.line.starts_with("SUB") || r.line.starts_with("UNSUB")) order.push_back(r.line);
  ASSERT_GE(order.size(), 3u);
  EXPECT_NE(order[order.size() - 2].find("UNSUB"), std::string::npos) << order[order.size() - 2];
  EXPECT_NE(order[order.size() - 2].find("IBM"), std::string::npos);
  EXPECT_NE(order.back().find("MSFT"), std::string::npos);
  // A late IBM quote changes nothing; MSFT's shows.
  feed->setQuote(Record("IBM", 130, 120, 129.9, 130.1));
  // Had the IBM quote been taken, the form would show 130.00 and a change of 10.00. It must show
  // MSFT's 310.5 - 309 = 1.50.
  ASSERT_TRUE(Quote(Record("MSFT", 310.5, 309, 310.4, 310.6), "310.50"));
  EXPECT_EQ(TextOf(IDC_QQ_CHANGE), "1.50");
  // An empty symbol ends the subscription and starts none.
  PutSymbol("");
  // The first UNSUB was IBM's, so the second one is MSFT's.
  ASSERT_TRUE(feed->waitForRequest("UNSUB", 2).has_value());
  EXPECT_EQ(TextOf(IDC_QQ_LAST), "");
  const auto caption = ZorGetWindowText(GetWindow(host.GetControlWindow(), GW_CHILD));
  EXPECT_EQ(caption, "Quick Quote - ");
  // Each of the three PutSymbol calls, the empty one included, is expected to fire an event; the
  // first carries IBM.
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0], std::make_pair(DISPID_ZorQQ_OnSymbolChanged, std::string("IBM")));
}

TEST_F(QuickQuote, AForexPairShowsItsSpreadInPipsWithASubPipAndItsSizesInLots) {
  // Lot size and preference are both set before the control is made, so they hold from its first
  // quote.
  SetForexLotSize(1000);
  prefs->forexUseLots = 1;
  ASSERT_EQ(Make(host), S_OK);
  PutSymbol("EUR/USD");
  ASSERT_TRUE(feed->waitForSubscription("EUR/USD", testservers::kLevel1));
  auto q = Record("EUR/USD", 1.10215, 1.1, 1.10205, 1.10220);
  q.high = 1.105, q.low = 1.098, q.open = 1.1;
  q.volume = 2500000, q.lastSize = 25000;
  // The same quote is sent again at each poll until the spread shows. A pip is 0.0001 here, so
  // 1.10220 - 1.10205 = 0.00015 reads as 1.5.
  ASSERT_TRUE(PumpUntil([&] {
    feed->setQuote(q);
    return TextOf(IDC_QQ_SPREAD) == "1.5";
  })) << TextOf(IDC_QQ_SPREAD);
  EXPECT_EQ(TextOf(IDC_QQ_BIDSIZE), "0.3") << "300 in lots of 1000";
  EXPECT_EQ(TextOf(IDC_QQ_ASKSIZE), "0.5");
  // 2500000 / 1000 = 2500 lots, and the last size is 25000 / 1000 = 25.
  EXPECT_EQ(TextOf(IDC_QQ_VOLUME), "2500");
  EXPECT_EQ(TextOf(IDC_QQ_LASTVOL), "25");
  // An equity's sizes are never lots.
  PutSymbol("IBM");
  ASSERT_TRUE(Quote(Record("IBM", 121, 120, 120.9, 121.1), "121.00"));
  EXPECT_EQ(TextOf(IDC_QQ_BIDSIZE), "300");
  // Going back to the pair shows that lots and pips return after an equity, and leaves the pair on
  // the form for the snapshot.
  PutSymbol("EUR/USD");
  ASSERT_TRUE(PumpUntil([&] {
    feed->setQuote(q);
    return TextOf(IDC_QQ_SPREAD) == "1.5";
  }));
  EXPECT_TRUE(zortest::Snapshot(window.hwnd, "quickquote_eurusd",
                                {IDC_QQ_LAST, IDC_QQ_CHANGE, IDC_QQ_TICK, IDC_QQ_RESTRICTED}));
}

TEST_F(QuickQuote, SuggestsTheHeightOfItsFormUnderItsCaptionBar) {
  ASSERT_EQ(Make(host), S_OK);
  CComQIPtr<_DZorQQ> qq(host.GetControlUnknown());
  LONG height = 0;
  ASSERT_EQ(qq->get_SuggestedClientHeight(&height), S_OK);
  LONG lowest = 0;
  // Finds the lowest bottom edge among the view's direct children. Their rectangles come in screen
  // coordinates, so each is turned into the view's own before comparing.
  for (HWND c = GetWindow(View(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(c, &r);
    POINT p{r.left, r.bottom};
    ScreenToClient(View(), &p);
    lowest = std::max<LONG>(lowest, p.y);
  }
  // With the lowest edge at 80, for example, the height must be 100.
  EXPECT_EQ(height, lowest + 2 + 18);
  // Without children the sum above would be just 20, so this bound shows that the form was really
  // laid out.
  EXPECT_GT(height, 60);
  EXPECT_TRUE(zortest::Snapshot(window.hwnd, "quickquote_empty"));
  // SetUp installs the recording handler before Make, so an event fired during creation would be
  // seen here.
  EXPECT_TRUE(events.empty()) << "the first height is told to nobody";
  // The property cannot be set.
  DISPID id = DISPID_ZorQQ_SuggestedClientHeight;
  VARIANT v;
  v.vt = VT_I4;
  v.lVal = 10;
  // A property put through IDispatch must name its value argument DISPID_PROPERTYPUT, so a refusal
  // here is about the property and not about a malformed call.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&v, &named, 1, 1};
  EXPECT_TRUE(FAILED(host.GetControlDispatch()->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr,
                                                        nullptr, nullptr)));
}

TEST_F(QuickQuote, TheSessionsInstanceLimitRefusesOneControlTooMany) {
  mgr->SetMaxCount(ciZorQQ, 1);
  ASSERT_EQ(Make(host), S_OK);
  EXPECT_EQ(mgr->CurrentCount(ciZorQQ), 1);
  CAxHost second;
  // A refused control must leave no host window behind and must not alter the count, which stays
  // at 1.
  EXPECT_TRUE(FAILED(Make(second)));
  EXPECT_EQ(second.GetHostWindow(), nullptr);
  EXPECT_EQ(mgr->CurrentCount(ciZorQQ), 1);
  // Destroying the control has to give its place back at once, or the second Make below would be
  // refused too.
  host.Destroy();
  EXPECT_EQ(mgr->CurrentCount(ciZorQQ), 0);
  ASSERT_EQ(Make(second), S_OK) << "a place is free again";
  // TearDown destroys the fixture's host but does not know this one, so it goes here, while the
  // session still exists.
  second.Destroy();
}

TEST_F(QuickQuote, PreferenceChangesRecolourTheChangeAndTheTick) {
  ASSERT_EQ(Make(host), S_OK);
  PutSymbol("IBM");
  ASSERT_TRUE(feed->waitForSubscription("IBM", testservers::kLevel1));
  // 121 against a close of 120 gives a positive change, which is drawn in the rising colour.
  ASSERT_TRUE(Quote(Record("IBM", 121, 120, 120.9, 121.1), "121.00"));
  EXPECT_TRUE(Inked(IDC_QQ_CHANGE, kRising));
  prefs->rising = RGB(0, 160, 160);
  // No new quote is sent, so the new colour can reach the form only through this event. Changing
  // the field by itself tells the control nothing.
  prefs->Fire(DISPID_Prefs_OnPrefsChanged, {});
  ASSERT_TRUE(PumpUntil([&] { return Inked(IDC_QQ_CHANGE, RGB(0, 160, 160)); }));
  EXPECT_TRUE(Inked(IDC_QQ_TICK, RGB(0, 160, 160)));
}

}  // namespace
}  // namespace qqtest
