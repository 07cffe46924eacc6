// The group manager: set-up, the state machine, names, the groups list and
// the panels. The account lists, the clipboard, the menus and the import
// are in CMATGroupMgrDlgAccounts.cpp.
#include "CMATGroupMgrDlg.h"

#include <algorithm>
#include <cstdio>

#include "CZorComApp.h"
#include "CZorComMgr.h"
#include "CZorMATGroups.h"
#include "MatDlgText.h"
#include "MatGroupText.h"
#include "MatGroupDlgResources.h"
#include "win/screen.h"
#include "zddll.h"
#include "zorcommon/CHookedMsgBox.h"

using namespace matdlg;

CMATGroupMgrDlg::CMATGroupMgrDlg(CZorMATGroups* owner, CWnd* parent)
    : CDialog(GroupManagerTemplate(), parent),
      m_pOwner(owner),
      m_session(owner->Session()),
      m_hAccel(ZorLoadAccelerators(GroupManagerAccelerators())) {
  m_strFallbackName = m_strNamePrefix + "???";
  zd_sev_msg(ZD_TRACE, "CMATGroupMgrDlg() tid=0x%x\n", static_cast<unsigned>(GetCurrentThreadId()));
}

CMATGroupMgrDlg::~CMATGroupMgrDlg() {
  zd_sev_msg(ZD_TRACE, "~CMATGroupMgrDlg() tid=0x%x\n", static_cast<unsigned>(GetCurrentThreadId()));
  if (m_hAccel) DestroyAcceleratorTable(m_hAccel);
}

BOOL CMATGroupMgrDlg::PreTranslateMessage(MSG* msg) {
  if (m_hAccel && TranslateAccelerator(m_hWnd, m_hAccel, msg)) return TRUE;
  return CDialog::PreTranslateMessage(msg);
}

// Runs for every UpdateData, in both directions. UpdateData(TRUE) therefore serves as a refresh
// too: the check box is read into m_bIncludeAssignedAccts and the buttons are recomputed.
// UpdateButtons comes last because it needs the controls attached.
void CMATGroupMgrDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_GROUPS, m_lstGroups);
  DDX_Control(dx, IDC_AVAILABLE_ACCOUNTS, m_lbAvailableAccounts);
  DDX_Control(dx, IDC_SELECTED_ACCOUNTS, m_lstSelectedAccounts);
  DDX_Control(dx, IDC_GROUP_NAME, m_edtGroupName);
  DDX_Control(dx, IDC_NEW_SAVE, m_btnNewSave);
  DDX_Control(dx, IDC_MODIFY, m_btnModify);
  DDX_Control(dx, IDC_ADD, m_btnAdd);
  DDX_Control(dx, IDC_ADD_ALL, m_btnAddAll);
  DDX_Control(dx, IDC_REMOVE, m_btnRemove);
  DDX_Control(dx, IDC_REMOVE_ALL, m_btnRemoveAll);
  DDX_Control(dx, IDC_DELETE, m_btnDelete);
  DDX_Control(dx, IDC_RENAME, m_btnRename);
  DDX_Control(dx, IDC_FIND_ACCOUNT, m_edtFindAccount);
  DDX_Control(dx, IDC_LABEL_AVAILABLE, m_lblAvailable);
  DDX_Control(dx, IDC_LABEL_SELECTED, m_lblSelected);
  DDX_Control(dx, IDC_LABEL_GROUP, m_lblGroup);
  DDX_Control(dx, IDC_LEFT_DIVIDER, m_btnLeftDivider);
  DDX_Control(dx, IDC_RIGHT_DIVIDER, m_btnRightDivider);
  int include = m_bIncludeAssignedAccts;
  DDX_Check(dx, IDC_INCLUDE_ASSIGNED, include);
  m_bIncludeAssignedAccts = include;
  UpdateButtons();
}

void CMATGroupMgrDlg::PostNcDestroy() {
  CDialog::PostNcDestroy();
  m_pOwner->OnGroupMgrDlgPostNcDestroy();  // deletes this object
}

// The base call attaches the controls through DoDataExchange, so the button texts and Init must
// come after it.
BOOL CMATGroupMgrDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  zd_sev_msg(ZD_TRACE, "CMATGroupMgrDlg::OnInitDialog tid=0x%x\n", static_cast<unsigned>(GetCurrentThreadId()));
  m_btnNewSave.SetButtonTexts("New >>", "Save");
  m_btnModify.SetButtonTexts("Modify >>", "Save");
  Init();
  ShowFullyExpandedArea(TRUE);
  UpdateButtons();
  return TRUE;
}

void CMATGroupMgrDlg::Init() {
  m_edtGroupName.SetLimitText(static_cast<UINT>(m_nMaxNameLength));
  for (CMatBtnDivider* divider : {&m_btnLeftDivider, &m_btnRightDivider}) {
    RECT r{};
    divider->GetWindowRect(&r);
    ScreenToClient(&r);
    divider->MoveWindow(r.left, r.top, GetSystemMetrics(SM_CXVSCROLL) - 4, r.bottom - r.top);
  }
  RECT client{};
  m_lstGroups.GetClientRect(&client);
  m_lstGroups.InsertColumn(0, "", LVCFMT_LEFT, client.right - client.left);
  LONG count = 0;
  m_pOwner->get_Count(&count);
  // An empty collection gets the built-in group here, before UpdateGroupsLB, so that the list
  // already shows it.
  if (count == 0) m_pOwner->CreateAllAccountsGroup();
  UpdateGroupsLB();
  LoadAvailAccountsLB();
  m_lstSelectedAccounts.InsertColumns();
}

// Closing drops what is pending: no finish action runs.
void CMATGroupMgrDlg::OnCancel() { DestroyWindow(); }
void CMATGroupMgrDlg::OnClose() { DestroyWindow(); }

// Handles menu and accelerator commands, then the search box, then button clicks; what none of
// them takes goes to the base class. A menu command has code 0, just as BN_CLICKED has, so it is
// lParam 0 that tells it from a button.
BOOL CMATGroupMgrDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = static_cast<UINT>(wParam & 0xFFFF);
  const WORD code = static_cast<WORD>(wParam >> 16);
  // Menus and accelerators (lParam 0: no control sent it).
  if (lParam == 0 && code <= 1) {
    switch (id) {
      case ID_EDIT_COPY: OnCopy(); return TRUE;
      case ID_EDIT_PASTE: OnPaste(); return TRUE;
      case ID_EDIT_SELECT_ALL: OnSelectAll(); return TRUE;
      case ID_MODIFY_PCT: OnModifyPct(); return TRUE;
      case ID_IMPORT_USER_GROUPS: OnImportUserGroups(); return TRUE;
      case ID_DELETE_ALL_USER_GROUPS: DeleteUserGroups(GetImportedUserGroups()); return TRUE;
      default:
        if (id >= ID_DELETE_USER_GROUPS_0 && id <= ID_DELETE_USER_GROUPS_LAST) {
          OnDeleteUserGroups(id);
          return TRUE;
        }
        break;
    }
  }
  if (code == EN_CHANGE && id == IDC_FIND_ACCOUNT) {
    OnFindAccountChange();
    return TRUE;
  }
  if (code != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (id) {
    case IDC_NEW_SAVE:
      if (m_btnNewSave.GetState() == 0)
        OnNewGroupClick();
      else
        OnSaveNewGroupClick();
      return TRUE;
    case IDC_MODIFY: OnModifyGroupClick(); return TRUE;
    case IDC_DELETE: OnDeleteGroup(); return TRUE;
    case IDC_RENAME: OnRenameGroup(); return TRUE;
    case IDC_ADD:
      AddAccounts(FALSE);
      OnAdd();
      return TRUE;
    case IDC_ADD_ALL:
      AddAccounts(TRUE);
      UpdateData(TRUE);
      return TRUE;
    case IDC_REMOVE:
      RemoveAccounts(FALSE);
      OnRemove();
      return TRUE;
    case IDC_REMOVE_ALL:
      RemoveAccounts(TRUE);
      UpdateData(TRUE);
      return TRUE;
    case IDC_LEFT_DIVIDER: OnLeftDivider(); return TRUE;
    case IDC_RIGHT_DIVIDER: OnRightDivider(); return TRUE;
    case IDC_INCLUDE_ASSIGNED: OnIncludeAssigned(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

BOOL CMATGroupMgrDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
  if (!nm) return FALSE;
  *result = 0;
  if (nm->idFrom == static_cast<UINT_PTR>(IDC_GROUPS)) {
    switch (nm->code) {
      case LVN_BEGINLABELEDIT: OnRenameGroupInListView(); return TRUE;
      case LVN_ENDLABELEDIT: OnGroupsEndLabelEdit(reinterpret_cast<const NMLVDISPINFO*>(lParam)); return TRUE;
      case LVN_ITEMCHANGING: UpdateData(FALSE); return TRUE;
      case LVN_ITEMCHANGED: {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // Acts only on a row that turns from unselected to selected, so a deselection or a focus
        // change opens nothing. An in-list rename selects the renamed row itself after the refill,
        // and opening the group then would switch the state in the middle of the rename.
        if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) &&
            !(change->uOldState & LVIS_SELECTED) && m_state != STATE_RENAME_GROUP_IN_LIST_VIEW) {
          m_nCurGroupIndex = SelectedGroupIndex();
          OnModifyGroupByListCtrlClick();
        }
        return TRUE;
      }
      case NM_DBLCLK:
        m_nCurGroupIndex = SelectedGroupIndex();
        OnModifyGroupByListCtrlDoubleClick();
        return TRUE;
      case LVN_BEGINDRAG: *result = m_lstGroups.OnBeginDrag(reinterpret_cast<const NMLISTVIEW*>(lParam)); return TRUE;
      default: return FALSE;
    }
  }
  if (nm->idFrom == static_cast<UINT_PTR>(IDC_SELECTED_ACCOUNTS)) {
    switch (nm->code) {
      case LVN_BEGINLABELEDIT: *result = OnSelectedBeginLabelEdit(); return TRUE;
      case LVN_ENDLABELEDIT: FinishStateEditPct(reinterpret_cast<const NMLVDISPINFO*>(lParam)); return TRUE;
      default: return FALSE;
    }
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

LRESULT CMATGroupMgrDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == CZorComMgr::GetImportResponseMessage()) return OnImportResponse(reinterpret_cast<IMPORTUSERINFO*>(lParam));
  // The two halves of lParam are signed 16-bit screen coordinates: 0xFFF6 is -10, a point left of
  // or above the primary screen's origin. Without the casts it would be read as 65526.
  if (message == WM_CONTEXTMENU) {
    OnContextMenu(reinterpret_cast<HWND>(wParam),
                  POINT{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)});
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

// The state machine.

void CMATGroupMgrDlg::SetState(STATE state) {
  // m_state changes first because UpdateData ends in UpdateButtons, which reads it. A setter may
  // call SetState again, so on return m_state can be a later state than the one asked for:
  // STATE_NEW_GROUP ends as STATE_WAIT_CLICK_SAVE_NEW_GROUP.
  m_state = state;
  UpdateData(TRUE);
  switch (state) {
    case STATE_NEW_GROUP: SetStateNewGroup(); break;
    case STATE_WAIT_CLICK_SAVE_NEW_GROUP: SetStateWaitClickSaveNewGroup(); break;
    case STATE_MODIFY_GROUP_BY_BTN: SetStateModifyGroupByBtn(); break;
    case STATE_MODIFY_GROUP_BY_LIST_CTRL_CLICK:
    case STATE_MODIFY_GROUP_BY_LIST_CTRL_DOUBLE_CLICK: SetStateModifyGroupByListCtrlClick(); break;
    case STATE_DELETE_GROUP: SetStateDeleteGroup(); break;
    case STATE_RENAME_GROUP: SetStateRenameGroup(); break;
    case STATE_RENAME_GROUP_IN_LIST_VIEW: SetStateRenameGroupInListView(); break;
    default: break;  // none, and the states entered only by their own setters
  }
}

// Commits or drops what the current state has pending, so a group command calls it before it
// touches m_pCurGroup or the controls. On a click on another row, m_pCurGroup is still the old
// group here, and the rows are saved to that group before the new one is loaded. The modify,
// delete and rename branches leave m_state as it is; the command sets the next one.
void CMATGroupMgrDlg::FinishCurrentState() {
  switch (m_state) {
    case STATE_NEW_GROUP: FinishStateNewGroup(); break;
    case STATE_WAIT_CLICK_SAVE_NEW_GROUP: FinishStateWaitSaveNewGroupClick(); break;
    case STATE_WAIT_CLICK_NEW_GROUP: m_state = STATE_NEW_GROUP; break;
    case STATE_MODIFY_GROUP_BY_BTN:
    case STATE_MODIFY_GROUP_BY_LIST_CTRL_CLICK:
    case STATE_MODIFY_GROUP_BY_LIST_CTRL_DOUBLE_CLICK:
    case STATE_WAIT_CLICK_SAVE_MODIFIED_GROUP: FinishStateModifyGroup(); break;
    case STATE_DELETE_GROUP: FinishStateDeleteGroup(); break;
    case STATE_RENAME_GROUP: FinishStateRenameGroup(); break;
    default: break;  // none; an in-place rename ends with its editor
  }
  UpdateData(TRUE);
}

// Tells whether a state may be entered with the row now selected. For STATE_DELETE_GROUP it also
// asks the user, with No as the default button, so it must be called just once per command.
// AllAccounts can be neither renamed nor deleted.
BOOL CMATGroupMgrDlg::CanDo(STATE state) {
  const int selected = SelectedGroupIndex();
  std::string name;
  if (selected >= 0) m_lstGroups.GetGroupName(selected, name);
  const bool allAccounts = name == MatUtf8(CZorMATGroups::GetAllAccountsName());
  switch (state) {
    case STATE_MODIFY_GROUP_BY_BTN:
    case STATE_MODIFY_GROUP_BY_LIST_CTRL_CLICK:
    case STATE_MODIFY_GROUP_BY_LIST_CTRL_DOUBLE_CLICK: return selected >= 0;
    case STATE_NEW_GROUP: return m_lbAvailableAccounts.GetCount() > 0;
    case STATE_RENAME_GROUP:
    case STATE_RENAME_GROUP_IN_LIST_VIEW: return selected >= 0 && !allAccounts;
    case STATE_DELETE_GROUP: {
      if (selected < 0 || allAccounts) return FALSE;
      const std::string question = "Remove " + name + "?";
      const bool yes = ZorComMessageBox(question.c_str(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
      if (m_lstSelectedAccounts.IsWindowVisible()) UpdateSelectedAccountsLBWithCurGroup();
      return yes;
    }
    default: return FALSE;
  }
}

// Starts a draft that exists only in the controls until SaveNewGroup. The selected rows are
// cleared before LoadAvailAccountsLB, which leaves out accounts it finds there. A proposed name
// not yet used is offered again, so an abandoned draft does not use up a number. m_pCurGroup is
// dropped so that nothing of the draft is applied to the group shown before.
void CMATGroupMgrDlg::SetStateNewGroup() {
  m_state = STATE_NEW_GROUP;
  m_lstSelectedAccounts.DeleteAllItems();
  if (m_strProposedName.empty()) m_strProposedName = CreateNextGroupName();
  m_edtGroupName.SetWindowText(m_strProposedName);
  m_pCurGroup = nullptr;
  m_btnNewSave.SetState(0);
  LoadAvailAccountsLB();
  SetState(STATE_WAIT_CLICK_SAVE_NEW_GROUP);
}

void CMATGroupMgrDlg::SetStateWaitClickSaveNewGroup() {
  m_btnNewSave.SetState(1);
  // This makes leaving the draft drop it: only OnSaveNewGroupClick sets the flag again.
  m_bSaveClicked = FALSE;
}

void CMATGroupMgrDlg::SetStateWaitClickNewGroup() {
  m_state = STATE_WAIT_CLICK_NEW_GROUP;
  m_lstSelectedAccounts.DeleteAllItems();
  m_btnNewSave.SetState(0);
}

void CMATGroupMgrDlg::SetStateModifyGroupByBtn() {
  SaveSelectedGroupReference();
  UpdateSelectedAccountsLBWithCurGroup();
  m_edtGroupName.EnableWindow(FALSE);
  m_btnModify.SetState(0);
  SetState(STATE_WAIT_CLICK_SAVE_MODIFIED_GROUP);
}

void CMATGroupMgrDlg::SetStateModifyGroupByListCtrlClick() {
  SaveSelectedGroupReference();
  UpdateSelectedAccountsLBWithCurGroup();
  m_edtGroupName.EnableWindow(FALSE);
}

// The new name is typed in the row's label editor. The edit message is posted, so it arrives after
// this command is done and then raises LVN_BEGINLABELEDIT. That finishes this state, where
// FinishStateRenameGroup changes nothing because the edit box still holds the current name, which
// counts as used, and moves on to STATE_RENAME_GROUP_IN_LIST_VIEW.
void CMATGroupMgrDlg::SetStateRenameGroup() {
  SaveSelectedGroupReference();
  UpdateSelectedAccountsLBWithCurGroup();
  EnableControls({IDC_AVAILABLE_ACCOUNTS, IDC_SELECTED_ACCOUNTS, IDC_ADD, IDC_ADD_ALL, IDC_REMOVE, IDC_REMOVE_ALL,
                  IDC_GROUP_NAME},
                 FALSE);
  m_lstGroups.SetFocus();
  m_lstGroups.PostMessage(LVM_EDITLABEL, static_cast<WPARAM>(m_nCurGroupIndex), 0);
}

void CMATGroupMgrDlg::SetStateRenameGroupInListView() {
  SaveSelectedGroupReference();
  UpdateSelectedAccountsLBWithCurGroup();
  EnableControls({IDC_AVAILABLE_ACCOUNTS, IDC_SELECTED_ACCOUNTS, IDC_ADD, IDC_ADD_ALL, IDC_REMOVE, IDC_REMOVE_ALL},
                 FALSE);
}

// Removes the group, refills the list and selects the row that took the deleted one's place. With
// five rows, deleting index 1 selects the row that moved up to 1, while deleting index 4 leaves a
// count of 4 and so goes to row 0.
void CMATGroupMgrDlg::SetStateDeleteGroup() {
  SaveSelectedGroupReference();
  // The question in CanDo may have stood for a while, and another thread may have removed the
  // group meanwhile; the lookup then gives null.
  if (!m_pCurGroup || IsCurGroupAllAccountsGroup()) return;
  m_pOwner->Remove(m_pCurGroup);
  m_lstSelectedAccounts.DeleteAllItems();
  m_edtGroupName.SetWindowText("");
  UpdateGroupsLB();
  if (m_lstGroups.GetItemCount() > 0) {
    if (m_nCurGroupIndex == m_lstGroups.GetItemCount()) m_nCurGroupIndex = 0;  // the deleted row was the last
    // Told as a click on the row: the group opens.
    m_lstGroups.SetItemState(m_nCurGroupIndex, LVIS_SELECTED, LVIS_SELECTED);
    SaveSelectedGroupReference();
  } else {
    m_nCurGroupIndex = -1;
    m_pCurGroup = nullptr;
    UpdateButtons();  // nothing is left to modify, rename or delete
  }
}

// Makes the group and adds its accounts under one hold of the collection's lock, so a thread that
// takes that lock does not find it half filled. The name and the rows are read before the controls
// are cleared. When Add returns null no account is added, and the row put in the list goes again
// as UpdateGroupsLB rebuilds it from the collection. The result is true in either case.
bool CMATGroupMgrDlg::SaveNewGroup() {
  const std::string name = m_edtGroupName.GetWindowText();
  MatGroupEvents events;
  m_pOwner->LockItems();
  if (TZorPtr<CZorMATGroup> group = m_pOwner->Add(MatWide(name), events)) {
    for (int i = 0; i < m_lstSelectedAccounts.GetItemCount(); ++i)
      group->AddAccount(MatWide(m_lstSelectedAccounts.GetAccount(i)), PctOfCell(m_lstSelectedAccounts.GetPercent(i)),
                        events);
  }
  m_lstGroups.AddGroupName(name);
  if (name == m_strProposedName) m_strProposedName.clear();  // the next new group gets a fresh one
  m_lstSelectedAccounts.DeleteAllItems();
  m_edtGroupName.SetWindowText("");
  m_pOwner->UnlockItems();
  // Announced once every lock is left.
  m_pOwner->FireEvents(events);
  UpdateGroupsLB();
  return true;
}

// A draft is saved only after a click on Save and only when it is valid. In either case
// SetStateWaitClickNewGroup then clears the rows.
void CMATGroupMgrDlg::FinishStateWaitSaveNewGroupClick() {
  if (m_bSaveClicked && IsValidNewGroup()) SaveNewGroup();
  SetStateWaitClickNewGroup();
}

void CMATGroupMgrDlg::FinishStateNewGroup() {
  if (!m_bSaveClicked) {
    m_btnNewSave.SetState(0);
    return;
  }
  if (IsValidNewGroup()) SaveNewGroup();
}

// The collection stays locked over the comparison and the changes; the gathered events go out only
// after UnlockItems, so that a sink can call back in.
void CMATGroupMgrDlg::FinishStateModifyGroup() {
  MatGroupEvents events;
  m_pOwner->LockItems();
  AddRemoveAccountsFromCurGroup(events);
  m_pOwner->UnlockItems();
  m_pOwner->FireEvents(events);
}

void CMATGroupMgrDlg::FinishStateDeleteGroup() { m_edtGroupName.SetWindowText(""); }

// An unchanged name already stops at IsValidGroupName, since the group's own name counts as used.
// After a rename the list is sorted anew, so the row's index has to be looked up again.
void CMATGroupMgrDlg::FinishStateRenameGroup() {
  const std::string text = MatTrim(m_edtGroupName.GetWindowText());
  m_edtGroupName.SetWindowText(text);
  if (!IsValidGroupName(text) || !m_pCurGroup) return;
  const std::string current = MatUtf8(m_pCurGroup->Name());
  if (current == text || current == MatUtf8(CZorMATGroups::GetAllAccountsName())) return;
  m_pCurGroup->SetName(MatWide(text));
  UpdateGroupsLB();
  m_nCurGroupIndex = SetSelectionOnItem(m_lstGroups, text);
}

// Must run while the label editor still exists, that is, during LVN_ENDLABELEDIT, as the text is
// read from it. The group comes from m_pCurGroup, taken when the edit began, so it does not depend
// on the rows that the refill replaces.
void CMATGroupMgrDlg::FinishStateRenameGroupInListView() {
  CEdit* editor = m_lstGroups.GetEditControl();
  if (!editor) return;
  const std::string text = MatTrim(editor->GetWindowText());
  editor->SetWindowText(text);
  if (!IsValidGroupName(text) || !m_pCurGroup) return;
  const std::string current = MatUtf8(m_pCurGroup->Name());
  if (current == text || current == MatUtf8(CZorMATGroups::GetAllAccountsName())) return;
  m_pCurGroup->SetName(MatWide(text));
  UpdateGroupsLB();
  m_nCurGroupIndex = SetSelectionOnItem(m_lstGroups, text);
}

// Brings the group in line with the rows by account name alone. With A and B in the group and rows
// B and C, A is removed, C is added with its row's percent, and B is left as it is, percent
// included. The snapshot is taken before the first removal, so the second loop still compares with
// what the group held at the start.
void CMATGroupMgrDlg::AddRemoveAccountsFromCurGroup(MatGroupEvents& events) {
  if (!m_pCurGroup || IsCurGroupAllAccountsGroup()) return;
  std::vector<std::wstring> snapshot;
  for (const TZorPtr<CZorMATAccount>& a : m_pCurGroup->Accounts()) snapshot.push_back(a->Name());
  std::vector<CAcctPct> rows;
  for (int i = 0; i < m_lstSelectedAccounts.GetItemCount(); ++i)
    rows.emplace_back(m_lstSelectedAccounts.GetAccount(i), PctOfCell(m_lstSelectedAccounts.GetPercent(i)));
  for (const std::wstring& name : snapshot) {
    const bool kept = std::any_of(rows.begin(), rows.end(), [&](const CAcctPct& r) { return MatWide(r.m_account) == name; });
    if (!kept) m_pCurGroup->RemoveAccount(name, events);
  }
  for (const CAcctPct& row : rows) {
    const std::wstring name = MatWide(row.m_account);
    if (std::find(snapshot.begin(), snapshot.end(), name) == snapshot.end())
      m_pCurGroup->AddAccount(name, row.m_percent, events);
  }
}

// Commands.

void CMATGroupMgrDlg::OnNewGroupClick() {
  // Finishing comes before InitExpandedArea, here and in the other commands, because
  // InitExpandedArea empties the name edit that a pending save or rename still reads.
  FinishCurrentState();
  InitExpandedArea();
  ShowFullyExpandedArea(TRUE);
  SetState(STATE_NEW_GROUP);
  if (CanDo(STATE_NEW_GROUP)) {
    UpdateData(FALSE);
    m_lstGroups.UnSelectAllItems();
  }
}

void CMATGroupMgrDlg::OnSaveNewGroupClick() {
  // The flag has to be set before FinishCurrentState, which treats a draft without it as
  // abandoned.
  m_bSaveClicked = TRUE;
  FinishCurrentState();
}

void CMATGroupMgrDlg::OnModifyGroupClick() {
  FinishCurrentState();
  InitExpandedArea();
  ShowFullyExpandedArea(TRUE);
  if (CanDo(STATE_MODIFY_GROUP_BY_BTN)) SetState(STATE_MODIFY_GROUP_BY_BTN);
}

void CMATGroupMgrDlg::OnModifyGroupByListCtrlClick() {
  FinishCurrentState();
  InitExpandedArea();
  if (CanDo(STATE_MODIFY_GROUP_BY_LIST_CTRL_CLICK)) {
    SetState(STATE_MODIFY_GROUP_BY_LIST_CTRL_CLICK);
    // Follows SetState because the reload leaves out accounts already among the selected rows, and
    // SetState has just replaced those.
    LoadAvailAccountsLB();
  }
}

void CMATGroupMgrDlg::OnModifyGroupByListCtrlDoubleClick() {
  FinishCurrentState();
  InitExpandedArea();
  ShowFullyExpandedArea(TRUE);
  if (CanDo(STATE_MODIFY_GROUP_BY_LIST_CTRL_DOUBLE_CLICK)) SetState(STATE_MODIFY_GROUP_BY_LIST_CTRL_DOUBLE_CLICK);
}

void CMATGroupMgrDlg::OnRenameGroup() {
  FinishCurrentState();
  InitExpandedArea();
  if (CanDo(STATE_RENAME_GROUP)) SetState(STATE_RENAME_GROUP);
}

void CMATGroupMgrDlg::OnRenameGroupInListView() {
  FinishCurrentState();
  if (CanDo(STATE_RENAME_GROUP_IN_LIST_VIEW)) SetState(STATE_RENAME_GROUP_IN_LIST_VIEW);
}

// pszText is null when the edit was cancelled. The state ends either way, so that OnNotify acts on
// newly selected rows again.
void CMATGroupMgrDlg::OnGroupsEndLabelEdit(const NMLVDISPINFO* info) {
  // The list keeps its old label (the answer 0): the new one shows through the list's refill.
  if (info && info->item.pszText && info->item.iItem >= 0) FinishStateRenameGroupInListView();
  m_state = STATE_NONE;
  // The refill's selection was told while no row was selected yet: the buttons follow the row now selected.
  UpdateButtons();
}

void CMATGroupMgrDlg::OnDeleteGroup() {
  FinishCurrentState();
  InitExpandedArea();
  if (CanDo(STATE_DELETE_GROUP)) SetState(STATE_DELETE_GROUP);
}

void CMATGroupMgrDlg::OnIncludeAssigned() {
  // Reads the check box into m_bIncludeAssignedAccts, the member by which the reload filters.
  UpdateData(TRUE);
  LoadAvailAccountsLB();
}

void CMATGroupMgrDlg::OnLeftDivider() { ShowFullyExpandedArea(m_btnRightDivider.IsWindowVisible() ? FALSE : TRUE); }

void CMATGroupMgrDlg::OnRightDivider() {
  ShowRightExpandedArea(m_lbAvailableAccounts.IsWindowVisible() ? FALSE : TRUE);
}

// Names.

BOOL CMATGroupMgrDlg::IsValidGroupName(const std::string& name) {
  // The length is counted in bytes, so a name with two-byte UTF-8 letters reaches the limit
  // sooner. The fallback name is refused as well, so a draft that was offered it needs another
  // name before it can be saved.
  if (name.empty() || static_cast<int>(name.size()) > m_nMaxNameLength) return FALSE;
  if (name == MatUtf8(CZorMATGroups::GetAllAccountsName()) || name == m_strFallbackName) return FALSE;
  return IsGroupNameUsed(name) ? FALSE : TRUE;
}

BOOL CMATGroupMgrDlg::IsGroupNameUsed(const std::string& name) { return FindGroup(name) ? TRUE : FALSE; }

BOOL CMATGroupMgrDlg::IsValidNewGroup() {
  const std::string name = m_edtGroupName.GetWindowText();
  return IsValidGroupName(name) && !IsGroupNameUsed(name) && m_lstSelectedAccounts.GetItemCount() > 0;
}

// Counts up until a name is free; the counter is kept, so the next call goes on from there. With
// the counter at 4 it tries the prefix followed by 005. %03d sets only a minimum width, so 1000 is
// tried with four digits, and when that name is used too the fallback ends the loop.
std::string CMATGroupMgrDlg::CreateNextGroupName() {
  for (;;) {
    ++m_nNextGroupNumber;
    char name[64];
    std::snprintf(name, sizeof name, "%s%03d", m_strNamePrefix.c_str(), m_nNextGroupNumber);
    if (!IsGroupNameUsed(name)) return name;
    if (m_nNextGroupNumber >= 1000) return m_strFallbackName;
  }
}

// Finds the group by the selected row's text. m_pCurGroup is cleared first, so it is null without
// a selection or when the name is no longer in the collection, and code that uses it must test for
// that. UpdateButtons follows because it depends on the reference.
void CMATGroupMgrDlg::SaveSelectedGroupReference() {
  m_pCurGroup = nullptr;
  const int selected = SelectedGroupIndex();
  if (selected >= 0) {
    std::string name;
    m_lstGroups.GetGroupName(selected, name);
    m_pCurGroup = FindGroup(name);
  }
  UpdateButtons();
}

// A match is selected, which the list reports as LVN_ITEMCHANGED and OnNotify may act on; without
// a match the result is -1 and the selection stays.
int CMATGroupMgrDlg::SetSelectionOnItem(CListCtrl& list, const std::string& name) {
  LVFINDINFO find{LVFI_STRING, name.c_str(), 0, {}, 0};
  const int index = list.FindItem(&find, -1);
  if (index >= 0) list.SetItemState(index, LVIS_SELECTED, LVIS_SELECTED);
  return index;
}

BOOL CMATGroupMgrDlg::IsCurGroupAllAccountsGroup() {
  return m_pCurGroup && m_pCurGroup->Name() == CZorMATGroups::GetAllAccountsName();
}

int CMATGroupMgrDlg::SelectedGroupIndex() const {
  return m_lstGroups.m_hWnd ? m_lstGroups.GetNextItem(-1, LVNI_SELECTED) : -1;
}

TZorPtr<CZorMATGroup> CMATGroupMgrDlg::FindGroup(const std::string& name) { return m_pOwner->Find(MatWide(name)); }

// Works from the selection, m_state and m_pCurGroup, so it must run after a change to one of them.
// While a draft is open, modify, rename and delete are off even with a row selected, and the
// account buttons are on; those are also on for a current group other than AllAccounts. Returns at
// once while the buttons are not yet attached.
void CMATGroupMgrDlg::UpdateButtons() {
  if (!m_btnModify.m_hWnd) return;
  m_bMayCreate = TRUE;
  const bool selected = SelectedGroupIndex() >= 0;
  m_bMayModify = m_bMayDelete = m_bMayRename =
      selected && m_state != STATE_WAIT_CLICK_SAVE_NEW_GROUP && !IsCurGroupAllAccountsGroup();
  m_btnNewSave.EnableWindow(m_bMayCreate);
  m_btnModify.EnableWindow(m_bMayModify);
  m_btnRename.EnableWindow(m_bMayRename);
  m_btnDelete.EnableWindow(m_bMayDelete);
  const BOOL accounts =
      m_state == STATE_WAIT_CLICK_SAVE_NEW_GROUP || (m_pCurGroup && !IsCurGroupAllAccountsGroup()) ? TRUE : FALSE;
  for (CWnd* button : {static_cast<CWnd*>(&m_btnAdd), static_cast<CWnd*>(&m_btnAddAll),
                       static_cast<CWnd*>(&m_btnRemove), static_cast<CWnd*>(&m_btnRemoveAll)})
    button->EnableWindow(accounts);
}

// Lists.

void CMATGroupMgrDlg::UpdateGroupsLB() {
  // Held so that the rows come from one state of the collection. Emptying the list also drops the
  // selection, so a caller that needs a row selected must select it again.
  m_pOwner->LockItems();
  m_lstGroups.DeleteAllItems();
  for (const TZorPtr<CZorMATGroup>& group : m_pOwner->Groups())
    if (group) m_lstGroups.AddGroupName(MatUtf8(group->Name()));
  m_lstGroups.SortItemsAscending();
  m_pOwner->UnlockItems();
}

void CMATGroupMgrDlg::UpdateSelectedAccountsLBWithCurGroup() {
  if (!m_pCurGroup) return;
  {
    CWindowRedraw still(&m_lstSelectedAccounts);
    m_lstSelectedAccounts.DeleteAllItems();
    for (const TZorPtr<CZorMATAccount>& a : m_pCurGroup->Accounts())
      m_lstSelectedAccounts.AddRow(MatUtf8(a->Name()), PctCell(a->Percent()));
    m_lstSelectedAccounts.Resort();
  }
  m_lstSelectedAccounts.Invalidate();
  m_edtGroupName.SetWindowText(MatUtf8(m_pCurGroup->Name()));
}

void CMATGroupMgrDlg::LoadAvailAccountsLB() {
  // Emptied before the session is asked, so without accounts the list ends up empty instead of
  // showing old entries.
  m_lbAvailableAccounts.ResetContent();
  CComPtr<IZorAccounts> accounts = m_session->Accounts();
  if (!accounts) return;
  // The keys are read first: no lock of the accounts is held while the groups' are taken.
  std::vector<std::string> keys;
  accounts->LockItems();
  LONG count = 0;
  accounts->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    // Both holders are made anew in each turn: taking the address of a CComPtr or CComBSTR that
    // still holds something would leak it or trip an assertion.
    CComPtr<IZorAccount> account;
    CComBSTR key;
    if (SUCCEEDED(accounts->get_Item(i, &account)) && account && SUCCEEDED(account->get_SemiDelimited(&key)))
      keys.push_back(MatUtf8(MatText(key)));
  }
  accounts->UnlockItems();
  for (const std::string& key : keys)
    if (m_lstSelectedAccounts.FindStringExact(key) < 0) AddAcctToAvailableLB(key);
}

// Unless assigned accounts are included, an account held by a group other than AllAccounts is left
// out. An account in AllAccounts alone is listed; one in AllAccounts and in G1 is not.
void CMATGroupMgrDlg::AddAcctToAvailableLB(const std::string& account) {
  if (!m_bIncludeAssignedAccts) {
    const std::wstring wide = MatWide(account);
    for (const TZorPtr<CZorMATGroup>& group : m_pOwner->Groups())
      if (group->Name() != CZorMATGroups::GetAllAccountsName() && group->HoldsAccount(wide)) return;
  }
  if (m_lbAvailableAccounts.FindStringExact(-1, account) == LB_ERR) m_lbAvailableAccounts.AddString(account);
}

// Enables again what an earlier rename or modify left disabled; the state setter that runs next
// disables what its own state does not allow.
void CMATGroupMgrDlg::InitExpandedArea() {
  m_edtGroupName.SetWindowText("");
  EnableControls({IDC_GROUP_NAME, IDC_SELECTED_ACCOUNTS, IDC_ADD, IDC_ADD_ALL, IDC_REMOVE, IDC_REMOVE_ALL,
                  IDC_AVAILABLE_ACCOUNTS},
                 TRUE);
}

void CMATGroupMgrDlg::EnableControls(const std::vector<int>& ids, BOOL enable) {
  for (int id : ids)
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

namespace {

RECT ClientRectOf(CWnd* dialog, CWnd* control) {
  RECT r{};
  control->GetWindowRect(&r);
  dialog->ScreenToClient(&r);
  return r;
}

void SetWidth(CWnd* window, int width) {
  RECT r{};
  window->GetWindowRect(&r);
  window->SetWindowPos(nullptr, 0, 0, width, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// Shows or hides everything right of the groups list and fits the dialog's width. Open, the width
// is the available list's right edge plus the groups list's left margin plus 4, so 600 and 10 give
// 614; closed, it is the left edge of the selected list. Hiding a control does not move it, so the
// edges can be measured in either state.
void CMATGroupMgrDlg::ShowFullyExpandedArea(BOOL show) {
  for (int id : {IDC_LABEL_GROUP, IDC_GROUP_NAME, IDC_LABEL_SELECTED, IDC_SELECTED_ACCOUNTS, IDC_RIGHT_DIVIDER, IDC_ADD,
                 IDC_ADD_ALL, IDC_REMOVE, IDC_REMOVE_ALL, IDC_LABEL_AVAILABLE, IDC_AVAILABLE_ACCOUNTS})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
  if (show)
    SetWidth(this, ClientRectOf(this, &m_lbAvailableAccounts).right + ClientRectOf(this, &m_lstGroups).left + 4);
  else
    SetWidth(this, ClientRectOf(this, &m_lstSelectedAccounts).left);
  m_btnLeftDivider.SetExpanded(show);
  m_btnRightDivider.SetExpanded(show);
  m_btnLeftDivider.Invalidate();
  m_btnRightDivider.Invalidate();
}

// Closing hides just the account buttons and the available list with its label, and the width
// becomes the Add button's left edge; the group name and the selected list stay. Opening goes
// through ShowFullyExpandedArea, so it brings back the middle part as well.
void CMATGroupMgrDlg::ShowRightExpandedArea(BOOL show) {
  for (int id : {IDC_ADD, IDC_ADD_ALL, IDC_REMOVE, IDC_REMOVE_ALL, IDC_LABEL_AVAILABLE, IDC_AVAILABLE_ACCOUNTS})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
  if (show)
    ShowFullyExpandedArea(TRUE);
  else
    SetWidth(this, ClientRectOf(this, &m_btnAdd).left);
  m_btnRightDivider.SetExpanded(show);
  m_btnRightDivider.Invalidate();
}
