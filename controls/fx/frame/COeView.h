// COeView: the order-entry pane under the board: a small order ticket that
// follows the board — the selected pair, the side and price of the half of
// the tile last clicked, the document's account — and suggests its height
// to the frame. Placing the order from it is not built yet. Made by the
// frame, deletes itself with its window; the window's thread only.
#pragma once
#include <string>

#include "CFXDocument.h"
#include "com/atlptr.h"
#include "mfc/afxview.h"

class COeView : public CView {
 public:
  static constexpr LONG kSuggestedHeight = 56;

  CFXDocument* GetFXDocument() const { return static_cast<CFXDocument*>(GetDocument()); }
  // The ticket's fields, as the order entry's properties name them.
  const std::string& GetSymbol() const { return m_strSymbol; }
  double GetPrice() const { return m_dPrice; }
  // "Buy" for an ask, "Sell" for a bid, empty before a side was clicked.
  const std::string& GetSide() const { return m_strSide; }
  IZorAccount* GetAccountShown() const { return m_spAccount; }
  // How many times the account was set (it is set only when it changes).
  int AccountSets() const { return m_nAccountSets; }
  LONG GetSuggestedClientHeight() const { return m_hWnd ? kSuggestedHeight : 0; }
  LONG GetTemplate() const { return m_hWnd ? m_lTemplate : -1; }
  void SetTemplate(LONG value) {
    if (m_hWnd) m_lTemplate = value;
  }

  void OnUpdate(CView* sender, LPARAM hint, void* object) override;
  void OnDraw(CDC* dc) override;

 protected:
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }

 private:
  void SetAccount(IZorAccount* account);

  std::string m_strSymbol, m_strSide;
  double m_dPrice = 0;
  LONG m_lTemplate = 0;
  CComPtr<IZorAccount> m_spAccount;
  int m_nAccountSets = 0;
};
