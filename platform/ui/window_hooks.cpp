// The window layer's part of every window: the default window procedure
// (text and font kept in the window record, the painting defaults, closing,
// a right click's context menu asked of the window and then its parents),
// and what the layer does when windows come and go. Installed in libzorwin
// when the library loads.
#include <algorithm>
#include <atomic>
#include <cstring>

#include "ui/cursor.h"
#include "window_layer.h"

namespace {

std::atomic<IZorWindowDriver*> g_driver{nullptr};

LRESULT LayerDefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT painted = 0;
  if (zorui::DefPaintProc(hwnd, message, wParam, lParam, &painted)) return painted;
  switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      ZorWriteWindowRecord(hwnd, [&](ZorWindowRecord& r) { r.text = text ? text : ""; });
      if (!(zorui::Style(hwnd) & WS_CHILD)) zorui::ScreenWindowChanged(hwnd);
      return TRUE;
    }
    case WM_GETTEXT: {
      char* buffer = reinterpret_cast<char*>(lParam);
      const int size = static_cast<int>(wParam);
      ZorWindowRecord record;
      if (!buffer || size <= 0 || !ZorReadWindowRecord(hwnd, &record)) return 0;
      const int n = std::min<int>(size - 1, static_cast<int>(record.text.size()));
      std::memcpy(buffer, record.text.data(), static_cast<size_t>(n));
      buffer[n] = '\0';
      return n;
    }
    case WM_GETTEXTLENGTH: {
      ZorWindowRecord record;
      return ZorReadWindowRecord(hwnd, &record) ? static_cast<LRESULT>(record.text.size()) : 0;
    }
    case WM_SETFONT:
      ZorWriteWindowRecord(hwnd, [&](ZorWindowRecord& r) { r.font = reinterpret_cast<void*>(wParam); });
      return 0;
    case WM_GETFONT: {
      ZorWindowRecord record;
      return ZorReadWindowRecord(hwnd, &record) ? reinterpret_cast<LRESULT>(record.font) : 0;
    }
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_MOUSEWHEEL:
      // A window that does not scroll passes the wheel on to its parent.
      if (zorui::Style(hwnd) & WS_CHILD) return SendMessage(GetParent(hwnd), message, wParam, lParam);
      return 0;
    case WM_RBUTTONUP: {
      // A right click asks for a context menu at its screen point.
      POINT p{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
      ClientToScreen(hwnd, &p);
      SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd),
                  static_cast<LPARAM>((static_cast<uint32_t>(p.y & 0xFFFF) << 16) | static_cast<uint32_t>(p.x & 0xFFFF)));
      return 0;
    }
    case WM_CONTEXTMENU:
      // A child that has no menu of its own leaves it to its parent.
      if (zorui::Style(hwnd) & WS_CHILD) return SendMessage(GetParent(hwnd), message, wParam, lParam);
      return 0;
    case WM_SETCURSOR: {
      // The parent has the first say; then the class cursor of the window
      // under the pointer in its client area, the arrow anywhere else.
      if ((zorui::Style(hwnd) & WS_CHILD) && GetParent(hwnd) && SendMessage(GetParent(hwnd), message, wParam, lParam))
        return TRUE;
      if (static_cast<int16_t>(lParam & 0xFFFF) == HTCLIENT) {
        HWND under = reinterpret_cast<HWND>(wParam);
        WNDCLASS wc{};
        if (!GetClassInfo(nullptr, ZorGetClassName(IsWindow(under) ? under : hwnd).c_str(), &wc) || !wc.hCursor)
          return FALSE;
        SetCursor(wc.hCursor);
        return TRUE;
      }
      SetCursor(LoadCursor(nullptr, IDC_ARROW));
      return FALSE;
    }
    case WM_NCHITTEST:
      return zorui::ScrollBarHitTest(hwnd, POINT{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)});
    case WM_NCLBUTTONDOWN:
      zorui::ScrollBarPress(hwnd, static_cast<LRESULT>(wParam),
                            POINT{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)});
      return 0;
    case WM_MOUSEACTIVATE: return 1;  // MA_ACTIVATE
    default: return 0;
  }
}

void Destroying(HWND hwnd) {
  if (!(zorui::Style(hwnd) & WS_CHILD) && !ZorIsMessageOnlyWindow(hwnd)) {
    if (IsWindowVisible(hwnd)) zorui::NoteHiding(hwnd);
    zorui::HandOnActivation(hwnd);
  }
  zorui::ScreenWindowDestroyed(hwnd);
}

void Destroyed(HWND hwnd) {
  zorui::ForgetDialog(hwnd);
  zorui::ForgetWnd(hwnd);
  zorui::ForgetScrollBars(hwnd);
}

void CreatedHook(HWND hwnd);

__attribute__((constructor)) void InstallHooks() {
  ZorWindowHooks hooks;
  hooks.defWindowProc = LayerDefWindowProc;
  hooks.created = CreatedHook;
  hooks.destroying = Destroying;
  hooks.destroyed = Destroyed;
  ZorSetWindowHooks(hooks);
}

}  // namespace

// CWnd::CreateEx catches its window here, before the window's first message.
namespace zorui {
void HookCreatedWindow(HWND hwnd);
}
namespace {
void CreatedHook(HWND hwnd) { zorui::HookCreatedWindow(hwnd); }
}  // namespace

namespace zorui {

IZorWindowDriver* Driver() { return g_driver.load(); }

void NoteShown(HWND hwnd) {
  if (IZorWindowDriver* driver = Driver()) driver->Shown(hwnd);
}

void NoteHiding(HWND hwnd) {
  if (IZorWindowDriver* driver = Driver()) driver->Hiding(hwnd);
}

}  // namespace zorui

void ZorSetWindowDriver(IZorWindowDriver* driver) { g_driver.store(driver); }
IZorWindowDriver* ZorGetWindowDriver() { return g_driver.load(); }
