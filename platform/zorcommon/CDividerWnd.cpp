#include "zorcommon/CDividerWnd.h"

#include <algorithm>

#include "ui/dc.h"

BOOL CDividerWnd::Create(CWnd* parent, COLORREF colour, int height) {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ZorDivider";
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
  m_colour = colour;
  m_height = std::max(height, 1);
  return CreateEx(0, "ZorDivider", "", WS_CHILD, CRect(0, 0, kWidth, m_height), parent, 0);
}

void CDividerWnd::ShowAt(POINT centre) {
  if (!m_hWnd) return;
  SetWindowPos(nullptr, centre.x - kWidth / 2, centre.y - m_height / 2, kWidth, m_height, SWP_NOZORDER | SWP_SHOWWINDOW);
}

void CDividerWnd::Hide() {
  if (m_hWnd) ShowWindow(SW_HIDE);
}

BOOL CDividerWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CDividerWnd::OnPaint() {
  CPaintDC paint(this);
  CDC* dc = paint;
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(client, m_colour);
}
