// CZORXSlider: the price-versus-speed slider of the order-entry page, a
// trackbar that shows its position as a number over the thumb. Painted
// off-screen (CMemDC). A member of the page; owner thread only.
#pragma once
#include "CTheme.h"
#include "ui/slider.h"

class CZORXSlider : public CSliderCtrl {
 public:
  CZORXSlider();
  void PreSubclassWindow() override;
  void UpdateTheme();

 protected:
  void OnPaint() override;
  void OnMouseMove(UINT flags, CPoint point) override;
  LRESULT OnThemeChanged() override;

 private:
  void PaintUnthemed(CDC* dc, const CRect& thumb);
  void PaintThemed(CDC* dc, const CRect& thumb, CTheme& trackbar);
  void DrawNumber(CDC* dc, const CRect& box, COLORREF colour);

  CTheme m_theme;
  COLORREF m_crText = 0xBAADF00D;   // themed group-box text colour, when known
  COLORREF m_crText2 = 0xBAADF00D;  // a second colour of that part, read only
  BOOL m_bThemed = FALSE;
  CPoint m_ptMouse;  // where the mouse last moved over the control
  bool m_bMouseSeen = false;
};
