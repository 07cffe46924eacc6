// The tab control: tabs in one row along the top, the page area below
// framed by raised edges; the selected tab stands two pixels higher and
// opens into the page.
#include <algorithm>
#include <vector>

#include "control_dc.h"
#include "control_paint.h"
#include "control_state.h"
#include "ui/tabctrl.h"

namespace zorui::controls {
namespace {

// Keeps a list of tabs and the selected index per window, and draws and hit-tests them from the
// same TabRect measurements. A user's choice, by mouse, arrow key or ZOR_WM_USERSELECT, goes
// through Choose, which asks the parent and then tells it; a program's TCM_SETCURSEL changes the
// selection silently. The CTabCtrl methods at the end only wrap the TCM_ messages. This height is
// shared by the tab strip, the page frame, the page area and the hit test, which have to change
// together.
constexpr int kTabHeight = 20;

struct Tab {
  std::string text;
  LPARAM param = 0;
};

struct TabState : ControlState {
  std::vector<Tab> tabs;
  // Index into tabs, -1 while there are none: the first insertion selects tab 0 and deleting all
  // goes back to -1.
  int selected = -1;
  bool focused = false;
};

// Finds a tab's left edge by adding up the widths of those before it, each its text plus 12
// pixels. With texts 30 and 40 pixels wide, tab 0 spans 2 to 44 and tab 1 spans 44 to 96. The
// index must be valid; callers check it first.
CRect TabRect(HWND hwnd, const TabState& s, int index) {
  int x = 2;
  for (int i = 0; i < index; ++i) x += TextWidth(hwnd, s.tabs[static_cast<size_t>(i)].text) + 12;
  const int w = TextWidth(hwnd, s.tabs[static_cast<size_t>(index)].text) + 12;
  return CRect(x, 2, x + w, kTabHeight);
}

// Converts between the control's rectangle and the page inside it, each direction undoing the
// other. A control of (0, 0, 200, 100) has the page (4, 22, 196, 96), and larger turns that back.
void PageArea(RECT* r, BOOL larger) {
  if (larger) {
    r->left -= 4, r->right += 4, r->top -= kTabHeight + 2, r->bottom += 4;
  } else {
    r->left += 4, r->right -= 4, r->top += kTabHeight + 2, r->bottom -= 4;
  }
}

NMHDR Header(HWND hwnd, UINT code) { return NMHDR{hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), code}; }

LRESULT Notify(HWND hwnd, UINT code) {
  HWND parent = GetParent(hwnd);
  if (!parent) return 0;
  // The header may live on the stack because SendMessage returns only after the parent has handled
  // it. The parent's answer is passed back; without a parent the 0 above counts as consent.
  NMHDR h = Header(hwnd, code);
  return SendMessage(parent, WM_NOTIFY, h.idFrom, reinterpret_cast<LPARAM>(&h));
}

// A user's choice of a tab: the parent may refuse it first.
void Choose(HWND hwnd, TabState& s, int index) {
  // Also stops the arrow keys at either end, where they ask for -1 or one past the last tab, so
  // the selection does not wrap round. Choosing the selected tab again tells the parent nothing.
  if (index < 0 || index >= static_cast<int>(s.tabs.size()) || index == s.selected) return;
  if (Notify(hwnd, TCN_SELCHANGING)) return;
  // The parent's handler may have destroyed the control while it was being asked.
  if (!IsWindow(hwnd)) return;
  // Set between the two notifications: a parent that reads the selection during TCN_SELCHANGING
  // gets the old tab, during TCN_SELCHANGE the new one.
  s.selected = index;
  InvalidateRect(hwnd, nullptr, TRUE);
  Notify(hwnd, TCN_SELCHANGE);
}

void Paint(HWND hwnd, const TabState& s, WPARAM given) {
  ControlDC p(hwnd, given);
  CDC* dc = p.dc();
  if (!dc) return;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  dc->FillSolidRect(p.client, face);
  CRect page(p.client.left, p.client.top + kTabHeight, p.client.right, p.client.bottom);
  dc->Draw3dRect(page, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
  CRect inner(page);
  inner.DeflateRect(1, 1);
  dc->Draw3dRect(inner, face, GetSysColor(COLOR_BTNSHADOW));
  const bool enabled = IsWindowEnabled(hwnd);
  for (int i = 0; i < static_cast<int>(s.tabs.size()); ++i) {
    CRect t = TabRect(hwnd, s, i);
    const bool on = i == s.selected;
    // From the common 2 to 20 the selected tab grows to 0 to 21, the others shrink to 4 to 20. The
    // extra row at the bottom covers the page's highlight line at y 20, which is what joins tab
    // and page.
    if (on) t.left -= 2, t.top -= 2, t.right += 2, t.bottom += 1;
    else t.top += 2, t.bottom = kTabHeight;
    dc->FillSolidRect(t, face);
    // The side lines start one pixel below the top and the top line stops one pixel short at each
    // side, which cuts the corners.
    dc->FillSolidRect(t.left, t.top + 1, 1, t.Height() - 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    dc->FillSolidRect(t.left + 1, t.top, t.Width() - 2, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    dc->FillSolidRect(t.right - 1, t.top + 1, 1, t.Height() - 1, GetSysColor(COLOR_3DDKSHADOW));
    dc->FillSolidRect(t.right - 2, t.top + 1, 1, t.Height() - 1, GetSysColor(COLOR_BTNSHADOW));
    dc->SetTextColor(GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    CRect text(t);
    dc->DrawText(s.tabs[static_cast<size_t>(i)].text, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (on && s.focused) {
      CRect f(t);
      f.DeflateRect(3, 3);
      PaintFocusMark(dc, f);
    }
  }
}

LRESULT TabHandler(HWND hwnd, TabState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  // The cast through INT_PTR keeps the sign, so that -1 reaches the range checks as a negative
  // number. Messages without an index ignore this value.
  const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
  switch (message) {
    case TCM_GETITEMCOUNT: return static_cast<LRESULT>(s.tabs.size());
    case TCM_INSERTITEM: {
      const auto* item = reinterpret_cast<const TCITEM*>(lParam);
      if (!item || index < 0) return -1;
      Tab tab;
      if ((item->mask & TCIF_TEXT) && item->pszText) tab.text = item->pszText;
      if (item->mask & TCIF_PARAM) tab.param = item->lParam;
      // An index past the end appends; the position really used is answered.
      const int at = std::min<int>(index, static_cast<int>(s.tabs.size()));
      s.tabs.insert(s.tabs.begin() + at, tab);
      // Keeps the same tab selected when one is put at or before it: with tab 1 selected, an
      // insertion at 0 makes it 2. The parent is not told.
      if (s.selected < 0) s.selected = 0;
      else if (at <= s.selected && s.tabs.size() > 1) ++s.selected;
      InvalidateRect(hwnd, nullptr, TRUE);
      return at;
    }
    case TCM_GETITEM: {
      auto* item = reinterpret_cast<TCITEM*>(lParam);
      if (!item || index < 0 || index >= static_cast<int>(s.tabs.size())) return FALSE;
      const Tab& tab = s.tabs[static_cast<size_t>(index)];
      if (item->mask & TCIF_TEXT) CopyOut(tab.text, item->pszText, static_cast<size_t>(std::max(0, item->cchTextMax)));
      if (item->mask & TCIF_PARAM) item->lParam = tab.param;
      return TRUE;
    }
    case TCM_DELETEALLITEMS:
      s.tabs.clear();
      s.selected = -1;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case TCM_GETITEMRECT:
      if (index < 0 || index >= static_cast<int>(s.tabs.size()) || !lParam) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = TabRect(hwnd, s, index);
      return TRUE;
    case TCM_GETCURSEL: return s.selected;
    case TCM_SETCURSEL: {
      if (index < 0 || index >= static_cast<int>(s.tabs.size())) return -1;
      const int previous = s.selected;
      s.selected = index;
      InvalidateRect(hwnd, nullptr, TRUE);
      return previous;
    }
    case TCM_ADJUSTRECT:
      if (lParam) PageArea(reinterpret_cast<RECT*>(lParam), static_cast<BOOL>(wParam));
      return 0;
    case ZOR_WM_USERSELECT:
      if (index < 0 || index >= static_cast<int>(s.tabs.size())) return FALSE;
      Choose(hwnd, s, index);
      // TRUE says that the tab exists, not that it was selected: the parent may have refused.
      return TRUE;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      if (wParam == VK_LEFT) Choose(hwnd, s, s.selected - 1);
      else if (wParam == VK_RIGHT) Choose(hwnd, s, s.selected + 1);
      else return DefWindowProc(hwnd, message, wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN: {
      const POINT pt{static_cast<SHORT>(lParam & 0xFFFF), static_cast<SHORT>((lParam >> 16) & 0xFFFF)};
      for (int i = 0; i < static_cast<int>(s.tabs.size()); ++i)
        if (TabRect(hwnd, s, i).PtInRect(pt)) {
          if (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_TABSTOP) SetFocus(hwnd);
          Choose(hwnd, s, i);
          break;
        }
      return 0;
    }
    case WM_NCHITTEST: {
      // Only the tabs take the mouse: the page area lets it through to the
      // controls laid over it.
      POINT pt{static_cast<SHORT>(lParam & 0xFFFF), static_cast<SHORT>((lParam >> 16) & 0xFFFF)};
      // This message carries screen coordinates, unlike the button messages. The test below looks
      // at the height alone, so the empty strip right of the last tab also takes the mouse.
      ScreenToClient(hwnd, &pt);
      return pt.y < kTabHeight ? HTCLIENT : HTTRANSPARENT;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s.focused = message == WM_SETFOCUS;
      return DefaultAndRepaint(hwnd, message, wParam, lParam);
    case WM_ENABLE: return DefaultAndRepaint(hwnd, message, wParam, lParam);
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT: Paint(hwnd, s, wParam); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

__attribute__((constructor)) void RegisterTab() { RegisterControlClass(WC_TABCONTROL, ControlProc<TabState, TabHandler>); }

}  // namespace
}  // namespace zorui::controls

namespace {
WPARAM Index(int index) { return static_cast<WPARAM>(static_cast<INT_PTR>(index)); }
}  // namespace

int CTabCtrl::InsertItem(int index, const std::string& text) {
  // The cast is needed because pszText is not const; the handler only copies from it, during the
  // call.
  TCITEM item{TCIF_TEXT, 0, 0, const_cast<char*>(text.c_str()), 0, -1, 0};
  return static_cast<int>(SendMessage(TCM_INSERTITEM, Index(index), reinterpret_cast<LPARAM>(&item)));
}
int CTabCtrl::GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
std::string CTabCtrl::GetItemText(int index) const {
  // Bounds the text this can return: the terminator takes one of the 256 bytes.
  char text[256] = {};
  TCITEM item{TCIF_TEXT, 0, 0, text, sizeof text, -1, 0};
  return SendMessage(TCM_GETITEM, Index(index), reinterpret_cast<LPARAM>(&item)) ? std::string(text) : std::string();
}
int CTabCtrl::GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
int CTabCtrl::SetCurSel(int index) { return static_cast<int>(SendMessage(TCM_SETCURSEL, Index(index))); }
BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
BOOL CTabCtrl::GetItemRect(int index, RECT* rect) const {
  return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, Index(index), reinterpret_cast<LPARAM>(rect)));
}
void CTabCtrl::AdjustRect(BOOL larger, RECT* rect) const {
  SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(larger), reinterpret_cast<LPARAM>(rect));
}
