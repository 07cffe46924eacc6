/*
 * Paints a trackbar off-screen with its position written at the thumb, in a themed or a plain
 * look. The control first draws itself into the memory DC through WM_PRINTCLIENT, then the thumb
 * is painted over that picture. Mouse moves are remembered because the themed look chooses the
 * thumb's state from the last position. Colours and the themed flag are refreshed on subclassing
 * and on each theme change, and painting uses the stored values.
 */
#include "CZORXSlider.h"

#include <string>

#include "PaintHelpers.h"
#include "zorcommon/CMemDC.h"

namespace {

constexpr int kButtonGroupBox = 4;  // "BUTTON" part: the group box
constexpr int kTmtTextColor = 3803;
constexpr int kSecondColour = 1618;
constexpr int kTrackbarThumb = 3;  // "TRACKBAR" part: the thumb
enum ThumbState { kThumbNormal = 1, kThumbHot = 2, kThumbPressed = 3, kThumbDisabled = 5 };
constexpr COLORREF kUnknown = 0xBAADF00D;
constexpr int kVkLButton = 0x01;

}  // namespace

CZORXSlider::CZORXSlider() = default;

void CZORXSlider::PreSubclassWindow() {
  CSliderCtrl::PreSubclassWindow();
  UpdateTheme();
}

void CZORXSlider::UpdateTheme() {
  // The old handle belongs to the previous theme, so it is closed before the colours are read
  // again.
  m_theme.CloseThemeData();
  m_crText = kUnknown;
  if (!m_theme.IsThemeOpen()) m_theme.OpenThemeData(m_hWnd, L"BUTTON");
  if (m_theme.IsThemeOpen()) {
    m_theme.GetThemeColor(kButtonGroupBox, 1, kTmtTextColor, &m_crText);
    m_theme.GetThemeColor(kButtonGroupBox, 1, kSecondColour, &m_crText2);
  }
  m_bThemed = CTheme::IsAppThemed();
}

LRESULT CZORXSlider::OnThemeChanged() {
  UpdateTheme();
  return CSliderCtrl::OnThemeChanged();
}

void CZORXSlider::OnMouseMove(UINT flags, CPoint point) {
  CSliderCtrl::OnMouseMove(flags, point);
  m_ptMouse = point;
  // Until the first move m_ptMouse holds no real position, so PaintThemed must not test it against
  // the thumb.
  m_bMouseSeen = true;
  // The thumb's hot look follows the mouse.
  if (m_bThemed) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CZORXSlider::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  // Declared after paint and so destroyed before it, while the paint DC it was built on still
  // exists.
  CMemDC mem(paint, &client);
  CRect thumb;
  GetThumbRect(&thumb);
  CTheme trackbar;
  // When the trackbar theme cannot be opened, the plain look is used even though the application
  // is themed.
  if (m_bThemed && trackbar.OpenThemeData(m_hWnd, L"TRACKBAR")) {
    SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem.GetSafeHdc()), 0);
    PaintThemed(&mem, thumb, trackbar);
  } else {
    // The fill has to precede the print, or it would wipe out the trackbar's own drawing.
    mem.FillSolidRect(client, GetSysColor(COLOR_BTNFACE));
    SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem.GetSafeHdc()), 0);
    PaintUnthemed(&mem, thumb);
  }
}

void CZORXSlider::PaintUnthemed(CDC* dc, const CRect& thumb) {
  const int saved = dc->SaveDC();
  if (CFont* font = GetFont()) dc->SelectObject(font);
  const CSize ten = dc->GetTextExtent("10");
  // A marker two pixels wider than "10", odd so that it sits symmetric on
  // the thumb's centre.
  int width = ten.cx + 2;
  // With "10" 12 pixels wide, 14 becomes 15 and the box runs from centre.x - 7 up to but not
  // including centre.x + 8, seven pixels on either side of the centre.
  if (width % 2 == 0) ++width;
  const int height = ten.cy + 2;
  const CPoint centre = thumb.CenterPoint();
  CRect box(centre.x - width / 2, centre.y - height / 2, centre.x - width / 2 + width, centre.y - height / 2 + height);
  dc->FillSolidRect(box, GetSysColor(COLOR_3DFACE));
  // Light on the left and top, dark on the right and bottom, with a softer shadow just inside,
  // makes the marker look raised.
  dc->MoveTo(box.left, box.bottom - 1);
  dc->LineTo(box.left, box.top, GetSysColor(COLOR_3DHIGHLIGHT));
  dc->LineTo(box.right - 1, box.top, GetSysColor(COLOR_3DHIGHLIGHT));
  dc->LineTo(box.right - 1, box.bottom - 1, GetSysColor(COLOR_3DDKSHADOW));
  dc->LineTo(box.left, box.bottom - 1, GetSysColor(COLOR_3DDKSHADOW));
  dc->MoveTo(box.left + 1, box.bottom - 2);
  dc->LineTo(box.right - 2, box.bottom - 2, GetSysColor(COLOR_3DSHADOW));
  dc->LineTo(box.right - 2, box.top, GetSysColor(COLOR_3DSHADOW));
  DrawNumber(dc, box, GetSysColor(IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  dc->RestoreDC(saved);
}

void CZORXSlider::PaintThemed(CDC* dc, const CRect& thumb, CTheme& trackbar) {
  int state = kThumbNormal;
  // Tested first, so a disabled slider shows no hot or pressed thumb even with the mouse over it.
  if (!IsWindowEnabled()) {
    state = kThumbDisabled;
  } else {
    if (m_bMouseSeen && thumb.PtInRect(m_ptMouse)) state = IsKeyPressed(kVkLButton) ? kThumbPressed : kThumbHot;
  }
  trackbar.DrawThemeBackground(dc->GetSafeHdc(), kTrackbarThumb, state, &thumb, nullptr);
  const int saved = dc->SaveDC();
  if (CFont* font = GetFont()) dc->SelectObject(font);
  DrawNumber(dc, thumb, m_crText != kUnknown ? m_crText : GetSysColor(COLOR_BTNTEXT));
  dc->RestoreDC(saved);
}

void CZORXSlider::DrawNumber(CDC* dc, const CRect& box, COLORREF colour) {
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(colour);
  CRect r(box);
  // DT_VCENTER takes effect only together with DT_SINGLELINE.
  dc->DrawText(std::to_string(GetPos()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
