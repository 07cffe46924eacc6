// CRoutingFrame: the group box round the order-entry page's routing
// defaults, which also draws the price-versus-speed caption, an etched line
// and the vertical labels "Price" (left, reading upwards) and "Speed"
// (right, reading downwards) beside the slider. A member of the page;
// owner thread only.
#pragma once
#include <string>

#include "CTheme.h"
#include "ui/afxwin.h"

class CRoutingFrame : public CButton {
 public:
  CRoutingFrame();
  void PreSubclassWindow() override;
  void UpdateTheme();

  // The caption line's and the labels' offset from the frame's top.
  void SetLabelInset(int inset) { m_nLabelInset = inset; }
  int GetLabelInset() const { return m_nLabelInset; }
  // The house route is not available: the caption is drawn greyed.
  void SetDisabled(BOOL disabled) { m_bDisabled = disabled; }
  BOOL IsDisabled() const { return m_bDisabled; }
  const std::string& GetCaption() const { return m_strCaption; }

 protected:
  void OnPaint() override;
  LRESULT OnThemeChanged() override;

 private:
  // Renders `text` off-screen and copies it turned a quarter, along the
  // left edge (counter-clockwise) or the right edge (clockwise).
  void DrawVerticalLabel(CDC* dc, const std::string& text, const CRect& client, bool left);

  int m_nLabelInset = 0;
  COLORREF m_crText = 0xBAADF00D;
  std::string m_strCaption;
  BOOL m_bDisabled = FALSE;
  CTheme m_theme;
};
