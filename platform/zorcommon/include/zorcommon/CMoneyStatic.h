// CMoneyStatic: a static that shows a number as money ("$1,234.56") or as a
// price with at least a number of decimals, drawn in one colour or, with
// automatic colour, in the colour of its sign. The window text is what it
// shows (a text set over the value shows until the next value). It draws
// itself: subclass a static (DDX_Control) or Create one. Owner thread only.
#pragma once
#include <string>

#include "ui/afxwin.h"

class ZOR_PLATFORM_API CMoneyStatic : public CStatic {
 public:
  CMoneyStatic();

  void SetValue(double value);
  double GetValue() const { return m_dValue; }
  // money: ZOR_FormatMoney, else ZOR_FormatPriceEx with the minimum of
  // decimals; blank: the value is kept but nothing is shown.
  void SetMoneyFormat(BOOL money, BOOL blank);
  void SetMinNumDecimalPlaces(int places);
  // Automatic colour: positive, negative and zero values in their colours
  // (SetTextColors); otherwise the one text colour (SetTextColor).
  void SetAutoColor(BOOL automatic);
  BOOL GetAutoColor() const { return m_bAutoColor; }
  void SetTextColors(COLORREF positive, COLORREF negative, COLORREF zero);
  void SetTextColor(COLORREF colour);
  // The colour the value is drawn in now.
  COLORREF GetDrawColor() const;
  // The text of a value in the display's format.
  std::string FormatValue(double value) const;

 protected:
  void OnPaint() override;
  void PreSubclassWindow() override;

 private:
  void Show();

  double m_dValue = 0;
  bool m_bHasValue = false;
  BOOL m_bMoney = TRUE, m_bBlank = FALSE, m_bAutoColor = FALSE;
  int m_nMinDecimals = 2;
  COLORREF m_positive, m_negative, m_zero, m_text;
};
