// The manager's windows: one per requesting thread, made on that thread,
// and closed when the manager shuts down.
#include "CHistCompWnd.h"
#include "CLock.h"
#include "CZorHistMgr.h"
#include "win/thread.h"

namespace {
constexpr UINT kCloseWaitMs = 5000;
}

HWND CZorHistMgr::GetCompWnd() {
  CLock lock(m_csMgr, TRUE);
  if (IsFinalReleased()) return nullptr;
  const DWORD thread = GetCurrentThreadId();
  auto it = m_threadWindows.find(thread);
  if (it != m_threadWindows.end() && IsWindow(it->second)) return it->second;
  // A thread whose window has gone gets a new one.
  HWND hwnd = CHistCompWnd::Create();
  if (!hwnd) return nullptr;
  m_threadWindows[thread] = hwnd;
  std::erase_if(m_windows, [](HWND w) { return !IsWindow(w); });
  m_windows.push_back(hwnd);
  return hwnd;
}

void CZorHistMgr::CloseWindows() {
  std::vector<HWND> windows;
  {
    CLock lock(m_csMgr, TRUE);
    windows.swap(m_windows);
    m_threadWindows.clear();
  }
  // Not under the manager lock: the windows' threads may be asking for it.
  for (HWND hwnd : windows) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeout(hwnd, WM_CLOSE, 0, 0, SMTO_NORMAL, kCloseWaitMs, &result) && IsWindow(hwnd))
      // A thread that does not answer in time closes it when it next pumps.
      PostMessage(hwnd, WM_CLOSE, 0, 0);
  }
}
