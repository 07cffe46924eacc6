// The group manager's resources: dialog 166 and its accelerator table 170,
// the import dialog 172, the pop-up menus 169 and 171, string 130, and the
// ids of their controls and commands. Built once; any thread reads them.
#pragma once
#include "ui/accel.h"
#include "ui/dialog.h"
#include "ui/menu.h"

namespace matdlg {

// Dialog 166.
constexpr int IDC_FIND_ACCOUNT = 216;
constexpr int IDC_AVAILABLE_ACCOUNTS = 410;
constexpr int IDC_SELECTED_ACCOUNTS = 411;
constexpr int IDC_ADD = 412;
constexpr int IDC_ADD_ALL = 413;
constexpr int IDC_REMOVE = 414;
constexpr int IDC_REMOVE_ALL = 415;
constexpr int IDC_NEW_SAVE = 418;
constexpr int IDC_GROUPS = 419;
constexpr int IDC_DELETE = 420;
constexpr int IDC_RENAME = 421;
constexpr int IDC_GROUP_NAME = 422;
constexpr int IDC_MODIFY = 423;
constexpr int IDC_LABEL_AVAILABLE = 424;
constexpr int IDC_LABEL_SELECTED = 425;
constexpr int IDC_LABEL_GROUP = 426;
constexpr int IDC_RIGHT_DIVIDER = 427;
constexpr int IDC_LEFT_DIVIDER = 428;
constexpr int IDC_INCLUDE_ASSIGNED = 433;
// Dialog 172.
constexpr int IDC_IMPORT_USER = 309;

// Commands of the accelerators and the menus.
constexpr UINT ID_EDIT_COPY = 32768;
constexpr UINT ID_EDIT_PASTE = 32769;
constexpr UINT ID_EDIT_SELECT_ALL = 32770;
constexpr UINT ID_MODIFY_PCT = 32771;
constexpr UINT ID_IMPORT_USER_GROUPS = 32772;
constexpr UINT ID_DELETE_ALL_USER_GROUPS = 32773;
constexpr UINT ID_DELETE_USER_GROUPS_0 = 32775;  // the first of the users' commands
constexpr UINT ID_DELETE_USER_GROUPS_LAST = 32784;
constexpr int kMaxDeleteUsers = 9;  // users listed in "&Delete user groups"

// String 130.
constexpr const char* kUserMustDiffer = "Username must differ from current user!";

const ZorDialogTemplate& GroupManagerTemplate();    // 166
const ZorDialogTemplate& ImportUserGroupsTemplate();  // 172
const ZorAcceleratorTemplate& GroupManagerAccelerators();  // 170
const ZorMenuTemplate& AccountListsMenu();  // 169
const ZorMenuTemplate& AdminMenu();         // 171

}  // namespace matdlg
