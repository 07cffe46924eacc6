// Internal to zorui: the context a common control paints into. WM_PAINT and
// WM_PRINTCLIENT may hand one in wParam (a parent that paints the control
// off-screen, as common controls allow); else the paint's own. The
// control's font is selected, the background mode transparent.
#pragma once
#include "ui/dc.h"

namespace zorui::controls {

class ControlDC {
 public:
  ControlDC(HWND hwnd, WPARAM given);
  ~ControlDC();
  ControlDC(const ControlDC&) = delete;
  ControlDC& operator=(const ControlDC&) = delete;
  CDC* dc() const { return m_dc; }
  CRect client;

 private:
  HWND m_hwnd;
  PAINTSTRUCT m_ps{};
  bool m_own = false;
  CDC* m_dc = nullptr;
  int m_saved = 0;
};

}  // namespace zorui::controls
