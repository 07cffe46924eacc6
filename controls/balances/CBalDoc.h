// CBalDoc: the balances control's document. It shows one account; the view
// class follows the account's type (the forex layout for type 20), and its
// Select Account and Preferences commands come from the views' context
// menu. It hears the order client's logon and account loads. Owner (user-
// interface) thread only; order-client events arrive on it.
#pragma once
#include "COrdersSink2.h"
#include "zorcommon/CAxDocument.h"

class CBalDoc : public CAxDocument, public OrderClientEvents {
 public:
  CBalDoc();
  ~CBalDoc() override;

  // "CBalViewFX" while the account reports type 20, else "CBalView".
  const char* GetViewClass() const override;
  // A new view of the named class (the stock layout for any other name).
  static CView* CreateViewOfClass(const char* name);
  // The framework's account change, then the view class the account asks
  // for shown in the frame.
  void SetAccount(IZorAccount* account, CView* sender) override;

  // The document's commands: TRUE when `id` is one of them.
  BOOL OnCmdMsg(UINT id);
  void OnSelectAccount();
  void OnPreferences();

  void OrderClient_OnLogonSucceed() override;
  void OrderClient_OnAccountLoaded(IZorAccount* account) override;

  BOOL IsAdvised() const { return m_bAdvised; }
  // Hint of the views' rebuild after the account loaded.
  static constexpr LPARAM kHintAccountLoaded = 32;

 private:
  // Shows GetViewClass's view in the control's frame with redrawing
  // suspended, then redraws the frame with its children.
  void ShowViewClass();

  COrdersSink2<CBalDoc> m_ordersSink{this, FALSE};
  BOOL m_bAdvised = FALSE;
};
