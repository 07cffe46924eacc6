/*
 * Paints a colour swatch and, on a click, opens the colour dialog, stores the choice and notifies
 * the parent. The stored colour may be a system colour reference; it becomes plain RGB only for
 * painting and for the dialog.
 */
#include "zorcommon/ColorPicker.h"

#include "ui/commdlg.h"

COLORREF CColorPicker::Resolve(COLORREF color) {
  // With the high bit set, the low byte is a system colour index: 0x80000005 gives GetSysColor(5),
  // while 0x00FF8040 comes back unchanged.
  return (color & 0x80000000u) ? GetSysColor(static_cast<int>(color & 0xFF)) : (color & 0xFFFFFF);
}

void CColorPicker::SetColor(COLORREF color) {
  m_color = color;
  if (m_hWnd) Invalidate();
}

void CColorPicker::OnClicked() {
  CHOOSECOLOR choose;
  choose.hwndOwner = m_hWnd;
  choose.rgbResult = Resolve(m_color);
  choose.Flags = CC_RGBINIT | CC_FULLOPEN;
  // The comparison uses the unresolved m_color, so accepting the RGB shown for a system colour
  // counts as a change and replaces the reference.
  if (!ChooseColor(&choose) || choose.rgbResult == m_color) return;
  SetColor(choose.rgbResult);
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MakeCommandWParam(GetDlgCtrlID(), CPN_SELENDOK), reinterpret_cast<LPARAM>(m_hWnd));
}

void CColorPicker::OnPaint() {
  CPaintDC dc(this);
  RECT r;
  GetClientRect(&r);
  const bool enabled = IsWindowEnabled() != FALSE;
  dc->FillSolidRect(r, GetSysColor(COLOR_BTNFACE));
  dc->Draw3dRect(r, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DSHADOW));
  RECT swatch{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4};
  if (swatch.right > swatch.left && swatch.bottom > swatch.top) {
    dc->FillSolidRect(swatch, enabled ? Resolve(m_color) : GetSysColor(COLOR_BTNFACE));
    dc->FrameRect(swatch, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  }
  if (::GetFocus() == m_hWnd) {
    RECT focus{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    dc->FrameRect(focus, GetSysColor(COLOR_BTNTEXT));
  }
}
