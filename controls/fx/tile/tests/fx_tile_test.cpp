// The forex tile: the number helpers as tables (prices cut outside their
// texts included), how quotes and positions fill a tile, its spread, hit
// parts and symbol box, its size in a look, and its face painted into an
// image and read back by pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "CFXItem.h"
#include "CFXPrefs.h"
#include "FXNumbers.h"
#include "PositionSymbols.h"
#include "zorcommon/ForexLotSize.h"
#include <zortest/fake_positions.h>
#include <zortest/fake_settings.h>
#include <zortest/snapshot.h>

namespace fxtiletest {
namespace {

using zortest::FakePosition;
using zortest::FakeTradingAccount;
using zortest::QuoteRecordFor;

// The symbol rows want the slash in fourth place and accept more than seven characters when a dot
// follows the seventh, as in EUR/USD.X.
TEST(FXNumbers, PairsLotsAndRounding) {
  for (const auto& [symbol, forex] : std::vector<std::pair<std::string, bool>>{
           {"EUR/USD", true}, {"EUR/USD.X", true}, {"EURUSD", false}, {"EUR/USDX", false}, {"EU/RUSD", false}})
    EXPECT_EQ(IsForexSymbol(symbol), forex) << symbol;
  struct Round {
    double value;
    int places;
    double rounded;
  };
  // Halves go up, not away from zero: -1.5 becomes floor(-1.0), which is -1.
  for (const Round& c : std::vector<Round>{{2.5, 0, 3}, {2.4999, 0, 2}, {1.23455, 4, 1.2346}, {-1.5, 0, -1}, {7, 2, 7}})
    EXPECT_DOUBLE_EQ(fround(c.value, c.places), c.rounded) << c.value << " " << c.places;
  // The lot size is shared by the whole process and this test leaves it at 0, so a test that
  // counts lots has to set its own first, as PositionLine does.
  SetForexLotSize(100000);
  EXPECT_DOUBLE_EQ(ForexTrueQtyToLots(250000), 2.5);
  SetForexLotSize(0);
  EXPECT_DOUBLE_EQ(ForexTrueQtyToLots(250000), 250000);  // units, not a division by 0
}

TEST(FXNumbers, GetPipsCutsWithinTheText) {
  // The table is written with points. Under a locale with another separator every cut would land
  // elsewhere, so the test stops here instead of failing row by row.
  ASSERT_EQ(FXDecimalSeparator(), '.');
  struct Case {
    const char* price;
    int places;
    const char *handle, *big, *fraction;
  };
  // In the "0.9" row the separator is at 1 and k is 5, past the three characters, so the four pips
  // read as '0' and the cut at 4 falls outside the text, which stays whole.
  for (const Case& c : std::vector<Case>{
           {"1.23456", 4, "1.23", "45", "60"},
           {"110.25", 2, "110", "25", "00"},
           {"110.257", 2, "110", "25", "70"},
           {"1.2345", 4, "1.23", "45", "00"},
           {"0.9", 4, "0.9", "00", "00"},        // shorter than its pips: missing digits read as 0
           {"12345", 2, "1", "23", "45"},        // no separator: counted from the start
           {"", 4, "", "00", "00"},
           {"1.23456", 0, "1.23456", "", ""},    // pip places not known yet: the whole price
           {"123456789012345", 30, "123456789012345", "00", "00"}}) {
    // The longest row has 15 digits and fills this buffer exactly, with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%s", c.price);
    char big[kFXPipsSize], fraction[kFXPipsSize];
    GetPips(text, sizeof text, c.places, big, fraction);
    EXPECT_STREQ(text, c.handle) << c.price << " " << c.places;
    EXPECT_STREQ(big, c.big) << c.price << " " << c.places;
    EXPECT_STREQ(fraction, c.fraction) << c.price << " " << c.places;
  }
  // A buffer filled to its end without a terminator is ended inside it.
  char full[16];
  // GetPips looks at 15 characters at most and writes the terminator into the sixteenth. Without a
  // separator k is 3, so the big pips are at 2 and 3 and the handle keeps two characters.
  std::memset(full, '7', sizeof full);
  char big[kFXPipsSize], fraction[kFXPipsSize];
  GetPips(full, sizeof full, 3, big, fraction);
  EXPECT_STREQ(full, "77");
  EXPECT_STREQ(big, "77");
}

// The first quote has a bid alone, which counts as a quote but leaves the pip places at 0 and the
// position line blank. The second brings both prices, and from then on the prices are cut at 4
// places.
TEST(FXItem, QuotesSetPipPlacesOnceAndCutBothPrices) {
  CFXItem item("EUR/USD");
  EXPECT_STREQ(item.m_szBidFracPips, "00");
  QuoteRecordFor q("EUR/USD");
  q->dBid = 1.2345;  // no ask yet: the pip places stay unknown
  EXPECT_TRUE(item.UpdateFromQuote(q.get()));
  EXPECT_TRUE(item.m_bHasQuote);
  EXPECT_EQ(item.m_nPipPlaces, 0);
  EXPECT_STREQ(item.m_szPosition, "");
  q->dBid = 1.23456, q->dAsk = 1.23481;
  item.UpdateFromQuote(q.get());
  EXPECT_EQ(item.m_nPipPlaces, 4);
  EXPECT_STREQ(item.m_szPosition, "Pos: [none]");
  EXPECT_STREQ(item.m_szBidHandle, "1.23");
  EXPECT_STREQ(item.m_szBidBigPips, "45");
  EXPECT_STREQ(item.m_szBidFracPips, "60");
  // 1.23481 is cut after "1.23": "48" are the big pips, and the last digit 1 is filled up to "10".
  EXPECT_STREQ(item.m_szAskBigPips, "48");
  EXPECT_STREQ(item.m_szAskFracPips, "10");
  // The difference of 0.00025 times 10^4 is 2.5 pips; for the yen pair below, 0.03 times 10^2 is
  // 3.
  EXPECT_DOUBLE_EQ(item.GetSpread(), 2.5);

  CFXItem yen("USD/JPY");
  QuoteRecordFor y("USD/JPY");
  y->dBid = 110.25, y->dAsk = 110.28;
  yen.UpdateFromQuote(y.get());
  EXPECT_EQ(yen.m_nPipPlaces, 2);
  EXPECT_STREQ(yen.m_szAskHandle, "110");
  EXPECT_STREQ(yen.m_szAskBigPips, "28");
  EXPECT_DOUBLE_EQ(yen.GetSpread(), 3);
}

TEST(FXItem, PositionLine) {
  SetForexLotSize(100000);
  FakeTradingAccount account;
  FakePosition position(&account, "EUR/USD");
  CFXItem item("EUR/USD");
  EXPECT_FALSE(item.UpdatePosition(nullptr));
  EXPECT_STREQ(item.m_szPosition, "Pos: [none]");
  // The two parts cancel out: the line reads as if there were no position, though the call still
  // returns TRUE because one was passed.
  position.overnight = 100000, position.intraday = -100000;
  EXPECT_TRUE(item.UpdatePosition(&position));
  EXPECT_STREQ(item.m_szPosition, "Pos: [none]");
  // The price is the average weighted by quantity: (150000 x 1.1 + 50000 x 1.3) / 200000 = 1.15,
  // and 200000 units are 2 lots of 100000.
  position.overnight = 150000, position.overnightPrice = 1.1;
  position.intraday = 50000, position.intradayPrice = 1.3;
  item.UpdatePosition(&position);
  EXPECT_STREQ(item.m_szPosition, "Pos: 200000/2@1.15");
  // A long quantity and a long price together overrun the 32 characters of m_szPosition, which
  // leaves 31 and the terminator.
  position.overnight = -1999999999, position.overnightPrice = 1.123456789, position.intraday = 0;
  item.UpdatePosition(&position);
  EXPECT_EQ(std::strlen(item.m_szPosition), 31u);  // cut to its buffer
}

TEST(FXItem, HitPartsAndSymbolBox) {
  CFXPrefs prefs;
  // Set by hand in place of a measurement. With the tile's top at 50 the symbol line ends at 70,
  // so y 69 is still the symbol and y 70 is already a price half.
  prefs.m_nSymbolBottom = 20;
  CFXItem item("EUR/USD");
  item.m_rect = CRect(100, 50, 201, 150);  // middle 150
  struct Hit {
    POINT at;
    int part;
  };
  // The middle is (100 + 201) / 2 = 150 in whole numbers, and that column still belongs to the
  // bid; the ask starts at 151.
  for (const Hit& h : std::vector<Hit>{{{120, 50}, kFXHitSymbol},
                                       {{120, 69}, kFXHitSymbol},
                                       {{120, 70}, kFXHitBid},
                                       {{150, 100}, kFXHitBid},
                                       {{151, 100}, kFXHitAsk}})
    EXPECT_EQ(item.HitTest(h.at, prefs), h.part) << h.at.x << "," << h.at.y;
  CRect box;
  EXPECT_TRUE(item.GetSymbolRect(box, prefs));
  // The box is set in 6 from either side and runs from 2 below the tile's top to 2 below the
  // symbol line: 50 + 20 + 2 = 72.
  EXPECT_EQ(box, CRect(106, 52, 195, 72));
  EXPECT_FALSE(item.IsNew());
  EXPECT_TRUE(CFXItem(kFXPlaceholder).IsNew());
}

// A look read from the fake preferences, with distinct colours.
class FXLook : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CComObject<zortest::CFakePrefs>::CreateInstance(&prefs), S_OK);
    // CreateInstance returns an object with a reference count of 0, so the fixture takes its own
    // reference, which TearDown gives back.
    prefs->AddRef();
    prefs->colours = {{colorFXCell, RGB(20, 30, 60)},        {colorFXSymbol, RGB(255, 255, 0)},
                      {colorFXBidAsk, RGB(200, 200, 200)},  {colorFXHandle, RGB(255, 255, 255)},
                      {colorFXPips, RGB(0, 255, 255)},      {colorFXPosition, RGB(255, 128, 0)},
                      {colorFXSMNarrow, RGB(0, 200, 0)},    {colorFXSMMedium, RGB(220, 220, 0)},
                      {colorFXSMWide, RGB(230, 120, 0)},    {colorFXSMOther, RGB(210, 0, 0)},
                      {colorFXBackground, RGB(0, 0, 0)}};
    // The pips font is made larger than the handle font so that m_nPipsDrop comes out above 0.
    prefs->fontPoints = {{fontFXPips, 20}, {fontFXHandle, 12}};
    look.SetPrefs(prefs);
  }
  void TearDown() override {
    if (prefs) prefs->Release();
  }
  // Measuring needs a context but paints nothing, so a tiny image will do. The call also fills the
  // offsets in `look` that the tests read.
  CSize Measure() {
    auto image = ZorImage::Blank(10, 10);
    auto dc = CDC::ForImage(image);
    CSize size;
    look.GetItemSize(size, dc.get());
    return size;
  }

  CComObject<zortest::CFakePrefs>* prefs = nullptr;
  CFXPrefs look;
};

TEST_F(FXLook, SizeFollowsTheSwitches) {
  EXPECT_EQ(look.m_colorCell, RGB(20, 30, 60));
  // The fixture sets no limits, so this value shows that the fake's own limit was read over the
  // initial 0.
  EXPECT_DOUBLE_EQ(look.m_dSpreadLimit[1], 4);
  EXPECT_TRUE(look.m_bMeterVisible && look.m_bPositionVisible);
  const CSize full = Measure();
  EXPECT_GT(look.m_nLabelBottom, look.m_nSymbolBottom);
  EXPECT_GT(look.m_nPositionTop, look.m_nLabelBottom);
  EXPECT_GT(look.m_nPipsDrop, 0);  // the pips font is the larger
  // The switch is changed in the look itself, without SetPrefs, so the fonts stay the same and the
  // height alone can differ: 20 below the lines with the meter, 8 without.
  look.m_bMeterVisible = FALSE;
  const CSize noMeter = Measure();
  EXPECT_EQ(full.cy - noMeter.cy, 12);
  look.m_bPositionVisible = FALSE;
  const CSize bare = Measure();
  // Hiding the position line must save exactly the height of its template text in its own font.
  auto image = ZorImage::Blank(10, 10);
  auto dc = CDC::ForImage(image);
  dc->SelectObject(&look.m_fontPosition);
  EXPECT_EQ(noMeter.cy - bare.cy, dc->GetTextExtent("000/100000 @ 00.0000").cy);
  EXPECT_EQ(full.cx, noMeter.cx);
}

// Paints tiles side by side and reads the meter's colour and width back.
TEST_F(FXLook, FacePaintsTheMeterBySpread) {
  const CSize size = Measure();
  struct Tile {
    double bid, ask;
    COLORREF meter;
    int inset;
  };
  // The spreads are 2, 3, 7, 10 and 3 pips. `inset` is the distance from the tile's left edge to
  // the first pixel of the bar, so a smaller inset means a wider bar.
  const std::vector<Tile> tiles{{1.23456, 1.23476, RGB(0, 200, 0), 52},  // 2.0 = limit 0: narrow
                                {1.23456, 1.23486, RGB(220, 220, 0), 30},
                                {1.23456, 1.23526, RGB(230, 120, 0), 18},
                                {1.23456, 1.23556, RGB(210, 0, 0), 6},
                                {0, 0.0003, RGB(220, 220, 0), 30}};  // no bid: never narrow
  auto image = ZorImage::Blank(size.cx * static_cast<int>(tiles.size()), size.cy);
  auto dc = CDC::ForImage(image);
  for (size_t i = 0; i < tiles.size(); ++i) {
    CFXItem item("EUR/USD");
    QuoteRecordFor q("EUR/USD");
    q->dBid = tiles[i].bid, q->dAsk = tiles[i].ask;
    item.UpdateFromQuote(q.get());
    item.m_rect = CRect(size.cx * static_cast<LONG>(i), 0, size.cx * static_cast<LONG>(i + 1), size.cy);
    item.SetSelected(i == 0);
    // Even tiles go through a memory context and odd ones straight to the image; both ways have to
    // pass the same pixel checks, also for tiles that do not start at x 0.
    item.DrawItem(dc.get(), look, i % 2 == 0);
    const CRect& r = item.m_rect;
    const int barY = r.bottom - 12;
    EXPECT_EQ(dc->GetPixel(r.left + tiles[i].inset, barY), tiles[i].meter) << i;
    // The pixel just left of the bar still has the cell colour, which pins the bar's edge and not
    // merely its presence.
    EXPECT_EQ(dc->GetPixel(r.left + tiles[i].inset - 1, barY), RGB(20, 30, 60)) << i;
    // The corners are light at the top left and grey at the bottom right, for the selected first
    // tile as for the others.
    EXPECT_EQ(dc->GetPixel(r.left, r.top), RGB(255, 255, 255)) << i;
    EXPECT_EQ(dc->GetPixel(r.right - 1, r.bottom - 1), RGB(0x7A, 0x7A, 0x7A)) << i;
    // Digits in the pips colour in the ask half, and on the bid half only with a bid.
    auto pipsPixels = [&](LONG from, LONG to) {
      int n = 0;
      for (LONG x = from; x < to; ++x)
        for (LONG y = r.top + look.m_nLabelBottom; y < r.bottom - 14; ++y) n += dc->GetPixel(x, y) == RGB(0, 255, 255);
      return n;
    };
    const LONG middle = (r.left + r.right) / 2;
    EXPECT_GT(pipsPixels(middle, r.right), 0) << i;
    // A bid of 0 must leave the left half without digits.
    EXPECT_EQ(pipsPixels(r.left, middle) > 0, tiles[i].bid > 0) << i;
  }
  std::filesystem::create_directories(zortest::SnapshotFolder());
  EXPECT_TRUE(image->WritePng(zortest::SnapshotFolder() + "/fx_tiles.png"));
}

}  // namespace
}  // namespace fxtiletest
