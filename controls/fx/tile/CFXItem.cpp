/*
 * Holds one currency pair's tile: its latest prices, their display strings, its position line and
 * its drawing. UpdateFromQuote and UpdatePosition turn incoming data into ready-made text, and
 * DrawItem only paints that text and the spread meter. The number of pip places, found at the
 * first quote with an ask, governs both the price strings and GetSpread. HitTest and DrawItem take
 * the same symbol-line height from the preferences, so a click lands on the part that was painted
 * there.
 */
#include "CFXItem.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "CSaveDC.h"
#include "com/bstr.h"
#include "zddll.h"
#include "zorcommon/CMemDC.h"
#include "zorcommon/CSymbolData.h"

namespace {
constexpr const char* kNoPosition = "Pos: [none]";
constexpr COLORREF kFrameLight = 0xFFFFFF;
constexpr COLORREF kFrameShadow = 0x7A7A7A;
constexpr COLORREF kFocusFrame = 0x808080;  // the halftone frame's mean grey

void Text(CDC* dc, CFont& font, COLORREF colour, const std::string& text, CRect rect, UINT format) {
  dc->SelectObject(&font);
  dc->SetTextColor(colour);
  dc->DrawText(text, &rect, format | DT_SINGLELINE | DT_NOPREFIX);
}
}  // namespace

CFXItem::CFXItem(std::string symbol) : m_strSymbol(std::move(symbol)) {}

void CFXItem::SetPositionText(const char* text) { std::snprintf(m_szPosition, sizeof m_szPosition, "%s", text); }

BOOL CFXItem::UpdateFromQuote(const QUOTERECORD* record) {
  // A null record changes nothing and still reports TRUE.
  if (!record) return TRUE;
  m_bHasQuote = TRUE;
  m_dBid = record->dBid;
  m_dAsk = record->dAsk;
  // The places are looked up once an ask is known and then kept; a result of 0 is looked up again
  // at the next such quote. The empty-text test keeps a position that arrived before the quote
  // from being overwritten.
  if (m_dAsk != 0 && m_nPipPlaces == 0) {
    m_nPipPlaces = CSymbolData::GetStaticInstance().GetForexPipPlaces(record);
    if (m_szPosition[0] == 0) UpdatePosition(nullptr);
  }
  ZOR_FormatPriceEx(m_dAsk, m_szAskHandle, sizeof m_szAskHandle - 1, m_nPipPlaces);
  ZOR_FormatPriceEx(m_dBid, m_szBidHandle, sizeof m_szBidHandle - 1, m_nPipPlaces);
  // Both strings are terminated before GetPips is given them to split into handle, big pips and
  // fraction.
  m_szAskHandle[sizeof m_szAskHandle - 1] = m_szBidHandle[sizeof m_szBidHandle - 1] = 0;
  GetPips(m_szAskHandle, sizeof m_szAskHandle, m_nPipPlaces, m_szAskBigPips, m_szAskFracPips);
  GetPips(m_szBidHandle, sizeof m_szBidHandle, m_nPipPlaces, m_szBidBigPips, m_szBidFracPips);
  return TRUE;
}

// FALSE means there was no position object; a position that nets to zero shows the same text but
// returns TRUE.
BOOL CFXItem::UpdatePosition(IZorPosition* position) {
  if (!position) {
    SetPositionText(kNoPosition);
    return FALSE;
  }
  LONG overnight = 0, intraday = 0;
  double overnightPrice = 0, intradayPrice = 0;
  position->get_OvernightPosition(&overnight);
  position->get_IntradayPosition(&intraday);
  position->get_OvernightPrice(&overnightPrice);
  position->get_IntradayPrice(&intradayPrice);
  const LONG net = overnight + intraday;
  if (net == 0) {
    SetPositionText(kNoPosition);
  } else {
    // The average is weighted by signed quantity: 10000 overnight at 1.2 and 30000 intraday at
    // 1.24 give 49200 / 40000 = 1.23. With opposite signs it can lie outside both prices. The zero
    // test above keeps the division valid.
    const double average = (intradayPrice * intraday + overnightPrice * overnight) / net;
    char line[64];
    std::snprintf(line, sizeof line, "Pos: %d/%g@%g", static_cast<int>(net), ForexTrueQtyToLots(net), average);
    SetPositionText(line);
  }
  return TRUE;
}

double CFXItem::GetSpread() const {
  double spread = m_dAsk - m_dBid;
  // Scales the price difference to pips: with 4 places, 1.23476 - 1.23456 = 0.0002 becomes 2. With
  // 0 places it stays a plain price difference.
  for (int i = 0; i < m_nPipPlaces; ++i) spread *= 10;
  return fround(spread, m_nPipPlaces);
}

// Assumes the point is already inside the tile, as only the symbol line's bottom and the middle
// are compared. The middle column belongs to the bid: for a tile from 0 to 100, x = 50 is the bid
// and 51 the ask.
int CFXItem::HitTest(POINT point, const CFXPrefs& prefs) const {
  if (point.y < m_rect.top + prefs.m_nSymbolBottom) return kFXHitSymbol;
  return point.x <= (m_rect.left + m_rect.right) / 2 ? kFXHitBid : kFXHitAsk;
}

BOOL CFXItem::GetSymbolRect(CRect& rect, const CFXPrefs& prefs) const {
  rect = m_rect;
  rect.left += 6, rect.right -= 6, rect.top += 2;
  rect.bottom = m_rect.top + prefs.m_nSymbolBottom + 2;
  return TRUE;
}

void CFXItem::DrawItem(CDC* target, const CFXPrefs& prefsIn, BOOL offScreen) {
  // The fonts are selected into the context, which takes them by pointer.
  CFXPrefs& prefs = const_cast<CFXPrefs&>(prefsIn);
  std::unique_ptr<CMemDC> memory;
  if (offScreen) memory = std::make_unique<CMemDC>(target, &m_rect, false);
  CDC* dc = memory ? static_cast<CDC*>(memory.get()) : target;
  {
    // The block ends the saved state before the memory context is destroyed, so the selections are
    // undone while the context still exists.
    CSaveDC saved(dc);
    dc->SetBkMode(TRANSPARENT);
    dc->FillSolidRect(m_rect, prefs.m_colorCell);
    dc->Draw3dRect(m_rect, kFrameLight, kFrameShadow);
    CRect inner = m_rect;
    inner.DeflateRect(3, 3);
    if (m_bSelected) dc->FrameRect(inner, kFocusFrame);
    inner.DeflateRect(1, 1);
    if (!IsNew()) Text(dc, prefs.m_fontSymbol, prefs.m_colorSymbol, m_strSymbol, inner, DT_CENTER);

    CRect left(inner.left, m_rect.top + prefs.m_nSymbolBottom, inner.left + inner.Width() / 2, inner.bottom);
    // Both halves get the same width, so one offset serves both; an odd inner width leaves one
    // column over at the right.
    CRect right(left.right, left.top, left.right + left.Width(), inner.bottom);
    Text(dc, prefs.m_fontBidAsk, prefs.m_colorBidAsk, "BID", left, DT_CENTER);
    Text(dc, prefs.m_fontBidAsk, prefs.m_colorBidAsk, "ASK", right, DT_CENTER);

    // The offset is counted from a half's left edge and puts the big pips 4 pixels right of its
    // centre. For a half from 100 to 190 and pips 40 wide it is 145 - 20 + 4 - 100 = 29, so the
    // handle ends at 29 and the fraction starts at 69.
    const int offset = (right.left + right.right) / 2 - prefs.m_nPipsWidth / 2 + 4 - right.left;
    const int end = offset + prefs.m_nPipsWidth;
    const bool bid = m_dBid > 0, ask = m_dAsk > 0;
    // The tops move down only after the labels are drawn, to put the prices below them. A side
    // without a price shows its label alone.
    if (bid) left.top = m_rect.top + prefs.m_nLabelBottom;
    if (ask) right.top = m_rect.top + prefs.m_nLabelBottom;
    auto pipsBox = [&](const CRect& half) {
      return CRect(half.left + offset, half.top, half.left + offset + prefs.m_nPipsWidth, half.bottom);
    };
    if (bid) Text(dc, prefs.m_fontPips, prefs.m_colorPips, m_szBidBigPips, pipsBox(left), DT_CENTER);
    if (ask) Text(dc, prefs.m_fontPips, prefs.m_colorPips, m_szAskBigPips, pipsBox(right), DT_CENTER);
    auto handleBox = [&](const CRect& half) { return CRect(half.left, half.top, half.left + offset, half.bottom); };
    if (bid) Text(dc, prefs.m_fontHandle, prefs.m_colorHandle, m_szBidHandle, handleBox(left), DT_RIGHT);
    if (ask) Text(dc, prefs.m_fontHandle, prefs.m_colorHandle, m_szAskHandle, handleBox(right), DT_RIGHT);
    auto fractionBox = [&](const CRect& half) {
      return CRect(half.left + end, half.top + prefs.m_nPipsDrop, half.right, half.bottom);
    };
    if (bid) Text(dc, prefs.m_fontHandle, prefs.m_colorHandle, m_szBidFracPips, fractionBox(left), DT_LEFT);
    if (ask) Text(dc, prefs.m_fontHandle, prefs.m_colorHandle, m_szAskFracPips, fractionBox(right), DT_LEFT);

    if (prefs.m_bPositionVisible) {
      CRect line = m_rect;
      line.top = m_rect.top + prefs.m_nPositionTop;
      Text(dc, prefs.m_fontPosition, prefs.m_colorPosition, m_szPosition, line, DT_CENTER);
    }

    if (prefs.m_bMeterVisible && m_bHasQuote) {
      const double s = GetSpread();
      const double* limit = prefs.m_dSpreadLimit;
      COLORREF colour = prefs.m_colorOther;
      int inset = 6;
      // The limits are expected in ascending order, and a spread equal to a limit falls in the
      // narrower band. With limits 2, 4 and 8, a spread of 2 is narrow, 3 medium, 8 wide and 9
      // other. The inset shrinks as the spread grows, so a wider spread draws a longer bar. Narrow
      // also needs both prices, so a missing side cannot pass for a tight spread.
      if (bid && ask && s <= limit[0]) {
        colour = prefs.m_colorNarrow, inset = 52;
      } else if (limit[0] < s && s <= limit[1]) {
        colour = prefs.m_colorMedium, inset = 30;
      } else if (limit[1] < s && s <= limit[2]) {
        colour = prefs.m_colorWide, inset = 18;
      }
      CRect bar = m_rect;
      bar.left += inset, bar.right -= inset, bar.bottom -= 10;
      bar.top = bar.bottom - 4;
      dc->FillSolidRect(bar, colour);
    }
  }
}
