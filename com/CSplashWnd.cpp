/*
 * Keeps a picture window on screen for a minimum time while other work goes on. SetResource must
 * come before the splash is made, since Create loads the picture it names; the first show starts
 * the timer. KillSplash and OnTimer share two flags, and whichever comes second, an unforced
 * request or the end of the minimum time, destroys the window. PostNcDestroy then frees the
 * object, so no member may be touched after DestroyWindow.
 */
#include "CSplashWnd.h"

#include "ComResources.h"
#include "win/thread.h"
#include "zddll.h"
#include "ui/cursor.h"

CSplashWnd* CSplashWnd::sm_pSplashWnd = nullptr;
UINT CSplashWnd::sm_nResID = 0;
std::string CSplashWnd::sm_strResType;
bool CSplashWnd::sm_bMinTimeElapsed = false;
bool CSplashWnd::sm_bCloseRequested = false;

namespace {
constexpr const char* kClassName = "ZorSplashWnd";

// The arrow cursor and no background: the picture covers the window.
void RegisterSplashClass() {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = kClassName;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  RegisterClass(&wc);  // already registered by an earlier splash: kept
}
}  // namespace

void CSplashWnd::SetResource(UINT id, const char* type) {
  sm_nResID = id;
  sm_strResType = type ? type : "";
}

void CSplashWnd::CreateSplash(CWnd* parent) {
  if (sm_pSplashWnd) return;
  sm_pSplashWnd = new CSplashWnd;
  sm_bMinTimeElapsed = false;
  sm_bCloseRequested = false;
  if (!sm_pSplashWnd->Create(parent)) {
    // Half made: no window, or one that went again at once.
    CSplashWnd* half = sm_pSplashWnd;
    sm_pSplashWnd = nullptr;
    if (half->m_hWnd) half->DestroyWindow();
    else delete half;
  }
}

void CSplashWnd::ShowSplash() {
  CreateSplash(nullptr);
  if (!sm_pSplashWnd) return;
  sm_pSplashWnd->ShowWindow(SW_SHOWNOACTIVATE);
  // Showing the window dispatches messages, and if one destroys the splash, PostNcDestroy has
  // cleared the pointer.
  if (!sm_pSplashWnd) return;
  sm_pSplashWnd->Invalidate(FALSE);
  sm_pSplashWnd->UpdateWindow();
}

void CSplashWnd::KillSplash(BOOL force) {
  CSplashWnd* splash = sm_pSplashWnd;
  if (!splash) return;
  // A request 1000 ms after the first show only sets the flag, and OnTimer closes the window at
  // about 3000 ms.
  if (!force && !sm_bMinTimeElapsed) {
    sm_bCloseRequested = true;
    return;
  }
  // A window belongs to the thread that made it: from elsewhere, ask it.
  if (GetWindowThreadProcessId(splash->m_hWnd, nullptr) != GetCurrentThreadId()) {
    // Cleared at once, so the closing splash is no longer found and a new one can be made.
    sm_pSplashWnd = nullptr;
    ::PostMessage(splash->m_hWnd, WM_CLOSE, 0, 0);
    return;
  }
  splash->DestroyWindow();
}

BOOL CSplashWnd::Create(CWnd* parent) {
  if (!m_picture.OleLoadPictureFromResource(sm_nResID, sm_strResType.c_str(), AfxGetResourceHandle())) {
    zd_sev_msg(ZD_INFO, "CSplashWnd::Create: no splash picture %u of type %s", sm_nResID, sm_strResType.c_str());
    return FALSE;
  }
  CSize size;
  m_picture.GetDimensions(size);
  RegisterSplashClass();
  // Two one-pixel edges on each side add 4: a 400 by 300 picture gets a 404 by 304 window, and
  // OnPaint's two deflations bring the drawing area back to 400 by 300.
  const RECT rect{0, 0, size.cx + 4, size.cy + 4};
  return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClassName, kTitle, WS_POPUP, rect, parent, 0);
}

int CSplashWnd::OnCreate(CREATESTRUCT* create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  CenterWindow();
  return 0;
}

void CSplashWnd::OnShowWindow(BOOL show, UINT status) {
  CWnd::OnShowWindow(show, status);
  // The minimum counts from the first show, not from creation; showing again does not restart a
  // running timer.
  if (show && !m_nTimer) m_nTimer = SetTimer(kMinimumTimer, kMinimumMs, nullptr);
}

void CSplashWnd::OnTimer(UINT_PTR id) {
  if (id != kMinimumTimer) {
    CWnd::OnTimer(id);
    return;
  }
  sm_bMinTimeElapsed = true;
  KillTimer(m_nTimer);
  m_nTimer = 0;
  if (sm_bCloseRequested) DestroyWindow();
}

void CSplashWnd::OnDestroy() {
  if (m_nTimer) KillTimer(m_nTimer);
  m_nTimer = 0;
  CWnd::OnDestroy();
}

BOOL CSplashWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CSplashWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rect;
  GetClientRect(&rect);
  const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  dc->Draw3dRect(rect, highlight, shadow);
  rect.DeflateRect(1, 1);
  dc->Draw3dRect(rect, shadow, highlight);
  rect.DeflateRect(1, 1);
  m_picture.Render(dc, rect);
}

// A click anywhere is a click on a caption: the splash can be dragged.
LRESULT CSplashWnd::OnNcHitTest(CPoint) { return HTCAPTION; }

void CSplashWnd::PostNcDestroy() {
  // A newer splash may already be the instance, and then its pointer stays.
  if (sm_pSplashWnd == this) sm_pSplashWnd = nullptr;
  delete this;
}
