// The tool tip control: tools (a window, or a rectangle of one) with their
// texts; the owner relays the mouse messages of its tools, and the tip shows
// the tool's text after the mouse rests on it for the delay (of the timer
// clock), below the mouse, without taking the focus. A tool added with
// LPSTR_TEXTCALLBACK asks its window for the text each time it shows.
#include <algorithm>

#include "control_paint.h"
#include "control_state.h"

namespace zorui::controls {
namespace {

constexpr UINT_PTR kDelayTimer = 1;

struct Tool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  std::string text;
  bool callback = false;
};

struct TipState : ControlState {
  std::vector<Tool> tools;
  bool active = true;
  int pending = -1;  // the tool the mouse rests on
  int showing = -1;
  POINT at{};        // screen point of the last mouse message over the pending tool
  UINT delay = ZOR_TOOLTIP_DELAY_MS;
};

bool Same(const Tool& t, const TOOLINFO& ti) {
  return (t.flags & TTF_IDISHWND) == (ti.uFlags & TTF_IDISHWND) && t.id == ti.uId &&
         ((t.flags & TTF_IDISHWND) || t.hwnd == ti.hwnd);
}

int FindTool(const TipState& s, const TOOLINFO& ti) {
  for (size_t i = 0; i < s.tools.size(); ++i)
    if (Same(s.tools[i], ti)) return static_cast<int>(i);
  return -1;
}

// The tool under a mouse message: its window, or a rectangle of the window.
int ToolAt(const TipState& s, const MSG& msg) {
  const POINT p{static_cast<SHORT>(msg.lParam & 0xFFFF), static_cast<SHORT>((msg.lParam >> 16) & 0xFFFF)};
  for (size_t i = 0; i < s.tools.size(); ++i) {
    const Tool& t = s.tools[i];
    if ((t.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(t.id) == msg.hwnd
                                 : t.hwnd == msg.hwnd && CRect(t.rect).PtInRect(p))
      return static_cast<int>(i);
  }
  return -1;
}

void Hide(HWND hwnd, TipState& s) {
  KillTimer(hwnd, kDelayTimer);
  s.pending = -1;
  if (s.showing >= 0) {
    s.showing = -1;
    ShowWindow(hwnd, SW_HIDE);
  }
}

// The text of a tool that asks its window for it, as the window answers.
std::string AskText(HWND hwnd, const Tool& t) {
  NMTTDISPINFO info{};
  info.hdr.hwndFrom = hwnd;
  info.hdr.idFrom = t.id;
  info.hdr.code = TTN_NEEDTEXT;
  info.uFlags = t.flags;
  SendMessage(t.hwnd, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&info));
  info.szText[sizeof info.szText - 1] = 0;
  if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACK && info.lpszText != info.szText) return info.lpszText;
  return info.szText;
}

void Show(HWND hwnd, TipState& s) {
  KillTimer(hwnd, kDelayTimer);
  if (!s.active || s.pending < 0 || s.pending >= static_cast<int>(s.tools.size())) return;
  const int pending = s.pending;
  const Tool tool = s.tools[static_cast<size_t>(pending)];
  const std::string text = tool.callback ? AskText(hwnd, tool) : tool.text;
  // The window asked may have changed the tools meanwhile.
  if (text.empty() || s.pending != pending) return;
  s.showing = s.pending;
  SetRecordText(hwnd, text);
  const SIZE size = TipSize(hwnd, text);
  // Below the mouse pointer, clear of it.
  SetWindowPos(hwnd, HWND_TOPMOST, s.at.x, s.at.y + 20, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void Relay(HWND hwnd, TipState& s, const MSG& msg) {
  switch (msg.message) {
    case WM_MOUSEMOVE: {
      const int tool = ToolAt(s, msg);
      if (tool < 0) {
        Hide(hwnd, s);
        return;
      }
      if (tool == s.showing || tool == s.pending) return;
      Hide(hwnd, s);
      s.pending = tool;
      POINT p{static_cast<SHORT>(msg.lParam & 0xFFFF), static_cast<SHORT>((msg.lParam >> 16) & 0xFFFF)};
      ClientToScreen(msg.hwnd, &p);
      s.at = p;
      if (s.active) SetTimer(hwnd, kDelayTimer, s.delay, nullptr);
      return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSELEAVE:
    case WM_KEYDOWN: Hide(hwnd, s); return;
    default: return;
  }
}

LRESULT TipHandler(HWND hwnd, TipState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* ti = reinterpret_cast<TOOLINFO*>(lParam);
  switch (message) {
    case TTM_ADDTOOL: {
      if (!ti) return FALSE;
      const bool callback = ti->lpszText == LPSTR_TEXTCALLBACK;
      Tool t{ti->uFlags, ti->hwnd, ti->uId, ti->rect, ti->lpszText && !callback ? ti->lpszText : "", callback};
      const int at = FindTool(s, *ti);
      if (at >= 0) s.tools[static_cast<size_t>(at)] = t;
      else s.tools.push_back(t);
      return TRUE;
    }
    case TTM_DELTOOL: {
      const int at = ti ? FindTool(s, *ti) : -1;
      if (at < 0) return 0;
      Hide(hwnd, s);
      s.tools.erase(s.tools.begin() + at);
      return 0;
    }
    case TTM_UPDATETIPTEXT: {
      const int at = ti ? FindTool(s, *ti) : -1;
      if (at < 0) return 0;
      Tool& t = s.tools[static_cast<size_t>(at)];
      t.callback = ti->lpszText == LPSTR_TEXTCALLBACK;
      t.text = ti->lpszText && !t.callback ? ti->lpszText : "";
      if (at == s.showing) {
        SetRecordText(hwnd, s.tools[static_cast<size_t>(at)].text);
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    }
    case TTM_GETTEXT: {
      const int at = ti ? FindTool(s, *ti) : -1;
      if (ti) CopyOut(at >= 0 ? s.tools[static_cast<size_t>(at)].text : std::string(), ti->lpszText, wParam);
      return 0;
    }
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(s.tools.size());
    case TTM_SETDELAYTIME:
      if (wParam == TTDT_INITIAL || wParam == TTDT_AUTOMATIC) s.delay = lParam > 0 ? static_cast<UINT>(lParam) : 0;
      return 0;
    case TTM_SETMAXTIPWIDTH: return -1;
    case TTM_ACTIVATE:
      s.active = wParam != 0;
      if (!s.active) Hide(hwnd, s);
      return 0;
    case TTM_RELAYEVENT:
      if (const auto* msg = reinterpret_cast<const MSG*>(lParam)) Relay(hwnd, s, *msg);
      return 0;
    case TTM_POP: Hide(hwnd, s); return 0;
    case WM_TIMER:
      if (wParam == kDelayTimer) Show(hwnd, s);
      return 0;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: PaintTip(hwnd, (StyleOf(hwnd) & TTS_BALLOON) != 0); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

__attribute__((constructor)) void RegisterToolTip() {
  RegisterControlClass(TOOLTIPS_CLASS, ControlProc<TipState, TipHandler>);
}

}  // namespace
}  // namespace zorui::controls
