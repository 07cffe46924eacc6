// The toolbar control: its buttons in order, laid out left to right from
// the left edge, a button size (24 by 22 at first) and the extended style.
#include <algorithm>
#include <string>
#include <vector>

#include "control_dc.h"
#include "control_paint.h"
#include "control_state.h"
#include "ui/toolbar.h"

namespace zorui::controls {

// A word pair in an LPARAM (low word first).
constexpr LPARAM Pair(int low, int high) {
  // Each half is cut to 16 bits, so a negative low value cannot spill into the high word. Pair(24,
  // 22) is 22 * 65536 + 24 = 1441816.
  return static_cast<LPARAM>((static_cast<DWORD>(static_cast<WORD>(high)) << 16) | static_cast<WORD>(low));
}
// Both halves read as unsigned: a stored -1 comes back as 65535. Callers that need the sign, such
// as the mouse messages, cast the result to SHORT.
constexpr int Low(LPARAM v) { return static_cast<int>(static_cast<WORD>(v & 0xFFFF)); }
constexpr int High(LPARAM v) { return static_cast<int>(static_cast<WORD>((v >> 16) & 0xFFFF)); }

namespace {

constexpr int kSeparatorWidth = 8;
constexpr int kDropArrowWidth = 12;

// buttons and widths run in parallel, one entry each per index, so whatever inserts or erases in
// one must do the same in the other. labels is not parallel to them: it is indexed by a button's
// iBitmap.
struct ToolBarState : ControlState {
  std::vector<TBBUTTON> buttons;
  std::vector<int> widths;  // a separator's or a sized button's own width; 0: the button size
  int cx = 24, cy = 22;
  DWORD exStyle = 0;
  std::vector<std::string> labels;
  int pressed = -1;  // the index the left button went down on
};

bool IsSeparator(const TBBUTTON& b) { return (b.fsStyle & TBSTYLE_SEP) != 0; }

// An own width set through TB_SETBUTTONINFO wins over everything and gets no extra room for an
// arrow. Otherwise a separator takes its iBitmap as width, or 8 if that is not positive, and a
// drop-down button takes 24 + 12 = 36 at the first button size.
int WidthOf(const ToolBarState& s, size_t i) {
  const TBBUTTON& b = s.buttons[i];
  if (s.widths[i] > 0) return s.widths[i];
  if (IsSeparator(b)) return b.iBitmap > 0 ? b.iBitmap : kSeparatorWidth;
  return s.cx + ((b.fsStyle & TBSTYLE_DROPDOWN) ? kDropArrowWidth : 0);
}

// Adds up the widths of the visible buttons before this one. After a plain button (24) and a
// default separator (8), a drop-down button spans 32 to 68. A hidden button still gets a
// rectangle, at the place where it would stand. The index must be below the button count.
RECT ItemRect(const ToolBarState& s, size_t index) {
  int x = 0;
  for (size_t i = 0; i < index; ++i)
    if (!(s.buttons[i].fsState & TBSTATE_HIDDEN)) x += WidthOf(s, i);
  return RECT{x, 0, x + WidthOf(s, index), s.cy};
}

// Separators are passed over even if their id matches, and the first match wins. The answer is -1
// if there is none.
int IndexOf(const ToolBarState& s, int id) {
  for (size_t i = 0; i < s.buttons.size(); ++i)
    if (s.buttons[i].idCommand == id && !IsSeparator(s.buttons[i])) return static_cast<int>(i);
  return -1;
}

// The button under the point, or -1 (a separator's index is answered as
// its negative minus one, as Win32's hit test does for gaps).
int HitIndex(const ToolBarState& s, POINT p) {
  for (size_t i = 0; i < s.buttons.size(); ++i) {
    // A hidden button's rectangle starts where the next visible one does, so without this skip it
    // would catch that button's clicks.
    if (s.buttons[i].fsState & TBSTATE_HIDDEN) continue;
    const RECT r = ItemRect(s, i);
    // Right and bottom are exclusive, so neighbours never share a point: with two plain buttons, x
    // = 24 belongs to the second.
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom)
      return IsSeparator(s.buttons[i]) ? -static_cast<int>(i) - 1 : static_cast<int>(i);
  }
  // Outside all buttons the answer is the negative of the count, minus one: -4 with three buttons.
  // Callers need only test for a negative value to know that no button was hit.
  return -static_cast<int>(s.buttons.size()) - 1;
}

// Carries out a completed click on a valid, non-negative index. A drop-down button only notifies
// the parent; others first update their check state and then send the command. Nothing uses b
// after either SendMessage, which matters because the parent may insert or delete buttons while
// handling it and so move the vector's contents.
void Click(HWND hwnd, ToolBarState& s, int index) {
  TBBUTTON& b = s.buttons[static_cast<size_t>(index)];
  if (!(b.fsState & TBSTATE_ENABLED)) return;
  HWND parent = GetParent(hwnd);
  if (b.fsStyle & TBSTYLE_DROPDOWN) {
    NMTOOLBAR nm{};
    nm.hdr = NMHDR{hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), TBN_DROPDOWN};
    nm.iItem = b.idCommand;
    nm.tbButton = b;
    // The rectangle is in the toolbar's client coordinates; a parent that wants to place a menu
    // under the button has to map it to the screen.
    nm.rcButton = ItemRect(s, static_cast<size_t>(index));
    if (parent) SendMessage(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    return;
  }
  // The style is made of the group and check bits together, so the whole mask is compared; a plain
  // test for nonzero would also take a single check button for a group member.
  if ((b.fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP) {
    // The run of consecutive check-group buttons around this one.
    size_t first = static_cast<size_t>(index), last = first;
    // The group ends at the first neighbour without the full style. With group buttons at 2, 3 and
    // 4 and a separator at 5, a click on 3 covers 2 to 4.
    auto inGroup = [&](size_t i) { return (s.buttons[i].fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP; };
    while (first > 0 && inGroup(first - 1)) --first;
    while (last + 1 < s.buttons.size() && inGroup(last + 1)) ++last;
    // The clicked button is cleared along with the rest and then set, so exactly one of the group
    // is checked, and clicking the checked one leaves it checked.
    for (size_t i = first; i <= last; ++i) s.buttons[i].fsState &= static_cast<BYTE>(~TBSTATE_CHECKED);
    b.fsState |= TBSTATE_CHECKED;
  } else if (b.fsStyle & TBSTYLE_CHECK) {
    b.fsState ^= TBSTATE_CHECKED;
  }
  InvalidateRect(hwnd, nullptr, TRUE);
  // Sent after the state has changed, so a parent that asks for the state in its handler gets the
  // new one. The cast to WORD leaves the high word zero, which is the code of a click.
  if (parent) SendMessage(parent, WM_COMMAND, static_cast<WORD>(b.idCommand), reinterpret_cast<LPARAM>(hwnd));
}

void Paint(HWND hwnd, const ToolBarState& s, WPARAM given) {
  ControlDC p(hwnd, given);
  CDC* dc = p.dc();
  if (!dc) return;
  // Fills the whole client area, since WM_ERASEBKGND is answered without drawing anything.
  dc->FillSolidRect(p.client, GetSysColor(COLOR_BTNFACE));
  dc->SetBkMode(TRANSPARENT);
  for (size_t i = 0; i < s.buttons.size(); ++i) {
    const TBBUTTON& b = s.buttons[i];
    if ((b.fsState & TBSTATE_HIDDEN) || IsSeparator(b)) continue;
    CRect r(ItemRect(s, i));
    r.DeflateRect(1, 1);
    // A button looks sunken if it is checked, if it was set pressed by message, or while the left
    // button that went down on it is held.
    const bool down = (b.fsState & (TBSTATE_CHECKED | TBSTATE_PRESSED)) || s.pressed == static_cast<int>(i);
    if (down) {
      dc->FillSolidRect(r, GetSysColor(COLOR_BTNHIGHLIGHT));
      CRect edge(r);
      SunkenEdge(dc, edge);
    }
    dc->SetTextColor(GetSysColor((b.fsState & TBSTATE_ENABLED) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    CRect face(r);
    if (b.fsStyle & TBSTYLE_DROPDOWN) {
      // The arrow takes the right 12 of the drawn face. For a 36 wide button at 0, the face is 1
      // to 35 after deflating, the label gets 1 to 23 and the arrow 23 to 35.
      face.right -= kDropArrowWidth;
      CRect arrow(face.right, r.top, r.right, r.bottom);
      ArrowGlyph(dc, arrow, false, GetSysColor(COLOR_BTNTEXT));
    }
    // iBitmap picks the text here. A negative index, or one beyond the labels, leaves the button
    // without text.
    if (b.iBitmap >= 0 && static_cast<size_t>(b.iBitmap) < s.labels.size())
      dc->DrawText(s.labels[static_cast<size_t>(b.iBitmap)], &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

LRESULT ToolBarHandler(HWND hwnd, ToolBarState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case TB_INSERTBUTTON: {
      const auto* b = reinterpret_cast<const TBBUTTON*>(lParam);
      if (!b) return FALSE;
      // An index past the end appends. A negative index given to InsertButton becomes a huge
      // unsigned value and so appends too.
      const size_t at = std::min(static_cast<size_t>(wParam), s.buttons.size());
      s.buttons.insert(s.buttons.begin() + static_cast<std::ptrdiff_t>(at), *b);
      // 0 means no own width yet, so the new button follows the common size.
      s.widths.insert(s.widths.begin() + static_cast<std::ptrdiff_t>(at), 0);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case TB_DELETEBUTTON:
      if (wParam >= s.buttons.size()) return FALSE;
      s.buttons.erase(s.buttons.begin() + static_cast<std::ptrdiff_t>(wParam));
      s.widths.erase(s.widths.begin() + static_cast<std::ptrdiff_t>(wParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case TB_BUTTONCOUNT: return static_cast<LRESULT>(s.buttons.size());
    case TB_GETBUTTON:
      if (wParam >= s.buttons.size() || !lParam) return FALSE;
      *reinterpret_cast<TBBUTTON*>(lParam) = s.buttons[wParam];
      return TRUE;
    case TB_GETITEMRECT:
      if (wParam >= s.buttons.size() || !lParam) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = ItemRect(s, wParam);
      return TRUE;
    case TB_COMMANDTOINDEX: return IndexOf(s, static_cast<int>(wParam));
    case TB_SETBUTTONSIZE:
      // Sizes below 1 are raised to 1, so a plain button never has an empty rectangle.
      s.cx = std::max(1, Low(lParam));
      s.cy = std::max(1, High(lParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case TB_SETBUTTONINFO: {
      const auto* info = reinterpret_cast<const TBBUTTONINFO*>(lParam);
      int i = -1;
      // Unlike IndexOf, this search accepts separators, so a separator can be given its own width
      // by its id. The first match wins.
      for (size_t k = 0; k < s.buttons.size() && i < 0; ++k)
        if (s.buttons[k].idCommand == static_cast<int>(wParam)) i = static_cast<int>(k);
      if (!info || i < 0) return FALSE;
      // Only the fields named in the mask are taken. A width of 0 puts the button back to its
      // default width, while a state replaces all the flags at once.
      if (info->dwMask & TBIF_SIZE) s.widths[static_cast<size_t>(i)] = info->cx;
      if (info->dwMask & TBIF_STATE) s.buttons[static_cast<size_t>(i)].fsState = info->fsState;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case TB_GETSTATE: {
      const int i = IndexOf(s, static_cast<int>(wParam));
      // -1 marks an unknown id, as 0 is a valid state with no flag set.
      return i < 0 ? -1 : s.buttons[static_cast<size_t>(i)].fsState;
    }
    case TB_SETSTATE:
    case TB_CHECKBUTTON:
    case TB_PRESSBUTTON:
    case TB_ENABLEBUTTON: {
      const int i = IndexOf(s, static_cast<int>(wParam));
      if (i < 0) return FALSE;
      BYTE& state = s.buttons[static_cast<size_t>(i)].fsState;
      // The bit counts only for the three messages that change a single flag; TB_SETSTATE replaces
      // the whole byte and ignores it.
      const BYTE bit = message == TB_CHECKBUTTON ? TBSTATE_CHECKED
                       : message == TB_PRESSBUTTON ? TBSTATE_PRESSED
                                                   : TBSTATE_ENABLED;
      if (message == TB_SETSTATE) state = static_cast<BYTE>(lParam);
      else if (Low(lParam)) state |= bit;
      else state &= static_cast<BYTE>(~bit);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case TB_HITTEST: {
      const auto* p = reinterpret_cast<const POINT*>(lParam);
      return p ? HitIndex(s, *p) : -1;
    }
    case TB_SETEXTENDEDSTYLE: {
      const DWORD previous = s.exStyle;
      s.exStyle = static_cast<DWORD>(lParam);
      return previous;
    }
    case TB_GETEXTENDEDSTYLE: return s.exStyle;
    case WM_LBUTTONDOWN: {
      // The casts to SHORT bring back the sign. A point left of the window at x = -1 arrives as
      // 65535 and must not be read as far to the right.
      const POINT p{static_cast<SHORT>(Low(lParam)), static_cast<SHORT>(High(lParam))};
      // May store a negative answer for a separator or a gap; the release and the painting treat
      // any negative value as no button.
      s.pressed = HitIndex(s, p);
      if (s.pressed >= 0) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_LBUTTONUP: {
      const POINT p{static_cast<SHORT>(Low(lParam)), static_cast<SHORT>(High(lParam))};
      const int down = s.pressed;
      // Cleared before Click, because the parent's handler may repaint the toolbar or run its own
      // message loop, and the button must not look held by then.
      s.pressed = -1;
      // A click: the button went down and comes up on the same button.
      if (down >= 0 && HitIndex(s, p) == down) Click(hwnd, s, down);
      else InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_ENABLE: return DefaultAndRepaint(hwnd, message, wParam, lParam);
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT: Paint(hwnd, s, wParam); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// Runs when the program is loaded, before main, so the class is registered by the time a toolbar
// is created.
__attribute__((constructor)) void RegisterToolBar() {
  RegisterControlClass(TOOLBARCLASSNAME, ControlProc<ToolBarState, ToolBarHandler>);
}

}  // namespace

// Replaces all labels at once and repaints. If the window has no toolbar state, nothing happens.
void SetToolBarLabels(HWND hwnd, const std::vector<std::string>& labels) {
  if (auto s = StateOf<ToolBarState>(hwnd)) {
    s->labels = labels;
    InvalidateRect(hwnd, nullptr, TRUE);
  }
}

}  // namespace zorui::controls

BOOL CToolBarCtrl::InsertButton(int index, const TBBUTTON* button) {
  return static_cast<BOOL>(SendMessage(TB_INSERTBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(button)));
}
// A negative index is refused here without sending a message; the handler refuses one past the
// end.
BOOL CToolBarCtrl::DeleteButton(int index) {
  return index >= 0 && static_cast<BOOL>(SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(index)));
}
int CToolBarCtrl::GetButtonCount() const { return static_cast<int>(SendMessage(TB_BUTTONCOUNT)); }
BOOL CToolBarCtrl::GetButton(int index, TBBUTTON* button) const {
  return index >= 0 &&
         static_cast<BOOL>(SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(button)));
}
BOOL CToolBarCtrl::GetItemRect(int index, RECT* rect) const {
  return index >= 0 &&
         static_cast<BOOL>(SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}
int CToolBarCtrl::CommandToIndex(int id) const {
  return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, static_cast<WPARAM>(id)));
}
// Width goes in the low word and height in the high word, as the handler unpacks them.
BOOL CToolBarCtrl::SetButtonSize(SIZE size) {
  return static_cast<BOOL>(SendMessage(TB_SETBUTTONSIZE, 0, zorui::controls::Pair(size.cx, size.cy)));
}
BOOL CToolBarCtrl::SetButtonInfo(int id, const TBBUTTONINFO* info) {
  return static_cast<BOOL>(SendMessage(TB_SETBUTTONINFO, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(info)));
}
int CToolBarCtrl::GetState(int id) const { return static_cast<int>(SendMessage(TB_GETSTATE, static_cast<WPARAM>(id))); }
BOOL CToolBarCtrl::SetState(int id, UINT state) {
  return static_cast<BOOL>(SendMessage(TB_SETSTATE, static_cast<WPARAM>(id), static_cast<LPARAM>(state)));
}
// The flag is reduced to 1 or 0 first, because the handler looks only at the low word: a BOOL of
// 0x10000 would otherwise count as false.
BOOL CToolBarCtrl::CheckButton(int id, BOOL check) {
  return static_cast<BOOL>(SendMessage(TB_CHECKBUTTON, static_cast<WPARAM>(id), zorui::controls::Pair(check ? 1 : 0, 0)));
}
BOOL CToolBarCtrl::PressButton(int id, BOOL press) {
  return static_cast<BOOL>(SendMessage(TB_PRESSBUTTON, static_cast<WPARAM>(id), zorui::controls::Pair(press ? 1 : 0, 0)));
}
BOOL CToolBarCtrl::EnableButton(int id, BOOL enable) {
  return static_cast<BOOL>(SendMessage(TB_ENABLEBUTTON, static_cast<WPARAM>(id), zorui::controls::Pair(enable ? 1 : 0, 0)));
}
// Zero or more is a button's index; a negative value means a separator, a gap or a null point.
int CToolBarCtrl::HitTest(POINT* point) const {
  return static_cast<int>(SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(point)));
}
DWORD CToolBarCtrl::SetExtendedStyle(DWORD style) {
  return static_cast<DWORD>(SendMessage(TB_SETEXTENDEDSTYLE, 0, static_cast<LPARAM>(style)));
}
void CToolBarCtrl::SetImageLabels(const std::vector<std::string>& labels) {
  zorui::controls::SetToolBarLabels(m_hWnd, labels);
}

// The rectangle passed in is not used: the bar is created empty at the origin, and the caller has
// to size it afterwards.
BOOL CToolBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, const RECT&, UINT id) {
  const RECT r{0, 0, 0, 0};
  // The high 16 bits, the general window styles, come from both arguments, but the low 16, the
  // control's own, come from ctrlStyle alone. With 0x800 and 0x50002000 the result is 0x50000800.
  return CWnd::CreateEx(0, TOOLBARCLASSNAME, "", ((ctrlStyle | style) & 0xFFFF0000u) | (ctrlStyle & 0xFFFFu), r, parent, id);
}

// Buttons start at the top edge, so the bottom of the first is the button height: 22 + 4 = 26 at
// first. A toolbar with no buttons has no first rectangle and answers 26 whatever size was set.
int CToolBar::GetRowHeight() const {
  RECT r{};
  return GetItemRect(0, &r) ? r.bottom + 4 : 26;
}
