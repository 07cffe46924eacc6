// The up-down control: two arrow buttons stacked in the control, a range
// (0 to 100 at first), a position and an optional buddy window.
#include <algorithm>
#include <string>

#include "control_dc.h"
#include "control_paint.h"
#include "control_state.h"
#include "ui/spin.h"

namespace zorui::controls {
namespace {

// Steps an integer by one for each press on one of two arrows. A press marks the arrow, asks for a
// repaint and calls Step, which offers the change to the parent and, unless refused, stores it,
// writes it to the buddy window if the style asks for that, and reports it by WM_VSCROLL. Values
// set by message skip these notices. The range may have its larger end first, so the code puts the
// two ends in order before it clamps. CSpinButtonCtrl wraps the messages.
struct UpDownState : ControlState {
  int lower = 0, upper = 100, pos = 0;
  HWND buddy = nullptr;
  int pressed = 0;  // +1 the upper arrow held, -1 the lower one
};

void Step(HWND hwnd, UpDownState& s, int delta) {
  HWND parent = GetParent(hwnd);
  // The notice carries the position before the step; a nonzero answer refuses the step and nothing
  // changes.
  NMUPDOWN nm{{hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), UDN_DELTAPOS}, s.pos, delta};
  if (parent && SendMessage(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm))) return;
  // The parent may have destroyed the control while answering.
  if (!IsWindow(hwnd)) return;
  // With a range of 100 to 0 at 40, the upper arrow's +1 gives 39; at 0 it stays 0.
  const int lo = std::min(s.lower, s.upper), hi = std::max(s.lower, s.upper);
  // A range given upside down steps the other way, as Win32's does.
  s.pos = std::clamp(s.pos + (s.lower <= s.upper ? delta : -delta), lo, hi);
  if ((StyleOf(hwnd) & UDS_SETBUDDYINT) && s.buddy && IsWindow(s.buddy))
    SetWindowText(s.buddy, std::to_string(s.pos).c_str());
  // Sent after the buddy's text is set, so a parent that reads the buddy here finds the new
  // number. It goes out even when the clamp left the position unchanged.
  if (parent)
    SendMessage(parent, WM_VSCROLL, SB_THUMBPOSITION | (static_cast<WPARAM>(static_cast<WORD>(s.pos)) << 16),
                reinterpret_cast<LPARAM>(hwnd));
}

void Paint(HWND hwnd, const UpDownState& s, WPARAM given) {
  ControlDC p(hwnd, given);
  CDC* dc = p.dc();
  if (!dc) return;
  // An odd height gives the spare row to the lower button; WM_LBUTTONDOWN halves the height the
  // same way to pick the arrow.
  const int half = p.client.Height() / 2;
  const COLORREF ink = GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  // The loop values are those of s.pressed, so 0 draws both buttons raised.
  for (int up : {1, -1}) {
    CRect r(p.client.left, up > 0 ? p.client.top : p.client.top + half, p.client.right,
            up > 0 ? p.client.top + half : p.client.bottom);
    dc->FillSolidRect(r, GetSysColor(COLOR_BTNFACE));
    CRect edge(r);
    if (s.pressed == up) SunkenEdge(dc, edge);
    else RaisedEdge(dc, edge);
    ArrowGlyph(dc, r, up > 0, ink);
  }
}

LRESULT UpDownHandler(HWND hwnd, UpDownState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case UDM_SETBUDDY: {
      HWND previous = s.buddy;
      s.buddy = reinterpret_cast<HWND>(wParam);
      return reinterpret_cast<LRESULT>(previous);
    }
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(s.buddy);
    case UDM_SETRANGE32:
      // SetRange32 widens a negative lower end to pointer size, and this cast takes it back.
      s.lower = static_cast<int>(static_cast<INT_PTR>(wParam));
      s.upper = static_cast<int>(lParam);
      s.pos = std::clamp(s.pos, std::min(s.lower, s.upper), std::max(s.lower, s.upper));
      return 0;
    case UDM_GETRANGE32:
      if (auto* lo = reinterpret_cast<int*>(wParam)) *lo = s.lower;
      if (auto* hi = reinterpret_cast<int*>(lParam)) *hi = s.upper;
      return 0;
    case UDM_SETPOS32: {
      const int previous = s.pos;
      // No repaint is needed, as the arrows look the same at every position.
      s.pos = std::clamp(static_cast<int>(lParam), std::min(s.lower, s.upper), std::max(s.lower, s.upper));
      return previous;
    }
    case UDM_GETPOS32: return s.pos;
    case WM_LBUTTONDOWN: {
      RECT c;
      GetClientRect(hwnd, &c);
      s.pressed = static_cast<SHORT>((lParam >> 16) & 0xFFFF) < c.bottom / 2 ? 1 : -1;
      InvalidateRect(hwnd, nullptr, TRUE);
      // Comes last, since the parent may destroy the window during it.
      Step(hwnd, s, s.pressed);
      return 0;
    }
    case WM_LBUTTONUP:
      s.pressed = 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_ENABLE: return DefaultAndRepaint(hwnd, message, wParam, lParam);
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT: Paint(hwnd, s, wParam); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

__attribute__((constructor)) void RegisterUpDown() {
  RegisterControlClass(UPDOWN_CLASS, ControlProc<UpDownState, UpDownHandler>);
}

}  // namespace
}  // namespace zorui::controls

void CSpinButtonCtrl::SetRange32(int lower, int upper) {
  SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(static_cast<INT_PTR>(lower)), upper);
}
void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
  SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}
int CSpinButtonCtrl::SetPos32(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, pos)); }
int CSpinButtonCtrl::GetPos32() const { return static_cast<int>(SendMessage(UDM_GETPOS32)); }
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
  return CWnd::FromHandle(
      reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy ? buddy->m_hWnd : nullptr))));
}
CWnd* CSpinButtonCtrl::GetBuddy() const { return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
