// The preferences' initial values and the colour table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "PrefsData.h"

namespace {

// The forex quantities fit the lot size of 10000: one lot as the default and spin quantity, ten
// lots (100000) as the warning limit.
TEST(PrefsData, ForexDefaultsFollowTheLotSizeAndTheRestStartAsTheObjectDoes) {
  PrefsData d;
  EXPECT_EQ(d.forexLotSize, 10000);
  EXPECT_EQ(d.defaultQty[stForex], 10000);
  EXPECT_EQ(d.spinQty[stForex], 10000);
  EXPECT_EQ(d.quantityWarning[stForex], 100000);
  EXPECT_EQ(d.defaultQty[stEquity], 1000);
  EXPECT_EQ(d.quantityWarning[stOption], 20);
  EXPECT_DOUBLE_EQ(d.ttoStopPercent[stForex], 0.5);
  EXPECT_DOUBLE_EQ(d.ttoTargetFixed[stFuture], 2.0);
  EXPECT_EQ(d.bookShowFlags, bsfALL);
  EXPECT_EQ(d.tickerMeterHistory, 30);
  EXPECT_EQ(d.l2Scrollbar, 0);
  EXPECT_EQ(d.forexUseLots, 1);
  // No initial value of their own: they start at 0.
  EXPECT_EQ(d.fxPosVisible, 0);
  EXPECT_EQ(d.optChainPutCall, 0);
  EXPECT_EQ(d.showConnectMat, 0);
  EXPECT_DOUBLE_EQ(d.fxSpreadLimit[2], 5.0);
  EXPECT_EQ(d.fonts.GetSize(), PrefsData::kFonts);
  for (int i = 0; i < PrefsData::kFonts; ++i) EXPECT_TRUE(d.fonts.IsDefaultFont(i));
  EXPECT_EQ(d.markets.size(), 13u);
  // The map starts with its known markets filled in, which is why at() finds ICE here with default
  // values.
  EXPECT_EQ(d.markets.at("ICE"), MARKETINFO{});
  EXPECT_EQ(d.colors[colorTickerTradeAboveAsk], 0x00FF00u);
}

TEST(PrefsData, ColourTableHasOneRowPerIndexWithItsPage) {
  std::set<std::string> pageZeroLabels;
  for (int i = 0; i < PrefsData::kColors; ++i) {
    const COLORINFO& row = PrefsData::sm_colorInfo[i];
    // Rows are looked up by colour index, so a row out of place would give one colour the page and
    // default of another; the test stops at the first one.
    ASSERT_EQ(row.index, i);
    EXPECT_GE(row.page, -1);
    EXPECT_LE(row.page, prefsMat);
    if (row.page == prefsGeneral) pageZeroLabels.insert(row.label);
  }
  EXPECT_EQ(PrefsData::sm_colorInfo[colorBuyButton].color, kSysColor + 15);
  EXPECT_EQ(PrefsData::sm_colorInfo[colorSubmitButton].color, kSysColor + 16);
  EXPECT_EQ(PrefsData::sm_colorInfo[colorMatInactive].color, kSysColor + 17);
  // A row out of use keeps its place with an empty label: the document numbers its Color elements
  // by index, so removing the row would shift the later ones.
  EXPECT_STREQ(PrefsData::sm_colorInfo[colorDeprecated13].label, "");
  EXPECT_EQ(PrefsData::sm_colorInfo[colorOrderExecuted].page, -1);
  // COLORREF keeps blue in the higher byte, 0x00BBGGRR, so 0xFFFF00 is cyan and not yellow.
  EXPECT_EQ(PrefsData::sm_colorInfo[colorTickerTradeIrg].color, 0xFFFF00u);
  EXPECT_EQ(pageZeroLabels, (std::set<std::string>{"Downtick", "Uptick", "Buy button", "Sell button",
                                                   "Cancel button", "Submit button", "Status positive",
                                                   "Status negative"}));
}

}  // namespace
