// The header control of list views: the columns' headings, widths and
// formats (HDM_*), drawn as buttons with HDS_BUTTONS, flat otherwise.
#include "control_paint.h"
#include "control_state.h"

namespace zorui::controls {
namespace {

// Keeps the columns of a header window in a vector and answers the HDM_ messages from it. Changes
// to the columns invalidate the window, and WM_PAINT draws from the same vector. The class
// registers itself when the program or library is loaded, with a handler that gets the state of
// its own window.
struct HeaderState : ControlState {
  std::vector<HeaderColumn> columns;
};

bool Valid(const HeaderState& s, WPARAM index) { return index < s.columns.size(); }

// Copies just the fields named in the mask, so HDM_SETITEM can change a width and leave the text
// alone. Null text becomes empty.
void Fill(HeaderColumn& c, const HDITEM& item) {
  if (item.mask & HDI_TEXT) c.text = item.pszText ? item.pszText : "";
  if (item.mask & HDI_WIDTH) c.width = item.cxy;
  if (item.mask & HDI_FORMAT) c.fmt = item.fmt;
}

LRESULT HeaderHandler(HWND hwnd, HeaderState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  // Meaningful for the item messages alone; other messages carry something else in lParam, so it
  // must not be read outside those cases.
  auto* item = reinterpret_cast<HDITEM*>(lParam);
  switch (message) {
    case HDM_GETITEMCOUNT: return static_cast<LRESULT>(s.columns.size());
    case HDM_INSERTITEM: {
      if (!item) return -1;
      // An index past the end appends: with 3 columns, index 10 inserts at 3, and 3 is returned.
      const size_t at = std::min<size_t>(wParam, s.columns.size());
      HeaderColumn c;
      Fill(c, *item);
      s.columns.insert(s.columns.begin() + static_cast<std::ptrdiff_t>(at), c);
      InvalidateRect(hwnd, nullptr, TRUE);
      return static_cast<LRESULT>(at);
    }
    case HDM_DELETEITEM:
      if (!Valid(s, wParam)) return FALSE;
      s.columns.erase(s.columns.begin() + static_cast<std::ptrdiff_t>(wParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case HDM_GETITEM: {
      if (!item || !Valid(s, wParam)) return FALSE;
      const HeaderColumn& c = s.columns[wParam];
      // A negative cchTextMax counts as no room, rather than turning into a huge size_t.
      if (item->mask & HDI_TEXT) CopyOut(c.text, item->pszText, static_cast<size_t>(std::max(0, item->cchTextMax)));
      if (item->mask & HDI_WIDTH) item->cxy = c.width;
      if (item->mask & HDI_FORMAT) item->fmt = c.fmt;
      return TRUE;
    }
    case HDM_SETITEM:
      if (!item || !Valid(s, wParam)) return FALSE;
      Fill(s.columns[wParam], *item);
      InvalidateRect(hwnd, nullptr, TRUE);
      // The list below follows the widths.
      if (GetParent(hwnd)) InvalidateRect(GetParent(hwnd), nullptr, TRUE);
      return TRUE;
    // Lets mouse input fall through to the window beneath.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: PaintHeader(hwnd, s.columns, (StyleOf(hwnd) & HDS_BUTTONS) != 0); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

__attribute__((constructor)) void RegisterHeader() {
  RegisterControlClass(WC_HEADER, ControlProc<HeaderState, HeaderHandler>);
}

}  // namespace
}  // namespace zorui::controls
