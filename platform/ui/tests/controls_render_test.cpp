// Every standard control drawn in a dialog, for a person to look at; each
// one's text must show in the picture.
#include <gtest/gtest.h>

#include "ui/afxcmn.h"
#include "zortest/control_host.h"
#include "zortest/snapshot.h"

namespace {

// Each control gets its text or state through the message route that suits its kind, and the
// finished dialog is compared as one picture. The filling has to come before the snapshot, since a
// list left empty or a bar left at zero would show nothing to look at.
TEST(ControlsRender, EveryControlShowsItsText) {
  using K = ZorControlKind;
  ZorDialogTemplate t{1, "Controls", 300, 190, {}};
  // The dialog is 300 by 190, and the controls reach 285 across (160 + 125) and 184 down (170 +
  // 14); a new one has to stay inside that. Later calls find controls by id, so ids must stay
  // unique.
  t.controls = {
      ZorControlAt(K::Static, 10, "&Left label:", 7, 7, 60, 8),
      ZorControlAt(K::Static, 11, "Centred sunken", 70, 6, 80, 10, SS_CENTER | SS_SUNKEN),
      ZorControlAt(K::Edit, 12, "IBM", 160, 5, 60, 12, ES_UPPERCASE),
      ZorControlAt(K::Edit, 13, "secret", 225, 5, 60, 12, ES_PASSWORD),
      ZorControlAt(K::GroupBox, 14, "Sort by", 7, 22, 140, 46),
      ZorControlAt(K::AutoRadioButton, 15, "Most Recent", 14, 32, 70, 10, WS_GROUP),
      ZorControlAt(K::AutoRadioButton, 16, "A&cronym", 14, 44, 70, 10),
      ZorControlAt(K::AutoCheckBox, 17, "On demand", 14, 56, 70, 10),
      ZorControlAt(K::ComboBox, 18, "", 160, 22, 80, 60, CBS_SORT),
      ZorControlAt(K::ListBox, 19, "", 160, 40, 125, 34, LBS_NOTIFY | WS_VSCROLL),
      ZorControlAt(K::ListView, 20, "", 7, 76, 278, 50),
      ZorControlAt(K::Progress, 21, "", 7, 132, 278, 8),
      ZorControlAt(K::Edit, 22, "A multi-line edit whose text wraps onto a second line", 7, 145, 140, 20,
              ES_MULTILINE),
      ZorControlAt(K::DefPushButton, IDOK, "OK", 160, 170, 50, 14),
      ZorControlAt(K::OwnerDrawButton, IDCANCEL, "Cancel", 220, 170, 50, 14),
  };
  HWND dlg = ZorCreateDialog(t, nullptr, nullptr, 0);
  ASSERT_TRUE(dlg);
  CheckDlgButton(dlg, 15, BST_CHECKED);
  CheckDlgButton(dlg, 17, BST_CHECKED);
  for (const char* s : {"Market", "Limit", "Stop"}) SendDlgItemMessage(dlg, 18, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  // CBS_SORT orders the strings as they arrive, so index 0 is "Limit", not "Market", which was
  // added first.
  SendDlgItemMessage(dlg, 18, CB_SETCURSEL, 0, 0);
  for (const char* s : {"RAV;01;1001;1", "RAV;01;1002;1", "RAV;02;2001;7", "RAV;02;2002;7"})
    SendDlgItemMessage(dlg, 19, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendDlgItemMessage(dlg, 19, LB_SETCURSEL, 1, 0);
  CListCtrl list;
  ASSERT_TRUE(list.SubclassDlgItem(20, CWnd::FromHandle(dlg)));
  list.InsertColumn(0, "Module");
  list.InsertColumn(1, "Version");
  list.InsertColumn(2, "Path");
  list.InsertItem(0, "libZorCom.so");
  list.SetItemText(0, 1, "2.1.0.7");
  list.SetItemText(0, 2, "/opt/zor/lib");
  // Comes after the cells are filled, because the width is worked out from the header and the text
  // present at the time.
  for (int c = 0; c < 3; ++c) list.SetColumnWidth(c, LVSCW_AUTOSIZE_USEHEADER);
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  list.UnsubclassWindow();
  // The bar's default range is 0 to 100, so this fills three fifths of it.
  SendDlgItemMessage(dlg, 21, PBM_SETPOS, 60, 0);
  ShowWindow(dlg, SW_SHOW);
  // The progress bar and the list view's cells are no window text of their own.
  EXPECT_TRUE(zortest::Snapshot(dlg, "controls"));
  DestroyWindow(dlg);
}

}  // namespace
