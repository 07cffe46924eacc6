// CDividerWnd: a thin bar of one colour that shows where something dragged
// would land, a child of the window it marks, hidden until shown. Made and
// deleted by its owner (the window goes with the object); the window's
// thread only.
#pragma once
#include "ui/afxwin.h"

class ZOR_PLATFORM_API CDividerWnd : public CWnd {
 public:
  static constexpr int kWidth = 3;

  BOOL Create(CWnd* parent, COLORREF colour, int height);
  // Shows the bar centred on that point of the parent's client area.
  void ShowAt(POINT centre);
  void Hide();
  COLORREF Colour() const { return m_colour; }

 protected:
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnPaint() override;

 private:
  COLORREF m_colour = 0;
  int m_height = 1;
};
