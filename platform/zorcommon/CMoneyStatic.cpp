/*
 * A static control that shows a number as money or price text and can colour it by sign. Setters
 * store their state first and touch the window only if one exists: those that change the text go
 * through Show, those that change colours just invalidate. OnPaint draws the current window text,
 * not the value, so text that came from elsewhere is painted too.
 */
#include "zorcommon/CMoneyStatic.h"

#include "zddll.h"

CMoneyStatic::CMoneyStatic()
    : m_positive(GetSysColor(COLOR_WINDOWTEXT)),
      m_negative(RGB(255, 0, 0)),
      m_zero(GetSysColor(COLOR_WINDOWTEXT)),
      m_text(GetSysColor(COLOR_WINDOWTEXT)) {}

std::string CMoneyStatic::FormatValue(double value) const {
  char buffer[64] = {};
  if (m_bMoney)
    ZOR_FormatMoney(value, buffer, 63);
  else
    ZOR_FormatPriceEx(value, buffer, 63, m_nMinDecimals);
  return buffer;
}

void CMoneyStatic::Show() {
  if (!GetSafeHwnd()) return;
  SetWindowText(m_bBlank || !m_bHasValue ? std::string() : FormatValue(m_dValue));
  Invalidate();
}

void CMoneyStatic::SetValue(double value) {
  m_dValue = value;
  m_bHasValue = true;
  Show();
}

void CMoneyStatic::SetMoneyFormat(BOOL money, BOOL blank) {
  m_bMoney = money;
  m_bBlank = blank;
  // With neither a value nor blanking, the text already in the window must survive a format
  // change.
  if (m_bHasValue || m_bBlank) Show();
}

void CMoneyStatic::SetMinNumDecimalPlaces(int places) {
  m_nMinDecimals = places;
  if (m_bHasValue) Show();
}

void CMoneyStatic::SetAutoColor(BOOL automatic) {
  m_bAutoColor = automatic;
  if (GetSafeHwnd()) Invalidate();
}

void CMoneyStatic::SetTextColors(COLORREF positive, COLORREF negative, COLORREF zero) {
  m_positive = positive;
  m_negative = negative;
  m_zero = zero;
  if (GetSafeHwnd()) Invalidate();
}

void CMoneyStatic::SetTextColor(COLORREF colour) {
  m_text = colour;
  if (GetSafeHwnd()) Invalidate();
}

COLORREF CMoneyStatic::GetDrawColor() const {
  if (!m_bAutoColor) return m_text;
  // The raw value picks the colour, so -0.001 counts as negative however few decimals the text
  // shows.
  return m_dValue > 0 ? m_positive : m_dValue < 0 ? m_negative : m_zero;
}

void CMoneyStatic::PreSubclassWindow() {
  // A template's static keeps its text until a value comes.
  m_bHasValue = false;
}

void CMoneyStatic::OnPaint() {
  CPaintDC paint(this);
  CDC* dc = paint;
  if (!dc) return;
  CRect r;
  GetClientRect(&r);
  dc->FillSolidRect(r, GetSysColor(COLOR_BTNFACE));
  const DWORD type = GetStyle() & SS_TYPEMASK;
  UINT format = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
  format |= DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  if (CFont* font = GetFont()) dc->SelectObject(font);
  dc->SetBkMode(TRANSPARENT);
  // A disabled control is grey whatever its sign or chosen colours.
  dc->SetTextColor(IsWindowEnabled() ? GetDrawColor() : GetSysColor(COLOR_GRAYTEXT));
  dc->DrawText(GetWindowText(), &r, format);
}
