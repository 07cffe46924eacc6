// The display statics of the trading windows besides the money display
// (CMoneyStatic): statics that draw their text themselves in a colour of
// their own. CVolumeStatic shows a quantity, in forex lots when asked;
// CTickStatic the direction of the last tick; CColorStatic a text in a set
// colour. Each is bound to a dialog's static (SubclassDlgItem). The window
// text is what is shown, so a snapshot reads it. Owner thread only.
#pragma once
#include <string>

#include "ui/afxwin.h"

class ZOR_PLATFORM_API CColorStatic : public CStatic {
 public:
  void SetTextColor(COLORREF colour);
  COLORREF GetTextColor() const { return m_colour; }

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  // As the static's style says (SS_LEFT, SS_CENTER, SS_RIGHT).
  UINT Alignment() const;

 private:
  COLORREF m_colour = GetSysColor(COLOR_WINDOWTEXT);
};

class ZOR_PLATFORM_API CVolumeStatic : public CColorStatic {
 public:
  // In lots: the quantity divided by the forex lot size (g_lForexLotSize).
  void SetLotsMode(BOOL lots);
  BOOL IsLotsMode() const { return m_bLots; }
  void SetValue(LONG value);
  void Clear();

 private:
  void Show();
  LONG m_value = 0;
  bool m_hasValue = false;
  BOOL m_bLots = FALSE;
};

class ZOR_PLATFORM_API CTickStatic : public CColorStatic {
 public:
  void SetColors(COLORREF up, COLORREF down);
  // "+" in the up colour, "-" in the down colour.
  void SetTick(BOOL up);
  BOOL IsUp() const { return m_bUp; }

 private:
  COLORREF m_up = RGB(0, 128, 0), m_down = RGB(192, 0, 0);
  BOOL m_bUp = TRUE;
};
