/*
 * Builds the dialog from an in-memory template made on first use; Cancel destroys the window, and
 * the window's end is passed to the owner, which deletes the dialog object.
 */
#include "CMATGroupMgrDlg.h"

#include "CZorMATGroups.h"

namespace {
const ZorDialogTemplate& GroupManagerTemplate() {
  static const ZorDialogTemplate resource = [] {
    ZorDialogTemplate t{CMATGroupMgrDlg::kResourceId, "MAT Group Manager", 400, 250, {}};
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_CENTER;
    return t;
  }();
  return resource;
}
}  // namespace

CMATGroupMgrDlg::CMATGroupMgrDlg(CZorMATGroups* owner) : CDialog(GroupManagerTemplate()), m_pOwner(owner) {}

void CMATGroupMgrDlg::OnCancel() { DestroyWindow(); }

void CMATGroupMgrDlg::PostNcDestroy() { m_pOwner->OnGroupMgrDlgPostNcDestroy(); }
