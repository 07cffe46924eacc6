// BeginPaint, GetDC and their releases: each hands out a device context of
// its own, drawing into the current render pass's image at the window's
// place (paint_target.h) or, outside one, into a private image. The
// contexts are kept by handle until released.
#include <map>
#include <mutex>
#include <vector>

#include "paint_hooks.h"
#include "paint_target.h"
#include "ui/afxwin.h"
#include "screen_x11.h"

namespace zorui {
namespace {

thread_local std::vector<PaintTarget> t_targets;

std::mutex& HandedLock() {
  static auto* m = new std::mutex;
  return *m;
}
// The contexts handed out and not yet released.
std::map<HDC, std::unique_ptr<CDC>>& Handed() {
  static auto* m = new std::map<HDC, std::unique_ptr<CDC>>;
  return *m;
}

const PaintTarget* FindTarget(HWND hwnd, bool wholeWindow) {
  for (auto it = t_targets.rbegin(); it != t_targets.rend(); ++it)
    if (it->hwnd == hwnd && it->wholeWindow == wholeWindow) return &*it;
  return nullptr;
}

HDC Hand(std::unique_ptr<CDC> dc) {
  if (!dc) return nullptr;
  const HDC hdc = dc->GetSafeHdc();
  std::lock_guard<std::mutex> guard(HandedLock());
  Handed()[hdc] = std::move(dc);
  return hdc;
}

bool TakeBack(HDC hdc) {
  std::unique_ptr<CDC> dc;
  std::lock_guard<std::mutex> guard(HandedLock());
  auto it = Handed().find(hdc);
  if (it == Handed().end()) return false;
  dc = std::move(it->second);
  Handed().erase(it);
  return true;
}

// A context for the window's client area (or the whole window).
HDC MakeDC(HWND hwnd, bool wholeWindow) {
  if (hwnd == nullptr) return Hand(CDC::ForImage(ZorImage::Blank(1, 1)));  // measuring only
  if (!IsWindow(hwnd)) return nullptr;
  if (const PaintTarget* t = FindTarget(hwnd, wholeWindow)) {
    auto dc = CDC::ForImage(t->image);
    dc->SetOrigin(t->origin.x, t->origin.y);
    dc->ClipTo(CRect(t->clip.left - t->origin.x, t->clip.top - t->origin.y, t->clip.right - t->origin.x,
                     t->clip.bottom - t->origin.y));
    return Hand(std::move(dc));
  }
  RECT r{};
  if (wholeWindow) {
    GetWindowRect(hwnd, &r);
  } else {
    GetClientRect(hwnd, &r);
  }
  return Hand(CDC::ForImage(ZorImage::Blank(std::max<LONG>(1, r.right - r.left), std::max<LONG>(1, r.bottom - r.top))));
}

}  // namespace

ScopedPaintTarget::ScopedPaintTarget(const PaintTarget& target) { t_targets.push_back(target); }
ScopedPaintTarget::~ScopedPaintTarget() { t_targets.pop_back(); }

}  // namespace zorui

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  if (paint == nullptr || hwnd == nullptr) return nullptr;
  const HDC hdc = zorui::MakeDC(hwnd, false);
  if (hdc == nullptr) return nullptr;
  *paint = PAINTSTRUCT{hdc, FALSE, {}};
  GetClientRect(hwnd, &paint->rcPaint);
  for (auto it = zorui::t_targets.rbegin(); it != zorui::t_targets.rend(); ++it) {
    if (it->hwnd != hwnd || it->wholeWindow) continue;
    if (it->erasePending) {
      it->erasePending = false;
      // The background gets a context of its own, so that what its handler
      // selects stays out of the paint.
      const HDC erase = zorui::MakeDC(hwnd, false);
      paint->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(erase), 0) == 0;
      zorui::TakeBack(erase);
    }
    break;
  }
  return hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint != nullptr) zorui::TakeBack(paint->hdc);
  return TRUE;
}

HDC GetDC(HWND hwnd) { return zorui::MakeDC(hwnd, false); }
HDC GetWindowDC(HWND hwnd) { return zorui::MakeDC(hwnd, true); }
int ReleaseDC(HWND, HDC dc) { return zorui::TakeBack(dc) ? 1 : 0; }

BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
  if (hwnd == nullptr) return TRUE;  // every window: nothing is kept headless
  if (!IsWindow(hwnd)) return FALSE;
  zorui::ScreenInvalidate(hwnd);
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  zorui::ScreenUpdate(hwnd);
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, void*, UINT flags) {
  if (hwnd != nullptr && !IsWindow(hwnd)) return FALSE;
  if (flags & RDW_INVALIDATE) InvalidateRect(hwnd, rect, (flags & RDW_ERASE) != 0);
  if ((flags & RDW_UPDATENOW) && hwnd != nullptr) UpdateWindow(hwnd);
  return TRUE;
}

// The MFC contexts. A window that is gone still gets a context to draw
// into (nothing shows), so that a painter never meets a null one.
CPaintDC::CPaintDC(CWnd* wnd) : m_ps{}, m_hwnd(wnd ? wnd->m_hWnd : nullptr), m_dc(nullptr) {
  HDC hdc = BeginPaint(m_hwnd, &m_ps);
  if (hdc == nullptr) m_ps.hdc = hdc = GetDC(nullptr);
  m_dc = CDC::FromHandle(hdc);
}
CPaintDC::~CPaintDC() { EndPaint(m_hwnd, &m_ps); }

CClientDC::CClientDC(CWnd* wnd) : m_hwnd(wnd ? wnd->m_hWnd : nullptr), m_dc(nullptr) {
  HDC hdc = GetDC(m_hwnd);
  if (hdc == nullptr) hdc = GetDC(nullptr);
  m_dc = CDC::FromHandle(hdc);
}
CClientDC::~CClientDC() { ReleaseDC(m_hwnd, m_dc->GetSafeHdc()); }

CWindowDC::CWindowDC(CWnd* wnd) : m_hwnd(wnd ? wnd->m_hWnd : nullptr), m_dc(nullptr) {
  HDC hdc = GetWindowDC(m_hwnd);
  if (hdc == nullptr) hdc = GetDC(nullptr);
  m_dc = CDC::FromHandle(hdc);
}
CWindowDC::~CWindowDC() { ReleaseDC(m_hwnd, m_dc->GetSafeHdc()); }

// A CWnd's contexts.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* dc) { return dc ? ::ReleaseDC(m_hWnd, dc->GetSafeHdc()) : 0; }
