// Defaults of the drawing part's seams, weak so that the drawing part's own
// definitions replace them when it is built into the library: headless, no
// paint, no fonts, no device contexts.
#include "window_layer.h"
#include "ui/dc.h"

#define ZOR_WEAK __attribute__((weak))

ZOR_WEAK bool ZorScreenActive() { return false; }
ZOR_WEAK bool ZorRenderWindowToPng(HWND, const std::string&) { return false; }
ZOR_WEAK HFONT CFont::GetSafeHandle() const { return nullptr; }
ZOR_WEAK CFont* CFont::FromHandle(HFONT) { return nullptr; }
ZOR_WEAK CDC* CDC::FromHandle(HDC) { return nullptr; }
ZOR_WEAK HDC GetDC(HWND) { return nullptr; }
ZOR_WEAK HDC GetWindowDC(HWND) { return nullptr; }
ZOR_WEAK int ReleaseDC(HWND, HDC) { return 0; }
ZOR_WEAK BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) { return IsWindow(hwnd); }
ZOR_WEAK BOOL UpdateWindow(HWND hwnd) { return IsWindow(hwnd); }
ZOR_WEAK BOOL RedrawWindow(HWND hwnd, const RECT*, void*, UINT) { return IsWindow(hwnd); }

#include "ui/afxwin.h"
// The device contexts of a CWnd belong to the drawing part.
ZOR_WEAK CDC* CWnd::GetDC() { return nullptr; }
ZOR_WEAK CDC* CWnd::GetWindowDC() { return nullptr; }
ZOR_WEAK int CWnd::ReleaseDC(CDC*) { return 0; }

namespace zorui {
ZOR_WEAK bool DefPaintProc(HWND, UINT, WPARAM, LPARAM, LRESULT*) { return false; }
ZOR_WEAK void ScreenWindowChanged(HWND) {}
ZOR_WEAK void ScreenWindowDestroyed(HWND) {}
ZOR_WEAK HFONT TemplateFont(const std::string&, int) { return nullptr; }
}  // namespace zorui
