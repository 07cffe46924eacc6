#include "CMainLoginDlg.h"

#include "ui/dialog.h"
#include "zddll.h"

namespace {
constexpr int kAboutButton = 3;

const ZorDialogTemplate& LoginTemplate() {
  static const ZorDialogTemplate resource{150,
                                          "$APPNAME$ Login",
                                          333,
                                          133,
                                          {{ZorControlKind::Static, 434, "&User name:"},
                                           {ZorControlKind::Static, 435, "&Password:"},
                                           {ZorControlKind::Static, 360, "&Host:"},
                                           {ZorControlKind::AutoCheckBox, 234, "&Save password"},
                                           {ZorControlKind::DefPushButton, IDOK, "OK"},
                                           {ZorControlKind::PushButton, IDCANCEL, "Cancel"},
                                           {ZorControlKind::PushButton, kAboutButton, "About..."},
                                           {ZorControlKind::Static, 361, "Trouble logging in? Please contact us at"}}};
  return resource;
}

INT_PTR LoginProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message != WM_COMMAND || (wParam >> 16) != BN_CLICKED) return FALSE;
  const int id = static_cast<int>(wParam & 0xFFFF);
  if (id == IDOK || id == IDCANCEL) {
    EndDialog(dialog, id);
    return TRUE;
  }
  return FALSE;
}
}  // namespace

INT_PTR CMainLoginDlg::DoModal() {
  zd_sev_msg(ZD_TRACE, "CMainLoginDlg::CMainLoginDlg");
  INT_PTR result = ZorDialogBox(LoginTemplate(), nullptr, LoginProc, reinterpret_cast<LPARAM>(this));
  return result == IDOK ? IDOK : IDCANCEL;
}
