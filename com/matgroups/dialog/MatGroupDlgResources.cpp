/*
 * Builds the dialogs, accelerator table and menus of the group manager as constant data in code.
 * Each function keeps its resource in a local static, made on the first call and returned by
 * reference, so callers share one object. The accelerators and the account lists' menu use the
 * same command ids, so Ctrl+C and the Copy item arrive as the same command.
 */
#include "MatGroupDlgResources.h"

namespace matdlg {

const ZorDialogTemplate& GroupManagerTemplate() {
  // C++ runs a local static's initializer once even if threads race to the first call. The lambda
  // is there because the template needs more steps after its construction.
  static const ZorDialogTemplate resource = [] {
    using K = ZorControlKind;
    // Shared by both list views: the selection stays visible without focus, and labels can be
    // edited in place. The groups list adds single selection and drops its header.
    constexpr DWORD kListView = LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS;
    ZorDialogTemplate t{166, "MAT Group Manager", 442, 123, {}};
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    // On a Windows dialog the order of the controls is the tab order, and a label's mnemonic moves
    // to the next control that takes focus, so the "&Find Account:" label stands right before its
    // edit box.
    t.controls = {
        ZorControlAt(K::Static, IDC_STATIC, "&MAT Groups:", 7, 6, 46, 8),
        ZorControlAt(K::ListView, IDC_GROUPS, "", 7, 16, 91, 66, kListView | LVS_SINGLESEL | LVS_NOCOLUMNHEADER,
                     WS_EX_CLIENTEDGE),
        ZorControlAt(K::PushButton, IDC_DELETE, "&Delete", 7, 86, 43, 14),
        ZorControlAt(K::PushButton, IDC_MODIFY, "&Modify >>", 7, 103, 43, 14),
        ZorControlAt(K::PushButton, IDC_RENAME, "&Rename", 56, 86, 43, 14),
        ZorControlAt(K::PushButton, IDC_NEW_SAVE, "&New >>", 56, 103, 43, 14),
        ZorControlAt(K::OwnerDrawButton, IDC_LEFT_DIVIDER, "", 104, 6, 6, 111),
        ZorControlAt(K::Static, IDC_LABEL_GROUP, "&Group:", 116, 8, 21, 8),
        ZorControlAt(K::Edit, IDC_GROUP_NAME, "", 137, 6, 114, 12, ES_AUTOHSCROLL | WS_BORDER),
        ZorControlAt(K::Static, IDC_LABEL_SELECTED, "&Selected Accounts:", 116, 22, 74, 8),
        ZorControlAt(K::OwnerDrawButton, IDC_RIGHT_DIVIDER, "", 257, 6, 6, 111),
        ZorControlAt(K::Static, IDC_STATIC, "&Find Account:", 268, 6, 39, 8),
        ZorControlAt(K::Edit, IDC_FIND_ACCOUNT, "", 268, 16, 53, 13, ES_UPPERCASE | ES_AUTOHSCROLL | WS_BORDER),
        ZorControlAt(K::Static, IDC_LABEL_AVAILABLE, "A&vailable Accounts:", 327, 6, 89, 8),
        ZorControlAt(K::ListBox, IDC_AVAILABLE_ACCOUNTS, "", 327, 16, 108, 93,
                     LBS_SORT | LBS_EXTENDEDSEL | LBS_NOTIFY | WS_VSCROLL, WS_EX_CLIENTEDGE),
        ZorControlAt(K::PushButton, IDC_ADD, "< &Add", 268, 37, 53, 14),
        ZorControlAt(K::PushButton, IDC_ADD_ALL, "<< Add A&ll", 268, 53, 53, 14),
        ZorControlAt(K::PushButton, IDC_REMOVE, "Rem&ove >", 268, 74, 53, 14),
        ZorControlAt(K::PushButton, IDC_REMOVE_ALL, "Remo&ve All >>", 268, 90, 53, 14),
        ZorControlAt(K::AutoCheckBox, IDC_INCLUDE_ASSIGNED, "&Include assigned accounts", 326, 108, 102, 10),
        ZorControlAt(K::ListView, IDC_SELECTED_ACCOUNTS, "", 115, 32, 137, 85, kListView, WS_EX_CLIENTEDGE),
    };
    // Found by id, not by position, so the entries above can be reordered; the name box starts out
    // disabled.
    for (ZorControlTemplate& c : t.controls)
      if (c.id == IDC_GROUP_NAME) c.disabled = true;
    return t;
  }();
  return resource;
}

const ZorDialogTemplate& ImportUserGroupsTemplate() {
  static const ZorDialogTemplate resource = [] {
    using K = ZorControlKind;
    ZorDialogTemplate t{172, "Import user groups", 175, 50, {}};
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER;
    t.exStyle = WS_EX_CLIENTEDGE;
    // OK is the default button, so Enter in the name box presses it; the box turns typed letters
    // into capitals.
    t.controls = {
        ZorControlAt(K::Static, IDC_STATIC, "Import source &username:", 7, 9, 78, 8),
        ZorControlAt(K::Edit, IDC_IMPORT_USER, "", 89, 8, 78, 12, WS_BORDER | ES_UPPERCASE | ES_AUTOHSCROLL),
        ZorControlAt(K::DefPushButton, IDOK, "OK", 30, 29, 50, 14),
        ZorControlAt(K::PushButton, IDCANCEL, "Cancel", 91, 29, 50, 14),
    };
    return t;
  }();
  return resource;
}

const ZorAcceleratorTemplate& GroupManagerAccelerators() {
  // FVIRTKEY matches the key itself, whatever Caps Lock says; without FCONTROL a plain A, C or V
  // would fire the command.
  static const ZorAcceleratorTemplate resource{170,
                                               {{FVIRTKEY | FCONTROL, 'A', ID_EDIT_SELECT_ALL},
                                                {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
                                                {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE}}};
  return resource;
}

const ZorMenuTemplate& AccountListsMenu() {
  // The text after the tab only shows the shortcut; the accelerator table makes it work. The
  // commands lie in the submenu of the one outer item.
  static const ZorMenuTemplate resource{169,
                                        {{"POPUP",
                                          0,
                                          MF_POPUP,
                                          {{"&Modify %Mod", ID_MODIFY_PCT},
                                           ZorMenuSeparator(),
                                           {"&Copy\tCtrl+C", ID_EDIT_COPY},
                                           {"&Paste\tCtrl+V", ID_EDIT_PASTE},
                                           ZorMenuSeparator(),
                                           {"Select A&ll\tCtrl+A", ID_EDIT_SELECT_ALL}}}}};
  return resource;
}

const ZorMenuTemplate& AdminMenu() {
  // Only the first per-user command is in the template. Ids 32775 to 32784 belong to that range,
  // so a new command needs an id outside it.
  static const ZorMenuTemplate resource{171,
                                        {{"POPUP",
                                          0,
                                          MF_POPUP,
                                          {{"&Import user groups...", ID_IMPORT_USER_GROUPS},
                                           {"&Delete user groups",
                                            0,
                                            MF_POPUP,
                                            {{"&All", ID_DELETE_ALL_USER_GROUPS},
                                             ZorMenuSeparator(),
                                             {"ID_DELETE_USER_GROUPS_0", ID_DELETE_USER_GROUPS_0}}}}}}};
  return resource;
}

}  // namespace matdlg
