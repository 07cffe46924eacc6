/*
 * Takes the handed-in context or begins a paint of its own, prepares it for drawing, and on
 * destruction restores the saved state before ending a paint that it began itself.
 */
#include "control_dc.h"

namespace zorui::controls {

ControlDC::ControlDC(HWND hwnd, WPARAM given) : m_hwnd(hwnd) {
  if (given) m_dc = CDC::FromHandle(reinterpret_cast<HDC>(given));
  if (!m_dc) {
    m_own = true;
    m_dc = CDC::FromHandle(BeginPaint(hwnd, &m_ps));
  }
  GetClientRect(hwnd, &client);
  if (!m_dc) return;
  m_saved = m_dc->SaveDC();
  if (auto font = reinterpret_cast<HFONT>(SendMessage(hwnd, WM_GETFONT, 0, 0)))
    if (CFont* f = CFont::FromHandle(font)) m_dc->SelectObject(f);
  m_dc->SetBkMode(TRANSPARENT);
}

ControlDC::~ControlDC() {
  if (m_dc) m_dc->RestoreDC(m_saved);
  if (m_own) EndPaint(m_hwnd, &m_ps);
}

}  // namespace zorui::controls
