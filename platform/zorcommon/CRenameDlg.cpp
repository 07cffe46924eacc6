/*
 * Asks for a new name in a dialog built from an in-memory template. The constructor keeps the
 * current name, OnInitDialog puts it into the edit field, and OnOK stores the trimmed text in
 * m_name before the base class ends the dialog.
 */
#include "zorcommon/CRenameDlg.h"

#include "ui/dialog.h"

namespace {
ZorDialogTemplate RenameTemplate(int mode) {
  ZorDialogTemplate t{0, mode == CRenameDlg::RenameFXBoard ? "Rename FX Board" : "Rename", 186, 62,
                      {ZorControlAt(ZorControlKind::Static, -1, "&New name:", 7, 9, 172, 8),
                       ZorControlAt(ZorControlKind::Edit, CRenameDlg::kNameEdit, "", 7, 20, 172, 14,
                                    WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
                       ZorControlAt(ZorControlKind::DefPushButton, IDOK, "OK", 75, 41, 50, 14),
                       ZorControlAt(ZorControlKind::PushButton, IDCANCEL, "Cancel", 129, 41, 50, 14)}};
  t.style |= DS_CENTER;
  return t;
}

std::string Trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  // For "  ab " first is 2 and the last non-blank is 3, so the length is 3 - 2 + 1 = 2.
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}
}  // namespace

CRenameDlg::CRenameDlg(const std::string& current, CWnd* parent, int mode)
    : CDialog(RenameTemplate(mode), parent), m_current(current) {}

BOOL CRenameDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(m_hWnd, kNameEdit, m_current.c_str());
  if (CWnd* edit = GetDlgItem(kNameEdit)) {
    edit->SendMessage(EM_SETSEL, 0, -1);
    edit->SetFocus();
  }
  // FALSE tells the dialog manager to keep the focus set above.
  return FALSE;
}

void CRenameDlg::OnOK() {
  m_name = Trimmed(ZorGetWindowText(::GetDlgItem(m_hWnd, kNameEdit)));
  CDialog::OnOK();
}
