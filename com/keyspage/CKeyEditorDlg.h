// CKeyEditorDlg: the modal "Edit Hotkey" dialog that adds a hot key or edits
// one of the keys page's working table: its keystroke (keys the system
// keeps, and those bound elsewhere, are refused), whether it is enabled,
// its description, its action and the order it places. One modal session
// on the page's thread.
#pragma once
#include <map>
#include <set>
#include <vector>

#include "CHotKey.h"
#include "OrderClientRoutes.h"
#include "ui/hotkey.h"
#include "zorcommon/QrxControls.h"

class CKeyEditorDlg : public CDialog {
 public:
  // keys: the page's working table (conflicts are looked up there); key:
  // the record to edit, null to add one; client: the order client whose
  // routes and accounts it offers (null: the session's).
  CKeyEditorDlg(CWnd* page, const CKeyMap& keys, const CHotKey* key, IZorOrderClient* client = nullptr);

  // The record as the dialog left it (after IDOK: the result).
  const CHotKey& GetHotKey() const { return m_key; }
  bool IsAdding() const { return m_pEditing == nullptr; }

  // A key code (virtual key, modifiers << 16) the editor refuses of itself.
  static bool IsRefusedKeyCode(LONG code);
  // The keystroke check's rule for a key typed without a modifier: keys
  // outside F1-F12 take Alt. Answers the modifiers to keep.
  static WORD PromotedModifiers(WORD virtualKey, WORD modifiers);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  void OnChangeKeystroke();
  void OnSelchangeRoute();
  void FillTifAndOrdType();
  IZorRoute* SelectedRoute() const;
  void UpdateEnabling();

  CHotKey m_key;
  const CHotKey* m_pEditing;
  const CKeyMap& m_keys;
  BOOL m_bInitialized = FALSE;
  bool m_bExchanging = false;
  std::map<LONG, int> m_actionToRadio;
  std::map<int, LONG> m_radioToAction;

  CHotKeyCtrl m_hotKey;
  CQrxHoverEdit m_editDesc;
  CQrxNumEdit m_editAdj{203, FALSE, 0, 2};
  CQrxNumEdit m_editVolume{204, TRUE, 0, 0};
  CQrxHoverCombo m_comboTIF, m_comboOrdType, m_comboRoute, m_comboVolType;
  CQrxHoverButton m_btnOK, m_btnCancel;

  CComPtr<IZorOrderClient> m_client;
  std::vector<OrderRoute> m_routes;
};
