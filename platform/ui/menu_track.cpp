// TrackPopupMenu: the menu's windows (one per open level, class "#32768"),
// their drawing, mouse and keys, the driver's picks and the wait.
#include <algorithm>
#include <functional>
#include <map>
#include <mutex>

#include "control_paint.h"
#include "menu_internal.h"
#include "screen_x11.h"
#include "win/screen.h"
#include "window_layer.h"
#include "ui/cursor.h"

namespace zorui {
namespace {

using menus::Item;

// Runs a popup menu from opening to result. TrackPopupMenu keeps a Tracking on its stack and
// MakeLevel adds a window for each open level; the Levels map ties each window to its menu, its
// highlighted item and that Tracking. Mouse, keys and the driver's calls lead to Open, Choose or
// End, and End records the pick and wakes the wait. TrackPopupMenu then destroys the windows
// before the Tracking goes out of scope and reports the command. Items are copied from the menu
// table on each use, so changes made while a menu is open are seen.
constexpr int kCheckArea = 20;  // the mark column at the left
constexpr int kArrowArea = 18;  // the sub-menu arrow column at the right
constexpr int kAccelGap = 18;
constexpr int kSeparatorHeight = 7;
constexpr int kBorder = 3;

// One tracked menu: its windows, root first, and how it ended.
struct Tracking {
  HWND owner = nullptr;
  std::vector<HWND> levels;
  bool ended = false;
  UINT picked = 0;
};

struct Level {
  HMENU menu = nullptr;
  Tracking* track = nullptr;  // lives on the tracking thread's stack while its windows exist
  int hot = -1;
};

// Guards the Levels map only. It is not recursive, and WM_NCDESTROY takes it, so it must not be
// held across a call that can send a window message, such as DestroyWindow.
std::mutex g_lock;
std::map<HWND, Level>& Levels() {
  static auto* levels = new std::map<HWND, Level>;
  return *levels;
}

// Hands out a copy, so the caller can go on without the lock. A later SetHot does not show in that
// copy.
bool GetLevel(HWND hwnd, Level* out) {
  std::lock_guard<std::mutex> guard(g_lock);
  auto it = Levels().find(hwnd);
  if (it == Levels().end()) return false;
  *out = it->second;
  return true;
}

// An unchanged item returns early, which spares a repaint on every mouse move within it. The lock
// is released before the window is invalidated.
void SetHot(HWND hwnd, int hot) {
  {
    std::lock_guard<std::mutex> guard(g_lock);
    auto it = Levels().find(hwnd);
    if (it == Levels().end() || it->second.hot == hot) return;
    it->second.hot = hot;
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

bool Separator(const Item& it) { return (it.flags & MF_SEPARATOR) && !it.sub; }
bool Greyed(const Item& it) { return (it.flags & (MF_GRAYED | MF_DISABLED)) != 0; }

// Splits at the first tab: "Open\tCtrl+O" gives the label "Open" and the key text "Ctrl+O".
// Without a tab the key text is empty.
std::pair<std::string, std::string> Split(const std::string& text) {
  const size_t tab = text.find('\t');
  if (tab == std::string::npos) return {text, ""};
  return {text.substr(0, tab), text.substr(tab + 1)};
}

int ItemHeight() {
  CDC* probe = nullptr;
  (void)probe;
  // The font is measured on a one-pixel image, so no window is needed yet. A text height of 14
  // gives rows of 20, and 18 is the least.
  const SIZE s = [] {
    auto image = ZorImage::Blank(1, 1);
    auto dc = CDC::ForImage(image);
    dc->SelectObject(ZorDialogFont());
    return dc->GetTextExtent("Ag");
  }();
  return std::max<int>(18, s.cy + 6);
}

// The rectangles of the items in client coordinates.
std::vector<RECT> Layout(const std::vector<Item>& items, int width) {
  std::vector<RECT> out;
  int y = kBorder;
  const int h = ItemHeight();
  for (const Item& it : items) {
    const int ih = Separator(it) ? kSeparatorHeight : h;
    out.push_back(RECT{kBorder, y, width - kBorder, y + ih});
    y += ih;
  }
  return out;
}

// The label column is at least 40 wide, and the key column with its gap counts only when some item
// has key text. Labels within 40 and no keys give 6 + 20 + 40 + 18 = 84; a widest key of 30 adds
// 48.
SIZE MenuSize(const std::vector<Item>& items) {
  auto image = ZorImage::Blank(1, 1);
  auto dc = CDC::ForImage(image);
  dc->SelectObject(ZorDialogFont());
  int text = 40, accel = 0, height = 2 * kBorder;
  const int h = ItemHeight();
  for (const Item& it : items) {
    height += Separator(it) ? kSeparatorHeight : h;
    const auto [label, key] = Split(it.text);
    RECT r{0, 0, 0, 0};
    dc->DrawText(label, &r, DT_CALCRECT | DT_SINGLELINE);
    text = std::max<int>(text, r.right - r.left);
    if (!key.empty()) accel = std::max<int>(accel, dc->GetTextExtent(key).cx);
  }
  return SIZE{2 * kBorder + kCheckArea + text + (accel ? kAccelGap + accel : 0) + kArrowArea, height};
}

// Rows are hit across the full client width, side borders included. The borders above and below
// the rows give -1.
int ItemAt(HWND hwnd, const std::vector<Item>& items, POINT p) {
  RECT client{};
  GetClientRect(hwnd, &client);
  const auto rects = Layout(items, client.right);
  for (size_t i = 0; i < rects.size(); ++i)
    if (p.y >= rects[i].top && p.y < rects[i].bottom && p.x >= 0 && p.x < client.right) return static_cast<int>(i);
  return -1;
}

void Paint(HWND hwnd) {
  Level level;
  if (!GetLevel(hwnd, &level)) return;
  const std::vector<Item> items = menus::Items(level.menu);
  PAINTSTRUCT ps{};
  CDC* dc = CDC::FromHandle(BeginPaint(hwnd, &ps));
  if (dc) {
    RECT client{};
    GetClientRect(hwnd, &client);
    CRect all(client);
    dc->FillSolidRect(all, GetSysColor(COLOR_BTNFACE));
    controls::RaisedEdge(dc, all);
    dc->SelectObject(ZorDialogFont());
    dc->SetBkMode(TRANSPARENT);
    const auto rects = Layout(items, client.right);
    for (size_t i = 0; i < items.size(); ++i) {
      const Item& it = items[i];
      const CRect r(rects[i]);
      if (Separator(it)) {
        // A shadow line with a highlight line right under it makes the separator look engraved.
        const int y = r.top + r.Height() / 2;
        dc->MoveTo(r.left + 1, y - 1);
        dc->LineTo(r.right - 1, y - 1, GetSysColor(COLOR_BTNSHADOW));
        dc->MoveTo(r.left + 1, y);
        dc->LineTo(r.right - 1, y, GetSysColor(COLOR_BTNHIGHLIGHT));
        continue;
      }
      const bool hot = static_cast<int>(i) == level.hot;
      if (hot) dc->FillSolidRect(r, GetSysColor(COLOR_HIGHLIGHT));
      // Grey wins over the highlight colour, so a greyed item stays grey even while it is
      // highlighted.
      const COLORREF ink = Greyed(it) ? GetSysColor(COLOR_GRAYTEXT)
                           : hot      ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                      : GetSysColor(COLOR_BTNTEXT);
      dc->SetTextColor(ink);
      const int cx = r.left + kCheckArea / 2, cy = r.top + r.Height() / 2;
      if ((it.flags & MF_CHECKED) && (it.flags & MFT_RADIOCHECK)) {
        // A round bullet, built from three bars.
        dc->FillSolidRect(cx - 3, cy - 2, 7, 5, ink);
        dc->FillSolidRect(cx - 2, cy - 3, 5, 7, ink);
      } else if (it.flags & MF_CHECKED) {
        // The tick is drawn twice, one pixel apart, to make its stroke two pixels thick.
        for (int d = 0; d < 2; ++d) {
          dc->MoveTo(cx - 4, cy - 1 + d);
          dc->LineTo(cx - 1, cy + 2 + d, ink);
          dc->LineTo(cx + 4, cy - 3 + d, ink);
        }
      }
      const auto [label, key] = Split(it.text);
      // Label and key text share this rectangle, one aligned left and the other right; the gap
      // MenuSize reserves keeps them apart.
      RECT tr{r.left + kCheckArea, r.top, r.right - kArrowArea, r.bottom};
      dc->DrawText(label, &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      // DT_NOPREFIX shows an ampersand in the key text as it is; in the label it marks the access
      // letter.
      if (!key.empty()) dc->DrawText(key, &tr, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      if (it.sub) {
        // A small triangle pointing right.
        const int ax = r.right - kArrowArea / 2 - 2;
        // Each column starts one pixel lower and ends one pixel higher than the last, from cy - 3
        // to cy + 4 down to cy to cy + 1.
        for (int k = 0; k < 4; ++k) {
          dc->MoveTo(ax + k, cy - 3 + k);
          dc->LineTo(ax + k, cy + 4 - k, ink);
        }
      }
    }
  }
  EndPaint(hwnd, &ps);
}

int LevelIndex(const Tracking& t, HWND hwnd) {
  auto it = std::find(t.levels.begin(), t.levels.end(), hwnd);
  return it == t.levels.end() ? -1 : static_cast<int>(it - t.levels.begin());
}

// Closes the levels deeper than `keep` (an index into the levels).
void CloseBelow(Tracking& t, int keep) {
  while (static_cast<int>(t.levels.size()) > keep + 1) {
    const HWND w = t.levels.back();
    t.levels.pop_back();
    if (IsWindow(w)) DestroyWindow(w);
  }
}

// Only the first call counts, so a later cancel cannot overwrite a pick. The windows are merely
// hidden, because this often runs inside one of their own message handlers; TrackPopupMenu
// destroys them later.
void End(Tracking& t, UINT picked) {
  if (t.ended) return;
  t.ended = true;
  t.picked = picked;
  for (HWND w : t.levels)
    if (IsWindow(w)) ShowWindow(w, SW_HIDE);
  // The wait may be blocked in GetMessage and would not notice the ended flag without a message.
  PostMessage(t.levels.empty() ? nullptr : t.levels.front(), WM_NULL, 0, 0);  // wakes the loop
}

HWND MakeLevel(Tracking& t, HMENU menu, POINT at);

// Opens the sub-menu of item `index` of a level; its window or null.
HWND Open(HWND hwnd, int index) {
  Level level;
  if (!GetLevel(hwnd, &level) || !level.track) return nullptr;
  Tracking& t = *level.track;
  const std::vector<Item> items = menus::Items(level.menu);
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return nullptr;
  const Item& it = items[static_cast<size_t>(index)];
  if (!it.sub || Greyed(it)) return nullptr;
  const int depth = LevelIndex(t, hwnd);
  // If this sub-menu is already open, its window is returned as it is. Mouse moves over the item
  // come here repeatedly and would otherwise rebuild it each time.
  if (depth + 1 < static_cast<int>(t.levels.size())) {
    Level open;
    if (GetLevel(t.levels[static_cast<size_t>(depth + 1)], &open) && open.menu == it.sub)
      return t.levels[static_cast<size_t>(depth + 1)];
  }
  CloseBelow(t, depth);
  SetHot(hwnd, index);
  RECT wr{}, client{};
  GetWindowRect(hwnd, &wr);
  GetClientRect(hwnd, &client);
  const RECT r = Layout(items, client.right)[static_cast<size_t>(index)];
  // The border offsets line the first row up with the parent's item. For an item at 28 the new
  // window starts 25 below the parent's top, and its first row lies 3 further down.
  return MakeLevel(t, it.sub, POINT{wr.right - kBorder, wr.top + r.top - kBorder});
}

// A person chose item `index` of a level (click, Enter, its letter).
void Choose(HWND hwnd, int index, bool byKey) {
  Level level;
  if (!GetLevel(hwnd, &level) || !level.track) return;
  const std::vector<Item> items = menus::Items(level.menu);
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return;
  const Item& it = items[static_cast<size_t>(index)];
  if (Separator(it) || Greyed(it)) return;
  if (it.sub) {
    const HWND sub = Open(hwnd, index);
    if (sub && byKey) {
      // The keys go on in the sub-menu, on its first item.
      const auto subItems = menus::Items(it.sub);
      for (size_t i = 0; i < subItems.size(); ++i)
        if (!Separator(subItems[i])) {
          SetHot(sub, static_cast<int>(i));
          break;
        }
    }
    return;
  }
  End(*level.track, it.id);
}

void Key(HWND hwnd, UINT key) {
  Level level;
  if (!GetLevel(hwnd, &level) || !level.track) return;
  Tracking& t = *level.track;
  // The deepest open level takes the keys.
  if (!t.levels.empty() && t.levels.back() != hwnd) {
    Key(t.levels.back(), key);
    return;
  }
  const std::vector<Item> items = menus::Items(level.menu);
  const int n = static_cast<int>(items.size());
  switch (key) {
    case VK_UP:
    case VK_DOWN: {
      if (n == 0) return;
      const int step = key == VK_DOWN ? 1 : -1;
      int i = level.hot;
      for (int k = 0; k < n; ++k) {
        // With nothing highlighted, Down starts at the first item and Up at the last. Otherwise
        // the step wraps: of 3 items, Down from 2 gives (2 + 1 + 3) % 3 = 0 and Up from 0 gives 2.
        // Adding n keeps the remainder from going negative.
        i = i < 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
        if (!Separator(items[static_cast<size_t>(i)])) break;
      }
      SetHot(hwnd, i);
      return;
    }
    case VK_RIGHT:
      if (level.hot >= 0 && items[static_cast<size_t>(level.hot)].sub) Choose(hwnd, level.hot, true);
      return;
    case VK_LEFT:
      // At level 1 this keeps index 0, so the current level closes and its parent takes the keys
      // again. The root ignores Left.
      if (LevelIndex(t, hwnd) > 0) CloseBelow(t, LevelIndex(t, hwnd) - 1);
      return;
    case VK_RETURN:
      Choose(hwnd, level.hot, true);
      return;
    case VK_ESCAPE:
      // Escape steps back one level and cancels the whole menu only at the root.
      if (LevelIndex(t, hwnd) > 0)
        CloseBelow(t, LevelIndex(t, hwnd) - 1);
      else
        End(t, 0);
      return;
    default: return;
  }
}

// Acts on the first item whose label has this letter after its first ampersand, ignoring case. The
// search stops there even if that item is greyed and Choose does nothing.
void Letter(HWND hwnd, char c) {
  Level level;
  if (!GetLevel(hwnd, &level) || !level.track) return;
  Tracking& t = *level.track;
  if (!t.levels.empty() && t.levels.back() != hwnd) {
    Letter(t.levels.back(), c);
    return;
  }
  const std::vector<Item> items = menus::Items(level.menu);
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string label = Split(items[i].text).first;
    const size_t amp = label.find('&');
    if (amp != std::string::npos && amp + 1 < label.size() &&
        std::tolower(static_cast<unsigned char>(label[amp + 1])) == std::tolower(static_cast<unsigned char>(c))) {
      Choose(hwnd, static_cast<int>(i), true);
      return;
    }
  }
}

LRESULT MenuProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCHITTEST: return HTCLIENT;
    // Paint fills the whole client area, so erasing first would only add flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: {
      Level level;
      if (!GetLevel(hwnd, &level)) return 0;
      // The casts to 16 bits keep the sign, so a position left of or above the window stays
      // negative.
      const POINT p{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
      const auto items = menus::Items(level.menu);
      const int i = ItemAt(hwnd, items, p);
      if (i < 0) return 0;
      // A separator clears the highlight. Outside the rows the handler has already returned, so
      // the highlight stays where it was.
      SetHot(hwnd, Separator(items[static_cast<size_t>(i)]) ? -1 : i);
      if (items[static_cast<size_t>(i)].sub)
        Open(hwnd, i);
      else if (level.track)
        CloseBelow(*level.track, LevelIndex(*level.track, hwnd));
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      Level level;
      if (!GetLevel(hwnd, &level)) return 0;
      const POINT p{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
      Choose(hwnd, ItemAt(hwnd, menus::Items(level.menu), p), false);
      return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: Key(hwnd, static_cast<UINT>(wParam)); return 0;
    case WM_CHAR:
    case WM_SYSCHAR: Letter(hwnd, static_cast<char>(wParam)); return 0;
    // Removes the entry when the window goes, however it was destroyed, so the map does not keep a
    // pointer to a finished Tracking.
    case WM_NCDESTROY: {
      std::lock_guard<std::mutex> guard(g_lock);
      Levels().erase(hwnd);
      break;
    }
    default: break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Runs when the program or library is loaded, before main, so the class exists by the first
// TrackPopupMenu.
__attribute__((constructor)) void RegisterMenuClass() {
  WNDCLASS wc{};
  wc.lpfnWndProc = MenuProc;
  wc.lpszClassName = ZOR_MENU_CLASS;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  RegisterClass(&wc);
}

HWND MakeLevel(Tracking& t, HMENU menu, POINT at) {
  const SIZE size = MenuSize(menus::Items(menu));
  // Kept on the screen.
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  // A menu that would cross the right or bottom edge is moved back, but not past 0. On a screen
  // 1024 wide, a menu 200 wide asked for at 900 opens at 824.
  if (sw > 0 && at.x + size.cx > sw) at.x = std::max<LONG>(0, sw - size.cx);
  if (sh > 0 && at.y + size.cy > sh) at.y = std::max<LONG>(0, sh - size.cy);
  const HWND owner = t.owner ? GetAncestorTopLevel(t.owner) : nullptr;
  const HWND w = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, ZOR_MENU_CLASS, "Menu", WS_POPUP, at.x, at.y, size.cx,
                                size.cy, owner, nullptr, nullptr, nullptr);
  if (!w) return nullptr;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    // Entered after the window exists but before it is shown, so its first paint finds the menu.
    // Messages sent during creation find no entry and those handlers return early.
    Levels()[w] = Level{menu, &t, -1};
  }
  t.levels.push_back(w);
  ShowWindow(w, SW_SHOWNA);
  return w;
}

bool IsMenuWindow(const Tracking& t, HWND hwnd) { return LevelIndex(t, hwnd) >= 0; }

// The menu's wait on a screen: a person picks. Input for the thread's
// other windows is the menu's: keys work the menu, a press elsewhere
// cancels it.
void RunOnScreen(Tracking& t) {
  const UINT input = ScreenInputMessage();
  while (!t.ended && !t.levels.empty() && IsWindow(t.levels.front())) {
    MSG msg;
    const BOOL got = GetMessage(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // GetMessage has consumed the quit message here, so it is posted again with its exit code;
      // otherwise the outer loop would keep running.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));  // for the outer loop
      End(t, 0);
      return;
    }
    if (msg.message == input && !IsMenuWindow(t, msg.hwnd)) {
      switch (ScreenInputKindOf(msg.wParam)) {
        // Keys meant for another window go to the deepest level, which the loop condition
        // guarantees is there.
        case ScreenInputKind::Key: ScreenInput(t.levels.back(), msg.wParam, msg.lParam); break;
        case ScreenInputKind::Press: End(t, 0); break;
        default: break;
      }
      // The message is not dispatched, so a press that cancels the menu does not also act on the
      // window beneath it.
      continue;
    }
    DispatchMessage(&msg);
  }
}

}  // namespace

HMENU MenuOfWindow(HWND menuWindow) {
  Level level;
  return GetLevel(menuWindow, &level) ? level.menu : nullptr;
}

// Searches from the root, whichever level's window is given, and the sub-menu need not be open. A
// greyed sub-menu item hides everything under it. Returns false and leaves the menu open if the
// command cannot be reached.
bool PickMenuItem(HWND menuWindow, UINT id) {
  Level level;
  if (!GetLevel(menuWindow, &level) || !level.track || level.track->ended) return false;
  Tracking& t = *level.track;
  Level root;
  if (t.levels.empty() || !GetLevel(t.levels.front(), &root)) return false;
  // A command anywhere in the tree whose path is not greyed.
  std::function<bool(HMENU)> reachable = [&](HMENU m) {
    for (const Item& it : menus::Items(m)) {
      if (Greyed(it) || Separator(it)) continue;
      if (it.sub ? reachable(it.sub) : it.id == id) return true;
    }
    return false;
  };
  if (!reachable(root.menu)) return false;
  End(t, id);
  return true;
}

HWND OpenSubMenu(HWND menuWindow, int position) { return Open(menuWindow, position); }

bool CancelMenu(HWND menuWindow) {
  Level level;
  if (!GetLevel(menuWindow, &level) || !level.track || level.track->ended) return false;
  End(*level.track, 0);
  return true;
}

}  // namespace zorui

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!IsMenu(menu) || (owner && !IsWindow(owner))) return FALSE;
  // Sent rather than posted, so the owner can still change the menu before MakeLevel measures it.
  if (owner) SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
  zorui::Tracking t;
  t.owner = owner;
  const HWND root = zorui::MakeLevel(t, menu, POINT{x, y});
  if (!root) return FALSE;
  // The driver may pick or cancel during this call; the wait below is then skipped.
  if (IZorWindowDriver* driver = zorui::Driver()) driver->TrackMenu(root);
  if (!t.ended) {
    if (ZorScreenActive())
      zorui::RunOnScreen(t);
    else
      zorui::End(t, 0);  // nobody can answer it: cancelled, as by Escape
  }
  // Must come before this function returns, since the Levels entries point at the local Tracking
  // until their windows are destroyed.
  zorui::CloseBelow(t, -1);
  const UINT picked = t.picked;
  // The caller gets the command id itself and no WM_COMMAND is posted; 0 means cancelled.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(picked);
  // The owner is checked again because it may have been destroyed while the menu was open. Posting
  // lets this call return before the command runs.
  if (picked && owner && IsWindow(owner)) PostMessage(owner, WM_COMMAND, MakeCommandWParam(picked, 0), 0);
  return picked ? TRUE : FALSE;
}
