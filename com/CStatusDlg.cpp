/*
 * Shows progress text in a small topmost box that several threads can update. SetMessage stores
 * the text under the section; on the owner's thread it then shows it directly, and from another
 * thread it posts a private message that WindowProc turns into the same ShowText. ShowText and
 * OnPaint read the stored text, so the posted messages carry none. Closing takes the same two
 * routes and ends in PostNcDestroy, which frees the box.
 */
#include "CStatusDlg.h"

#include "CLock.h"
#include "win/thread.h"

CStatusDlg* CStatusDlg::sm_pInstance = nullptr;
CSection CStatusDlg::sm_section;

namespace {
// Posted to the box by another thread: show the text it now holds, or go.
constexpr UINT WM_STATUS_TEXT = WM_APP + 0x294;
constexpr UINT WM_STATUS_CLOSE = WM_APP + 0x295;

const ZorDialogTemplate& StatusTemplate() {
  static const ZorDialogTemplate resource = [] {
    ZorDialogTemplate t{CStatusDlg::kResourceId, "", 105, 25, {}};
    t.style = WS_POPUP | WS_BORDER;
    return t;
  }();
  return resource;
}

bool OwnedHere(HWND hwnd) { return GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId(); }
}  // namespace

CStatusDlg::CStatusDlg() : CDialog(StatusTemplate()) {}

void CStatusDlg::SetMessage(const char* text) {
  // The section must allow re-entry by its own thread: ShowText and, through DestroyWindow,
  // PostNcDestroy take it again below.
  CLock lock(sm_section, TRUE);
  if (!text) {
    CStatusDlg* box = sm_pInstance;
    if (!box) return;
    // Cleared before the box goes, so the next text makes a new box and is not written to a
    // closing one.
    sm_pInstance = nullptr;
    if (OwnedHere(box->m_hWnd)) box->DestroyWindow();
    else ::PostMessage(box->m_hWnd, WM_STATUS_CLOSE, 0, 0);
    return;
  }
  if (!sm_pInstance) {
    auto* box = new CStatusDlg;
    box->m_strMessage = text;
    if (!box->Create(nullptr)) {
      delete box;
      return;
    }
    // Set only after creation succeeded, so a failure leaves no instance and the next text tries
    // again.
    sm_pInstance = box;
    box->CenterWindow(CWnd::FromHandle(GetDesktopWindow()));
  }
  // Stored before the post: if A and then B are set before the owner handles its queue, both
  // messages show B.
  sm_pInstance->m_strMessage = text;
  if (OwnedHere(sm_pInstance->m_hWnd)) sm_pInstance->ShowText();
  else ::PostMessage(sm_pInstance->m_hWnd, WM_STATUS_TEXT, 0, 0);
}

std::string CStatusDlg::GetStatusText() {
  CLock lock(sm_section, TRUE);
  return sm_pInstance ? sm_pInstance->m_strMessage : std::string();
}

HWND CStatusDlg::GetStatusWindow() {
  CLock lock(sm_section, TRUE);
  return sm_pInstance ? sm_pInstance->m_hWnd : nullptr;
}

void CStatusDlg::ShowText() {
  std::string text;
  {
    CLock lock(sm_section, TRUE);
    text = m_strMessage;
  }
  // The window's text is the message too, so that what lists windows names it.
  SetWindowText(text);
  if (!IsWindowVisible()) ShowWindow(SW_SHOWNOACTIVATE);
  Invalidate();
  UpdateWindow();
}

BOOL CStatusDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return TRUE;
}

BOOL CStatusDlg::OnEraseBkgnd(CDC*) { return TRUE; }

void CStatusDlg::OnPaint() {
  CPaintDC dc(this);
  CRect rect;
  GetClientRect(&rect);
  std::string text;
  {
    CLock lock(sm_section, TRUE);
    text = m_strMessage;
  }
  dc->FillSolidRect(rect, GetSysColor(COLOR_BTNSHADOW));
  dc->SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
  dc->SetBkMode(TRANSPARENT);
  CFont* old = dc->SelectObject(GetFont());
  dc->DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  dc->SelectObject(old);
}

// A click anywhere is a click on a caption: the box can be dragged.
LRESULT CStatusDlg::OnNcHitTest(CPoint) { return HTCAPTION; }

LRESULT CStatusDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_STATUS_TEXT) {
    ShowText();
    return 0;
  }
  if (message == WM_STATUS_CLOSE) {
    DestroyWindow();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void CStatusDlg::PostNcDestroy() {
  {
    CLock lock(sm_section, TRUE);
    // After SetMessage(null) the instance is already null or a newer box, which must stay.
    if (sm_pInstance == this) sm_pInstance = nullptr;
  }
  delete this;
}
