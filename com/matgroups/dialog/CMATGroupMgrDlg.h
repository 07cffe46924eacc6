// CMATGroupMgrDlg: the modeless "MAT Group Manager" window (dialog 166) in
// which the user creates, edits, renames and deletes the collection's
// groups, sets each account's percent modifier, copies and pastes account
// lists and, as an administrator, imports and deletes other users' groups.
// Its editing is a state machine: every command first finishes the state
// the dialog is in (which commits or drops the pending edit), then enters
// its own. Made, shown and destroyed by its collection on the session
// module's queue thread, whose pump serves it; everything here runs there.
// Closing it destroys the window at once, and the collection then deletes
// the object.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "CMATGroupListCtrl.h"
#include "CMATSelectedAccountsListCtrl.h"
#include "CMatButtons.h"
#include "TZorPtr.h"
#include "ui/accel.h"
#include "zorcommon/QrxControls.h"

class CZorMATGroup;
class CZorMATGroups;
class MatGroupEvents;
class MatGroupsSession;
struct IMPORTUSERINFO;

class CMATGroupMgrDlg : public CDialog {
 public:
  static constexpr int kResourceId = 166;

  enum STATE {
    STATE_NONE = 0,
    STATE_NEW_GROUP = 1,
    STATE_WAIT_CLICK_SAVE_NEW_GROUP = 2,
    STATE_WAIT_CLICK_NEW_GROUP = 3,
    STATE_MODIFY_GROUP_BY_BTN = 4,
    STATE_MODIFY_GROUP_BY_LIST_CTRL_CLICK = 5,
    STATE_MODIFY_GROUP_BY_LIST_CTRL_DOUBLE_CLICK = 6,
    STATE_WAIT_CLICK_SAVE_MODIFIED_GROUP = 7,
    STATE_DELETE_GROUP = 9,
    STATE_RENAME_GROUP = 10,
    STATE_RENAME_GROUP_IN_LIST_VIEW = 11,
  };

  // One pending member of a group: the account and its percent.
  class CAcctPct {
   public:
    CAcctPct(std::string account, double percent) : m_account(std::move(account)), m_percent(percent) {}
    std::string m_account;
    double m_percent;
  };

  explicit CMATGroupMgrDlg(CZorMATGroups* owner, CWnd* parent = nullptr);
  ~CMATGroupMgrDlg() override;

  BOOL PreTranslateMessage(MSG* msg) override;
  STATE GetState() const { return m_state; }

  // The names of the imported groups in the list, and their users, each
  // once, in the order of the list (sorted): the menu and the command
  // handler compute them apart and match by position.
  std::vector<std::string> GetImportedUserGroups() const;
  std::vector<std::string> GetImportedUsers() const;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void PostNcDestroy() override;
  BOOL OnInitDialog() override;
  void OnCancel() override;
  void OnClose() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Init();
  // The state machine.
  void SetState(STATE state);
  void FinishCurrentState();
  BOOL CanDo(STATE state);
  void SetStateNewGroup();
  void SetStateWaitClickSaveNewGroup();
  void SetStateWaitClickNewGroup();
  void SetStateModifyGroupByBtn();
  void SetStateModifyGroupByListCtrlClick();
  void SetStateRenameGroup();
  void SetStateRenameGroupInListView();
  void SetStateDeleteGroup();
  void FinishStateWaitSaveNewGroupClick();
  void FinishStateNewGroup();
  void FinishStateModifyGroup();
  void FinishStateDeleteGroup();
  void FinishStateRenameGroup();
  void FinishStateRenameGroupInListView();
  // Steps 2 to 4 of saving a new group; false when it is not valid.
  bool SaveNewGroup();
  void AddRemoveAccountsFromCurGroup(MatGroupEvents& events);

  // Commands.
  void OnNewGroupClick();
  void OnSaveNewGroupClick();
  void OnModifyGroupClick();
  void OnModifyGroupByListCtrlClick();
  void OnModifyGroupByListCtrlDoubleClick();
  void OnRenameGroup();
  void OnRenameGroupInListView();
  void OnDeleteGroup();
  void OnGroupsEndLabelEdit(const NMLVDISPINFO* info);
  void OnIncludeAssigned();
  void OnLeftDivider();
  void OnRightDivider();

  // Names and lists.
  BOOL IsValidGroupName(const std::string& name);
  BOOL IsGroupNameUsed(const std::string& name);
  BOOL IsValidNewGroup();
  std::string CreateNextGroupName();
  void SaveSelectedGroupReference();
  int SetSelectionOnItem(CListCtrl& list, const std::string& name);
  BOOL IsCurGroupAllAccountsGroup();
  int SelectedGroupIndex() const;
  void UpdateButtons();
  void UpdateGroupsLB();
  void UpdateSelectedAccountsLBWithCurGroup();
  void LoadAvailAccountsLB();
  void AddAcctToAvailableLB(const std::string& account);
  void InitExpandedArea();
  void ShowFullyExpandedArea(BOOL show);
  void ShowRightExpandedArea(BOOL show);
  void EnableControls(const std::vector<int>& ids, BOOL enable);

  // The account lists, the percent modifier, the clipboard, the menus and the import.
  void AddAccounts(BOOL all);
  void AddAccounts(const std::vector<CAcctPct>& accounts);
  void AddAccounts(const std::vector<std::string>& lines);
  void RemoveAccounts(BOOL all);
  void OnAdd();
  void OnRemove();
  // How many accounts one more command may add: the group's room.
  size_t Room() const;
  bool WarnLimit(size_t wanted);
  LRESULT OnSelectedBeginLabelEdit();
  void FinishStateEditPct(const NMLVDISPINFO* info);
  void OnFindAccountChange();
  void OnCopy();
  void OnPaste();
  void OnSelectAll();
  void OnModifyPct();
  // The clipboard's lines that a paste would add ("account|%Mod").
  std::vector<std::string> PastableLines();
  void OnContextMenu(HWND window, POINT screen);
  void OnImportUserGroups();
  void OnDeleteUserGroups(UINT command);
  void DeleteUserGroups(const std::vector<std::string>& names);
  LRESULT OnImportResponse(IMPORTUSERINFO* info);

  TZorPtr<CZorMATGroup> FindGroup(const std::string& name);

  BOOL m_bIncludeAssignedAccts = TRUE;
  CZorMATGroups* m_pOwner;
  std::shared_ptr<MatGroupsSession> m_session;
  CMATGroupListCtrl m_lstGroups;
  CListBox m_lbAvailableAccounts;
  CMATSelectedAccountsListCtrl m_lstSelectedAccounts;
  CEdit m_edtGroupName;
  CMatTwoStateButton m_btnNewSave;
  CMatTwoStateButton m_btnModify;
  CQrxHoverButton m_btnAdd, m_btnAddAll, m_btnRemove, m_btnRemoveAll, m_btnDelete, m_btnRename;
  CQrxHoverEdit m_edtFindAccount;
  CStatic m_lblAvailable, m_lblSelected, m_lblGroup;
  CMatBtnDivider m_btnLeftDivider, m_btnRightDivider;
  int m_nNextGroupNumber = 0;
  std::string m_strNamePrefix = "Group";
  std::string m_strFallbackName;
  std::string m_strProposedName;
  HACCEL m_hAccel = nullptr;
  STATE m_state = STATE_NONE;
  TZorPtr<CZorMATGroup> m_pCurGroup;
  int m_nCurGroupIndex = -1;
  int m_nMaxNameLength = 32;
  BOOL m_bMayModify = TRUE, m_bMayDelete = TRUE, m_bMayCreate = TRUE, m_bMayRename = TRUE;
  BOOL m_bSaveClicked = FALSE;
};
