#include "zorcommon/CFileEditCtrl.h"

#include <cstring>

namespace {
constexpr int kButtonWidth = 18;
constexpr int kButtonId = kFileEditBrowseId;
}  // namespace

CFileEditCtrl::CFileEditCtrl() {
  m_ofn.lpstrFile = m_file;
  m_ofn.nMaxFile = sizeof m_file;
}

CFileEditCtrl::~CFileEditCtrl() = default;

void CFileEditCtrl::PreSubclassWindow() {
  CEdit::PreSubclassWindow();
  if (m_button) return;
  CRect client;
  GetClientRect(&client);
  m_button = std::make_unique<CButton>();
  const CRect r(client.right - kButtonWidth, 0, client.right, client.bottom);
  m_button->Create(WC_BUTTON, "...", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, r, this, kButtonId);
}

LRESULT CFileEditCtrl::NotifyParent(UINT code) {
  HWND parent = ::GetParent(m_hWnd);
  if (!parent) return 0;
  NMHDR nm{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), code};
  return ::SendMessage(parent, WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
}

BOOL CFileEditCtrl::ButtonClicked() {
  const std::string current = GetWindowText();
  std::strncpy(m_file, current.c_str(), sizeof m_file - 1);
  m_file[sizeof m_file - 1] = '\0';
  m_ofn.hwndOwner = ::GetAncestorTopLevel(m_hWnd);
  // The parent may set the dialog up (and put its own start into the path).
  if (NotifyParent(FEC_NM_PREBROWSE)) return FALSE;
  if (!::GetOpenFileName(&m_ofn)) return FALSE;
  SetWindowText(m_file);
  NotifyParent(FEC_NM_POSTBROWSE);
  return TRUE;
}

BOOL CFileEditCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
  if ((wParam & 0xFFFF) == kButtonId && static_cast<WORD>(wParam >> 16) == BN_CLICKED) {
    ButtonClicked();
    return TRUE;
  }
  return CEdit::OnCommand(wParam, lParam);
}

LRESULT CFileEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The button follows the edit's enabling.
  if (message == WM_ENABLE && m_button && m_button->m_hWnd) m_button->EnableWindow(static_cast<BOOL>(wParam));
  return CEdit::WindowProc(message, wParam, lParam);
}

void DDX_FileEditCtrl(CDataExchange* dx, int id, CFileEditCtrl& edit, std::string& path, DWORD flags) {
  if (!edit.GetSafeHwnd()) DDX_Control(dx, id, edit);
  edit.SetFlags(flags);
  if (dx->m_bSaveAndValidate) path = edit.GetWindowText();
  else edit.SetWindowText(path);
}
