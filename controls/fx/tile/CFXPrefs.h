// CFXPrefs: the look all tiles of one board share — colours, fonts, the
// spread meter's limits and switches — and the tile size and inner offsets
// measured from template texts in those fonts. One per board view, owned by
// it; user-interface thread.
#pragma once
#include "idl/zorcom.h"
#include "ui/dc.h"

class CFXPrefs {
 public:
  CFXPrefs() = default;
  CFXPrefs(const CFXPrefs&) = delete;
  CFXPrefs& operator=(const CFXPrefs&) = delete;

  // Reloads every colour, limit, switch and font from the preferences;
  // a value the preferences do not answer stays as it was.
  void SetPrefs(IZorPrefs* prefs);
  // The tile size in `size`; sets the symbol, label and position lines and
  // the pips' width and drop, measured with the context (its state is kept).
  void GetItemSize(CSize& size, CDC* dc);

  COLORREF m_colorSymbol = 0, m_colorCell = 0, m_colorBackground = 0, m_colorPosition = 0;
  COLORREF m_colorNarrow = 0, m_colorMedium = 0, m_colorWide = 0, m_colorOther = 0;
  COLORREF m_colorBidAsk = 0, m_colorHandle = 0, m_colorPips = 0;
  double m_dSpreadLimit[3] = {0, 0, 0};  // narrow, medium, wide; in pips
  BOOL m_bMeterVisible = FALSE, m_bPositionVisible = FALSE;
  CFont m_fontBidAsk, m_fontSymbol, m_fontHandle, m_fontPips, m_fontPosition;
  int m_nSymbolBottom = 0, m_nLabelBottom = 0, m_nPositionTop = 0, m_nPipsWidth = 0, m_nPipsDrop = 0;

 private:
  void CreateFont(IZorPrefs* prefs, enumFonts index, CFont& font);
};
