/*
 * Loads a board's look from the preferences and measures the tile that look needs. SetPrefs
 * translates colours and rebuilds the fonts; GetItemSize then selects those fonts and stacks the
 * lines of a tile from top to bottom, storing each offset in a member as it goes. SetPrefs does
 * not refresh the offsets, so a measurement has to follow it before they are used again.
 */
#include "CFXPrefs.h"

#include <algorithm>

#include "CSaveDC.h"
#include "com/atlptr.h"
#include "com/bstr.h"
#include "ui/olefont.h"
#include "zorcommon/TranslateColor.h"

void CFXPrefs::SetPrefs(IZorPrefs* prefs) {
  if (!prefs) return;
  struct Colour {
    enumColors index;
    COLORREF* into;
  };
  for (const Colour& c : {Colour{colorFXSymbol, &m_colorSymbol}, Colour{colorFXCell, &m_colorCell},
                          Colour{colorFXBackground, &m_colorBackground}, Colour{colorFXPosition, &m_colorPosition},
                          Colour{colorFXSMNarrow, &m_colorNarrow}, Colour{colorFXSMMedium, &m_colorMedium},
                          Colour{colorFXSMWide, &m_colorWide}, Colour{colorFXSMOther, &m_colorOther},
                          Colour{colorFXBidAsk, &m_colorBidAsk}, Colour{colorFXHandle, &m_colorHandle},
                          Colour{colorFXPips, &m_colorPips}}) {
    // A local takes the answer, so a failed call leaves the member's colour alone.
    COLORREF value = 0;
    if (SUCCEEDED(prefs->get_Color(c.index, &value))) *c.into = TranslateColor(value);
  }
  for (LONG i = 0; i < 3; ++i) prefs->get_FXSpreadLimit(i, &m_dSpreadLimit[i]);
  VARIANT_BOOL on = VARIANT_FALSE;
  if (SUCCEEDED(prefs->get_FXSMVisible(&on))) m_bMeterVisible = on != VARIANT_FALSE;
  on = VARIANT_FALSE;
  if (SUCCEEDED(prefs->get_FXPosVisible(&on))) m_bPositionVisible = on != VARIANT_FALSE;
  CreateFont(prefs, fontFXBidAsk, m_fontBidAsk);
  CreateFont(prefs, fontFXSymbol, m_fontSymbol);
  CreateFont(prefs, fontFXHandle, m_fontHandle);
  CreateFont(prefs, fontFXPips, m_fontPips);
  CreateFont(prefs, fontFXPosition, m_fontPosition);
}

void CFXPrefs::CreateFont(IZorPrefs* prefs, enumFonts index, CFont& font) {
  font.DeleteObject();
  CComPtr<IFontDisp> disp;
  if (FAILED(prefs->get_Font(index, &disp)) || !disp) return;
  CComPtr<IFont> ole;
  if (FAILED(disp->QueryInterface(IID_IFont, reinterpret_cast<void**>(&ole))) || !ole) return;
  // CY counts in ten-thousandths: 8.25 points arrives as 82500, and the division below leaves 8.
  CY size{};
  SHORT weight = FW_NORMAL;
  BOOL italic = FALSE;
  BSTR name = nullptr;
  ole->get_Size(&size);
  ole->get_Weight(&weight);
  ole->get_Italic(&italic);
  ole->get_Name(&name);
  const std::string face = ZorUtf8FromBstr(name);
  // get_Name hands its BSTR to the caller to free, and the face name has been converted by then.
  SysFreeString(name);
  // The size in whole points stands as the height in logical units.
  font.CreateFont(static_cast<int>(size.int64 / 10000), 0, 0, 0, weight, italic ? 1 : 0, 0, 0, 0, 0, 0, 0, 0,
                  face.c_str());
}

void CFXPrefs::GetItemSize(CSize& size, CDC* dc) {
  CSaveDC saved(dc);
  auto extent = [&](CFont& font, const char* text) {
    dc->SelectObject(&font);
    return dc->GetTextExtent(text);
  };
  LONG height = 2, width = 0;
  CSize e = extent(m_fontSymbol, "WWW/WWW");
  width = e.cx;
  height += e.cy;
  m_nSymbolBottom = height;
  e = extent(m_fontBidAsk, "BID ASK");
  width = std::max(width, e.cx);
  height += e.cy;
  m_nLabelBottom = height;
  const CSize handle = extent(m_fontHandle, "00.00000");
  const CSize pips = extent(m_fontPips, "00");
  m_nPipsWidth = pips.cx;
  // How much taller the pips' line is than the handle's: 24 against 15 gives 9, and a smaller pips
  // font gives 0.
  m_nPipsDrop = std::max<LONG>(pips.cy - handle.cy, 0);
  height += std::max(handle.cy, pips.cy);
  // Bid and ask stand side by side, each a handle followed by its pips.
  width = std::max<LONG>(width, 2 * (handle.cx + pips.cx));
  if (m_bPositionVisible) {
    // Set while the position line is shown; when it is hidden the old value stays and means
    // nothing.
    m_nPositionTop = height;
    e = extent(m_fontPosition, "000/100000 @ 00.0000");
    width = std::max(width, e.cx);
    height += e.cy;
  }
  height += m_bMeterVisible ? 20 : 8;
  width += 4;
  size = CSize(width, height);
}
