// CFXItem: one tile of a forex board — a currency pair's last bid and ask
// cut into handle, big pips and fractional pips, its spread, its position
// line, and how it paints and answers a click. The board's document owns
// the tiles; the view places them (m_rect, document coordinates) and draws
// them. User-interface thread.
#pragma once
#include <string>

#include "CFXPrefs.h"
#include "FXNumbers.h"
#include "idl/zororders.h"
#include "idl/zorquotes.h"
#include "ui/dc.h"

// Where a click on a tile fell.
constexpr int kFXHitBid = 1;
constexpr int kFXHitAsk = 2;
constexpr int kFXHitSymbol = 3;

// The symbol of the tile of a pair being typed.
inline constexpr const char* kFXPlaceholder = "*";

class CFXItem {
 public:
  explicit CFXItem(std::string symbol);
  virtual ~CFXItem() = default;
  CFXItem(const CFXItem&) = delete;
  CFXItem& operator=(const CFXItem&) = delete;

  // Takes a level-1 quote of the pair; TRUE.
  BOOL UpdateFromQuote(const QUOTERECORD* record);
  // The position line of the pair's position, or "Pos: [none]" without one;
  // TRUE with a position.
  BOOL UpdatePosition(IZorPosition* position);
  // The spread in pips, rounded to the pip places.
  double GetSpread() const;
  // kFXHitSymbol above the symbol line, else the bid or the ask half.
  int HitTest(POINT point, const CFXPrefs& prefs) const;
  // Where the symbol's editor opens.
  BOOL GetSymbolRect(CRect& rect, const CFXPrefs& prefs) const;
  // Paints the tile; `offScreen` paints through a memory context first.
  void DrawItem(CDC* dc, const CFXPrefs& prefs, BOOL offScreen);
  BOOL IsNew() const { return m_strSymbol == kFXPlaceholder; }
  void SetSelected(BOOL selected) { m_bSelected = selected; }

  CRect m_rect;
  std::string m_strSymbol;
  double m_dBid = 0, m_dAsk = 0;
  int m_nPipPlaces = 0;
  int m_nHitPart = 0;
  BOOL m_bHasQuote = FALSE;
  char m_szBidHandle[16] = "", m_szAskHandle[16] = "";
  char m_szAskBigPips[kFXPipsSize] = "", m_szBidBigPips[kFXPipsSize] = "";
  char m_szBidFracPips[kFXPipsSize] = "00", m_szAskFracPips[kFXPipsSize] = "00";
  char m_szPosition[32] = "";
  BOOL m_bSelected = FALSE;

 private:
  void SetPositionText(const char* text);
};
