#include "zorcommon/DisplayStatics.h"

#include <charconv>
#include <cmath>

#include "zorcommon/ForexLotSize.h"

namespace {
// Fixed decimals, at least `minPlaces`, more while the value has them (to 8),
// never depending on the locale.
std::string Decimal(double value, int minPlaces) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 8);
  std::string text(buf, res.ptr);
  const size_t dot = text.find('.');
  if (dot == std::string::npos) return text;
  size_t keep = text.size();
  const size_t least = dot + 1 + static_cast<size_t>(std::max(0, minPlaces));
  while (keep > least && text[keep - 1] == '0') --keep;
  if (keep == dot + 1) keep = dot;  // no decimals wanted
  text.resize(keep);
  if (text.starts_with("-") && text.find_first_not_of("-0.") == std::string::npos)
    text.erase(0, 1);  // a negative zero shows as zero
  return text;
}
}  // namespace

void CColorStatic::SetTextColor(COLORREF colour) {
  if (colour == m_colour) return;
  m_colour = colour;
  if (m_hWnd) Invalidate();
}

UINT CColorStatic::Alignment() const {
  const DWORD type = GetStyle() & SS_TYPEMASK;
  return type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
}

BOOL CColorStatic::OnEraseBkgnd(CDC*) { return TRUE; }

void CColorStatic::OnPaint() {
  CPaintDC dc(this);
  RECT client{};
  GetClientRect(&client);
  dc->FillSolidRect(client, GetSysColor(COLOR_BTNFACE));
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(m_colour);
  CFont* old = dc->SelectObject(GetFont());
  // A little room at the side the text leans on, clear of the edge.
  CRect text(client);
  text.DeflateRect(3, 0);
  dc->DrawText(GetWindowText(), &text, Alignment() | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  dc->SelectObject(old);
}

void CVolumeStatic::SetLotsMode(BOOL lots) {
  m_bLots = lots ? TRUE : FALSE;
  Show();
}

void CVolumeStatic::SetValue(LONG value) {
  m_value = value;
  m_hasValue = true;
  Show();
}

void CVolumeStatic::Clear() {
  m_hasValue = false;
  Show();
}

void CVolumeStatic::Show() {
  if (!m_hWnd) return;
  std::string text;
  if (m_hasValue) {
    const LONG lot = g_lForexLotSize.load();
    // A lot size of 0 would divide by zero: the quantity shows as it is.
    text = m_bLots && lot > 0 ? Decimal(static_cast<double>(m_value) / lot, 0) : std::to_string(m_value);
  }
  if (GetWindowText() != text) SetWindowText(text);
}

void CTickStatic::SetColors(COLORREF up, COLORREF down) {
  m_up = up, m_down = down;
  SetTextColor(m_bUp ? m_up : m_down);
}

void CTickStatic::SetTick(BOOL up) {
  m_bUp = up ? TRUE : FALSE;
  SetTextColor(m_bUp ? m_up : m_down);
  const char* text = m_bUp ? "+" : "-";
  if (m_hWnd && GetWindowText() != text) SetWindowText(text);
}
