// CMATGroupMgrDlg: the modeless "MAT Group Manager" window (dialog 166) of
// the group collection, one per process. For now an empty window: the
// group editing it will hold comes later. Made, shown and destroyed by its
// collection on the session module's queue thread, whose message pump
// serves it; closing it destroys the window, and the collection then
// deletes the object.
#pragma once
#include "ui/afxwin.h"

class CZorMATGroups;

class CMATGroupMgrDlg : public CDialog {
 public:
  static constexpr int kResourceId = 166;

  explicit CMATGroupMgrDlg(CZorMATGroups* owner);

 protected:
  // Modeless: Escape and the close box destroy the window.
  void OnCancel() override;
  void PostNcDestroy() override;

 private:
  CZorMATGroups* m_pOwner;  // outlives the window: it destroys it first
};
