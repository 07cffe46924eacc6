// The static control: a text (left, centred or right, optionally sunken),
// an icon or a bitmap, or a frame. SS_NOTIFY statics tell their parent of
// clicks; the others let the mouse through to the parent.
#include "control_paint.h"
#include "control_state.h"
#include "ui/dc.h"

namespace zorui::controls {
namespace {

struct StaticState : ControlState {
  std::shared_ptr<ZorImage> image;
};

LRESULT StaticHandler(HWND hwnd, StaticState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  const DWORD style = StyleOf(hwnd);
  switch (message) {
    case STM_SETIMAGE: {
      const auto* image = reinterpret_cast<const std::shared_ptr<ZorImage>*>(lParam);
      const LRESULT previous = reinterpret_cast<LRESULT>(s.image.get());
      s.image = image ? *image : nullptr;
      InvalidateRect(hwnd, nullptr, TRUE);
      return previous;
    }
    case STM_GETIMAGE:
      if (auto* out = reinterpret_cast<std::shared_ptr<ZorImage>*>(lParam)) *out = s.image;
      return reinterpret_cast<LRESULT>(s.image.get());
    case WM_NCHITTEST: return (style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_LBUTTONUP:
      if ((style & SS_NOTIFY) && IsWindowEnabled(hwnd)) NotifyParent(hwnd, STN_CLICKED);
      return 0;
    case WM_SETTEXT:
    case WM_ENABLE: return DefaultAndRepaint(hwnd, message, wParam, lParam);
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: PaintStatic(hwnd, s.image.get()); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

__attribute__((constructor)) void RegisterStatic() {
  RegisterControlClass(WC_STATIC, ControlProc<StaticState, StaticHandler>);
}

}  // namespace
}  // namespace zorui::controls
