/*
 * Draws the extra parts of a group box on top of what the button control paints for itself. The
 * caption colour is looked up when the window is subclassed and again on a theme change; painting
 * falls back to the system button text colour while none is known. The inset and the disabled flag
 * are plain values read at paint time, so changing them shows at the next repaint.
 */
#include "CRoutingFrame.h"

#include "PaintHelpers.h"
#include "zorcommon/CBrandedResources.h"
#include "zorcommon/CMemDC.h"

namespace {

constexpr int kButtonGroupBox = 4;
constexpr int kTmtTextColor = 3803;
// The high byte is set, which no plain RGB colour has, so this cannot be mistaken for a real text
// colour.
constexpr COLORREF kUnknown = 0xBAADF00D;

}  // namespace

CRoutingFrame::CRoutingFrame() : m_strCaption("$ZORX$ Price vs. Speed") {
  CBrandedResources::ReplaceBrandedZORXName(m_strCaption);
}

void CRoutingFrame::PreSubclassWindow() {
  CButton::PreSubclassWindow();
  UpdateTheme();
}

void CRoutingFrame::UpdateTheme() {
  // Reset first, so that switching themes off, or failing to open one, brings back the system
  // colour.
  m_crText = kUnknown;
  if (!CTheme::IsAppThemed()) return;
  m_theme.CloseThemeData();
  if (m_theme.OpenThemeData(m_hWnd, L"BUTTON")) m_theme.GetThemeColor(kButtonGroupBox, 1, kTmtTextColor, &m_crText);
}

LRESULT CRoutingFrame::OnThemeChanged() {
  UpdateTheme();
  return CButton::OnThemeChanged();
}

void CRoutingFrame::OnPaint() {
  // This must come first: the control's own painting would cover anything drawn earlier. It also
  // validates the window, which is why the rest uses a client DC and not a paint DC.
  Default();  // the group box itself
  CClientDC client(this);
  CDC* dc = client;
  const int saved = dc->SaveDC();
  if (CFont* font = GetFont()) dc->SelectObject(font);
  CRect rc;
  GetClientRect(&rc);
  dc->SetBkMode(TRANSPARENT);

  const CSize extent = dc->GetTextExtent(m_strCaption);
  const int captionTop = m_nLabelInset + 4;
  if (!m_bDisabled) {
    dc->SetTextColor(m_crText != kUnknown ? m_crText : GetSysColor(COLOR_BTNTEXT));
    CRect line(rc.left, captionTop, rc.right, captionTop + extent.cy);
    dc->DrawText(m_strCaption, &line, DT_CENTER | DT_SINGLELINE);
  } else {
    // DrawState does not centre, so the left edge is worked out from the measured width. Length 0
    // lets Windows measure the zero-terminated text.
    DrawState(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(m_strCaption.c_str()), 0,
              rc.left + (rc.Width() - extent.cx) / 2, captionTop, extent.cx, extent.cy, DST_TEXT | DSS_DISABLED);
  }

  // The etched line between the routing combos and the slider.
  dc->Draw3dRect(CRect(rc.left + 2, m_nLabelInset, rc.right - 2, m_nLabelInset + 2), GetSysColor(COLOR_3DSHADOW),
                 GetSysColor(COLOR_3DHIGHLIGHT));

  DrawVerticalLabel(dc, "Price", rc, true);
  DrawVerticalLabel(dc, "Speed", rc, false);
  dc->RestoreDC(saved);
}

void CRoutingFrame::DrawVerticalLabel(CDC* dc, const std::string& text, const CRect& client, bool left) {
  const CSize size = dc->GetTextExtent(text);
  if (size.cx <= 0 || size.cy <= 0) return;
  const CRect scratch(0, 0, size.cx, size.cy);
  CMemDC mem(dc, &scratch);
  mem.DoNotBlit();
  mem.FillSolidRect(scratch, GetSysColor(COLOR_BTNFACE));
  if (CFont* font = GetFont()) mem.SelectObject(font);
  mem.SetBkMode(TRANSPARENT);
  mem.SetTextColor(GetSysColor(COLOR_3DSHADOW));
  mem.TextOut(0, 0, text);

  // Centred in the height below the caption line, just inside the frame.
  const int top = m_nLabelInset + 4;
  const int span = std::max<int>(0, client.bottom - 4 - top);
  // The turned label is size.cx tall. With inset 40, client bottom 150 and a text 30 wide, top is
  // 44, span is 102 and y0 is 80. Both clamps keep the start at or below top when the frame is too
  // short.
  const int y0 = top + std::max<int>(0, (span - size.cx) / 2);
  for (int x = 0; x < size.cx; ++x) {
    for (int y = 0; y < size.cy; ++y) {
      const COLORREF c = mem.GetPixel(x, y);
      // For a text 30 wide, column 0 lands at y0 + 29 on the left and at y0 on the right. The tops
      // of the letters face the outer edge on both sides.
      if (left)  // a quarter turn counter-clockwise: read from the bottom up
        dc->SetPixel(client.left + 3 + y, y0 + size.cx - 1 - x, c);
      else  // clockwise: read from the top down
        dc->SetPixel(client.right - 4 - y, y0 + x, c);
    }
  }
}
