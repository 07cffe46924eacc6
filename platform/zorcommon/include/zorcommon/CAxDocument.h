// CAxDocument: the document inside a framework control: its symbol and its
// account. A change reaches every view but its sender through OnUpdate:
// hint 1 for the symbol, hint 3 for the account; the owning control hears
// of a symbol change too (caption, OnSymbolChanged). Owner thread only.
#pragma once
#include <string>

#include "com/atlptr.h"
#include "idl/zororders.h"
#include "mfc/afxview.h"

class CActiveXDocControl;

constexpr LPARAM AXDOC_HINT_SYMBOL = 1;
constexpr LPARAM AXDOC_HINT_ACCOUNT = 3;

class ZOR_PLATFORM_API CAxDocument : public CDocument {
 public:
  CAxDocument() = default;
  ~CAxDocument() override;

  const std::string& GetSymbol() const { return m_strSymbol; }
  // Stores the symbol and tells the views (hint 1) and the control.
  virtual void SetSymbol(const char* symbol, CView* sender);
  IZorAccount* GetAccount() const { return m_spAccount; }
  virtual void SetAccount(IZorAccount* account, CView* sender);
  // Resolves the account again by its key in the session's accounts (after
  // a logon they may be other objects); none when it is no longer there.
  void ResetAccount();
  // The account of that key ("bank;branch;customer;account") in the
  // session's accounts; an unknown key leaves no account until a logon
  // brings it (ResetAccount).
  void SetAccountSemiDelimited(const char* key);
  std::string GetAccountSemiDelimited() const;
  // The account's key, else the key asked for that names no account yet.
  std::string GetAccountKeyKept() const { return m_spAccount ? GetAccountSemiDelimited() : m_strWantedKey; }
  // The order client's account selection dialog over this document's
  // account: the account chosen becomes the document's (no sender) and the
  // head of the most recently used accounts.
  void SelectAccountByDialog();
  // No embedded order entry in this document.
  virtual IUnknown* GetEmbeddedOE() const { return nullptr; }
  // The name of the view class the document shows.
  virtual const char* GetViewClass() const { return "CView"; }
  // A currency pair: "EUR/USD" (three letters, "/", three or five more).
  static bool IsForexSymbol(const std::string& symbol);
  bool IsForexSymbol() const { return IsForexSymbol(m_strSymbol); }
  BOOL OnNewDocument() override;

  CActiveXDocControl* GetCtrl() const { return m_pCtrl; }
  void SetCtrl(CActiveXDocControl* ctrl) { m_pCtrl = ctrl; }

 private:
  std::string m_strSymbol;
  CComPtr<IZorAccount> m_spAccount;
  std::string m_strWantedKey;  // a key asked for that named no account yet
  CActiveXDocControl* m_pCtrl = nullptr;
};
