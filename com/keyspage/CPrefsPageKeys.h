// CPrefsPageKeys: the Hotkeys page of the preference sheet: the working
// copy of the user's hot-key table as a list (keystroke, description,
// status), with Add, Edit, Remove, Enable All and Disable All. The copy is
// taken when the page is made; the sheet hands it to the session manager
// on Finish (AfterPrefsChanged). Lives on the sheet's thread.
#pragma once
#include <string>
#include <vector>

#include "CHotKey.h"
#include "CPrefsPageBase.h"
#include "CTheme.h"
#include "ui/hotkey.h"
#include "zorcommon/WindowHelpers.h"

class CPrefsPageKeys : public CPrefsPageBase {
 public:
  explicit CPrefsPageKeys(CPropertySheet* sheet);

  // The working table (what Finish hands on).
  const CKeyMap& GetKeyMap() const { return m_keys; }
  CKeyMap& KeyMap() { return m_keys; }
  void AfterPrefsChanged() override;

  // The keystroke as the list shows it: "Shift + Ctrl + Alt + key", each
  // name from the US layout.
  static std::string KeystrokeText(LONG code);
  // The list's order: the modifiers' text (none first), then the virtual key.
  static bool SortsBefore(LONG a, LONG b);
  // The list's look for the theme: themed, a sunken client edge and button
  // headings; classic, a static edge and a flat header (the Sounds page's too).
  static void ApplyListTheme(CListCtrl& list, CListHeaderCtrl& header);
  // A double click on a divider of the list's header sizes the column left
  // of it to its heading; false for any other notice (the Sounds page's too).
  static bool SizeColumnOnDivider(CListCtrl& list, const NMHDR& nm);
  // Column widths from "HotkeyCols" ("w1,w2,w3"); empty unless three.
  static std::vector<int> ParseColumnWidths(const std::string& text);

  void OnAdd();
  void OnEdit();
  void OnRemove();
  void OnEnableAll(BOOL enable);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnDestroy() override;
  LRESULT OnThemeChanged() override;

 private:
  void FillList();
  // Adds the key's row at its sorted place; answers the row.
  int AddRow(const CHotKey& key);
  int SelectedRow() const;
  LONG RowCode(int row) const;
  void SelectRow(int row);
  void UpdateButtons();
  void UpdateTheme();

  CKeyMap m_keys;
  std::vector<LONG> m_rowCodes;  // each row's key code, in row order
  CListCtrl m_list;
  CListHeaderCtrl m_header;
  CQrxHoverButton m_btnAdd, m_btnEdit, m_btnRemove, m_btnEnableAll, m_btnDisableAll;
};
