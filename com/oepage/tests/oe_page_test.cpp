// The Order Entry page on the preference sheet, without a session (so no
// routes): the price-away warning, the forex quantity checks, the per-type
// tabs and what they enable, the offset formats, the write-back on Finish.
#include <gtest/gtest.h>

#include "CPrefsPageOE.h"
#include "prefsheet_fixture.h"
#include "ui/tabctrl.h"
#include "zorcommon/CBalloonHelp.h"
#include "zorcommon/CHookedMsgBox.h"

namespace {
using zortest::PrefsSheetTest;

// Dialog control ids, which have to match the page's own; the tests reach the controls through
// Item.
enum : int { kTab = 356, kDefQty = 314, kReserve = 315, kSpinQty = 312, kSpinPrice = 205, kMicro = 206, kMacro = 207,
             kTrailPercent = 224, kTrailing = 316, kWarnPrice = 405, kPriceWarning = 324, kMarket = 350,
             kRoute = 256, kClosing = 254, kSlider = 368, kFirstTouch = 225 };

ZorWindowState Item(HWND sheet, int id) { return zorui::State(zortest::PageItem(sheet, id)); }
bool ChooseTab(HWND sheet, int index) { return zorui::Select(zortest::PageItem(sheet, kTab), index); }

// One stored number carries two settings: its size is the percentage and its sign says whether the
// warning is on. Zero counts as off.
TEST_F(PrefsSheetTest, OrderEntryShowsThePriceWarningBoxFromTheStoredSign) {
  // 7.9 is expected as "7", so the edit drops the fraction and does not round.
  struct Case {
    double stored;
    int checked;
    const char* shown;
    bool enabled;
  } cases[] = {{-5, 0, "5", false}, {7.9, 1, "7", true}, {0, 0, "0", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Data().priceWarningPercent = c.stored;
    ZorWindowState box, edit;
    Run(prefsOrderEntry, [&](HWND sheet) {
      // The states are copied out while the sheet is up and compared after Run has returned.
      box = Item(sheet, kWarnPrice);
      edit = Item(sheet, kPriceWarning);
      zortest::Press(sheet, IDCANCEL);
    });
    EXPECT_EQ(box.checked, c.checked);
    EXPECT_EQ(edit.text, c.shown);
    EXPECT_EQ(edit.enabled, c.enabled);
  }
  // Clearing the box with 5 stores -5 and silences the price-away message;
  // setting it again stores 5.
  Data().priceWarningPercent = 5;
  Run(prefsOrderEntry, [&](HWND sheet) {
    zorui::Click(zortest::PageItem(sheet, kWarnPrice));
    EXPECT_FALSE(Item(sheet, kPriceWarning).enabled);
    zortest::Press(sheet, ID_WIZFINISH);
  });
  EXPECT_EQ(Data().priceWarningPercent, -5);
  EXPECT_TRUE(CHookedMsgBox::IsIgnoredDoNotAgainMessage(105));
  // Starts from the -5 the run before stored, so the two runs depend on their order.
  Run(prefsOrderEntry, [&](HWND sheet) {
    zorui::Click(zortest::PageItem(sheet, kWarnPrice));
    zortest::Press(sheet, ID_WIZFINISH);
  });
  EXPECT_EQ(Data().priceWarningPercent, 5);
  EXPECT_FALSE(CHookedMsgBox::IsIgnoredDoNotAgainMessage(105));
}

// The quantity is typed on the Forex tab, and the attempt to go to Stocks is what brings on the
// check. A refusal must leave the tab and the focus where they were, so that the user can correct
// the entry.
TEST_F(PrefsSheetTest, OrderEntryChecksForexQuantitiesAgainstTheLiveLotSize) {
  struct Case {
    BOOL lots;
    LONG lotSize;
    const char* typed;
    const char* balloon;  // "" when accepted
  } cases[] = {
      {FALSE, 10000, "25000", "Qty. must be a multiple of lot size (10000)."},
      {FALSE, 10000, "5000", "Qty. must be minimum of 1 lot (10000)"},
      {FALSE, 10000, "9999", "Qty. must be minimum of 1 lot (10000)"},
      {FALSE, 10000, "20000", ""},
      {FALSE, 5000, "15000", ""},  // the user's own lot size, not 10000
      {FALSE, 5000, "12500", "Qty. must be a multiple of lot size (5000)."},
      {TRUE, 10000, "2", ""},
      {TRUE, 10000, "0", "Lots must be minimum of 1 lot (10000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.lots ? " lots" : " units"));
    Data().forexUseLots = c.lots;
    Data().forexLotSize = c.lotSize;
    std::string balloon, title;
    int tabAfter = -1;
    bool focusBack = false;
    Run(prefsOrderEntry, [&](HWND sheet) {
      ASSERT_TRUE(ChooseTab(sheet, stForex));
      ASSERT_TRUE(zorui::Type(zortest::PageItem(sheet, kDefQty), c.typed));
      // The result is not asserted, because in the refused rows the tab is meant to stay; tabAfter
      // records what happened.
      ChooseTab(sheet, stEquity);
      balloon = CBalloonHelp::ShowingText();
      title = CBalloonHelp::ShowingTitle();
      tabAfter = Item(sheet, kTab).selection;
      focusBack = Item(sheet, kDefQty).focused;
      // The accepted rows share one snapshot name, since each ends on the same Stocks page
      // whatever its forex settings. The units refusals are not captured.
      if (!*c.balloon) {
        EXPECT_TRUE(zortest::Snapshot(sheet, "prefs-order-entry", {kSlider}));
      } else if (c.lots) {
        EXPECT_TRUE(zortest::Snapshot(sheet, "prefs-order-entry-invalid-lots", {kSlider, kDefQty}));
      }
      zortest::Press(sheet, IDCANCEL);
    });
    EXPECT_EQ(balloon, c.balloon);
    if (*c.balloon) {
      EXPECT_EQ(title, "Invalid entry");
      EXPECT_EQ(tabAfter, stForex) << "the tab stays";
      EXPECT_TRUE(focusBack);
    } else {
      EXPECT_EQ(tabAfter, stEquity);
    }
  }
}

// Visits the tabs in turn and ends on Stocks again, so that values mixed up or lost between types
// would show. The future's price spin is stored as 0.25 but must appear as a disabled 0.00, and
// Finish must not write that zero back.
TEST_F(PrefsSheetTest, OrderEntryTabsShowEachSecurityTypeAndWhatItTakes) {
  Data().spinPrice[stEquity] = 0.05;
  Data().priceMicro[stEquity] = 0.01;
  Data().priceMacro[stEquity] = 0.5;
  Data().spinPrice[stFuture] = 0.25;
  Data().defaultQty[stEquity] = 100;
  Data().defaultQty[stFuture] = 2;
  Data().forexUseLots = 1;
  struct Seen {
    std::string qty, price, label, group;
    bool priceEnabled, reserveEnabled, stopEnabled;
  };
  std::vector<Seen> seen;
  Run(prefsOrderEntry, [&](HWND sheet) {
    // The position in seen is the visit, not the type: 0 and 4 are both Stocks, 1 Futures, 2
    // Options and 3 Forex.
    for (int t : {stEquity, stFuture, stOption, stForex, stEquity}) {
      ChooseTab(sheet, t);
      // Going by the texts expected below, 392 is the quantity label and 404 the caption of the
      // spin group.
      seen.push_back(Seen{Item(sheet, kDefQty).text, Item(sheet, kSpinPrice).text, Item(sheet, 392).text,
                          Item(sheet, 404).text, Item(sheet, kSpinPrice).enabled, Item(sheet, kReserve).enabled,
                          Item(sheet, kFirstTouch).enabled});
      if (t == stFuture) {
        EXPECT_TRUE(zortest::Snapshot(sheet, "prefs-order-entry-futures", {kSlider}));
      }
    }
    zortest::Press(sheet, ID_WIZFINISH);
  });
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].qty, "100");
  EXPECT_EQ(seen[0].price, "0.05");
  EXPECT_TRUE(seen[0].priceEnabled);
  EXPECT_TRUE(seen[0].reserveEnabled);
  EXPECT_FALSE(seen[0].stopEnabled);
  EXPECT_EQ(seen[1].qty, "2");
  EXPECT_EQ(seen[1].price, "0.00") << "futures have no price spins";
  EXPECT_FALSE(seen[1].priceEnabled);
  for (int i : {1, 2, 3}) EXPECT_FALSE(seen[static_cast<size_t>(i)].reserveEnabled) << i;
  // Follows from forexUseLots being set above; on Stocks the same label must go back to "Qty.:".
  EXPECT_EQ(seen[3].label, "Lots:");
  EXPECT_EQ(seen[3].group, "Spin Increments (price/arrow values in pips)");
  EXPECT_TRUE(seen[3].stopEnabled);
  EXPECT_EQ(seen[4].price, "0.05") << "back on Stocks the stored value shows";
  EXPECT_EQ(seen[4].label, "Qty.:");
  EXPECT_EQ(Data().spinPrice[stFuture], 0.25) << "the futures value is never stored";
}

// One edit serves both the fixed and the percent offset, and the format says which is shown.
// Changing the format must swap the number shown and leave both stored values as they were.
TEST_F(PrefsSheetTest, OrderEntryTrailingFormatShowsThePercentOfTheType) {
  Data().trailingFormat[stEquity] = 0;
  Data().trailingFixed[stEquity] = 0.25;
  Data().trailingPercent[stEquity] = 1.5;
  std::string fixed, percent;
  Run(prefsOrderEntry, [&](HWND sheet) {
    fixed = Item(sheet, kTrailing).text;
    zorui::Click(zortest::PageItem(sheet, kTrailPercent));
    percent = Item(sheet, kTrailing).text;
    zortest::Press(sheet, ID_WIZFINISH);
  });
  EXPECT_EQ(fixed, "0.25");
  // A prefix test: "1.5" and "1.50" both pass, so the number of decimals is left open.
  EXPECT_EQ(percent.rfind("1.5", 0), 0u) << percent;
  EXPECT_EQ(Data().trailingFormat[stEquity], 1);
  EXPECT_EQ(Data().trailingFixed[stEquity], 0.25);
  EXPECT_EQ(Data().trailingPercent[stEquity], 1.5);
}

// With no routes the market combo holds a placeholder text and no market. Finish must then leave
// the stored market defaults and the slider value alone, while still saving the other fields.
TEST_F(PrefsSheetTest, OrderEntryWithoutRoutesKeepsTheMarketDefaults) {
  Data().markets["NAS"].orderRoute = "DEMO";
  Data().zorxPriceVsSpeed = 6;
  // A full copy, so that a change to any market's entry is noticed and not just one to NAS.
  const CMapMarketToInfo before = Data().markets;
  ZorWindowState market, route, closing, slider;
  Run(prefsOrderEntry, [&](HWND sheet) {
    market = Item(sheet, kMarket);
    route = Item(sheet, kRoute);
    closing = Item(sheet, kClosing);
    slider = Item(sheet, kSlider);
    // A real edit, which shows that Finish did save and that the market values were not kept
    // merely because nothing was written.
    zorui::Type(zortest::PageItem(sheet, kDefQty), "300");
    zortest::Press(sheet, ID_WIZFINISH);
  });
  EXPECT_EQ(market.items, (std::vector<std::string>{"Routes unavailable"}));
  EXPECT_EQ(market.selection, 0);
  EXPECT_FALSE(market.enabled);
  EXPECT_FALSE(route.enabled);
  EXPECT_FALSE(closing.enabled);
  EXPECT_FALSE(slider.enabled) << "no house route: the slider does not move";
  // The control stands at 0 while 6 is stored, so writing the position back would lose the user's
  // setting.
  EXPECT_EQ(slider.pos, 0);
  EXPECT_TRUE(Data().markets == before);
  EXPECT_EQ(Data().zorxPriceVsSpeed, 6) << "the stored value is kept";
  EXPECT_EQ(Data().defaultQty[stEquity], 300);
  EXPECT_EQ(Changes(), 1);
}

// The lists come from static functions that take the permission test as an argument, so no sheet
// or route is needed here.
TEST(OrderEntryRules, OrderTypesAndExpirationsFollowTheMarket) {
  const auto every = [](LONG) { return true; };
  const auto none = [](LONG) { return false; };
  using V = std::vector<LONG>;
  // 10030 and 10031 are offered without asking the routes.
  EXPECT_EQ(CPrefsPageOE::OrderTypesFor("NAS", none), (V{10030, 10031}));
  // The result keeps the table's order, hence 10033 before 10032.
  EXPECT_EQ(CPrefsPageOE::OrderTypesFor("OPRA", every), (V{10030, 10031, 10033, 10032, 10034}));
  const V nyse = CPrefsPageOE::OrderTypesFor("NYSE", every);
  EXPECT_EQ(nyse.size(), 23u);
  const V nas = CPrefsPageOE::OrderTypesFor("NAS", every);
  // The table has 23 codes, less the two named here. CME below also loses 10063, which leaves 20.
  EXPECT_EQ(nas.size(), 21u) << "no 10039 or 10057 outside NYSE and AMEX";
  EXPECT_EQ(nas.back(), 10063);
  EXPECT_EQ(CPrefsPageOE::OrderTypesFor("CME", every).size(), 20u) << "10063 only on NYSE, AMEX and NAS";
  EXPECT_EQ(CPrefsPageOE::ExpirationsFor("NAS", every), (V{10011, 10009, 10010, 10008}));
  // 10011 needs no route's permission, but 10008 does, so for FX the list can end up empty.
  EXPECT_EQ(CPrefsPageOE::ExpirationsFor("NAS", none), (V{10011}));
  EXPECT_EQ(CPrefsPageOE::ExpirationsFor("FX", every), (V{10008}));
  EXPECT_EQ(CPrefsPageOE::ExpirationsFor("FX", none), (V{}));
  EXPECT_EQ(CPrefsPageOE::ExpirationsFor("OPRA", every), (V{10011}));
  EXPECT_EQ(CPrefsPageOE::MarketDisplayName("OTCBB"), "OTC Bulletin Board");
  // A key without a display name of its own comes back unchanged.
  EXPECT_EQ(CPrefsPageOE::MarketDisplayName("XETRA"), "XETRA");
}

}  // namespace
