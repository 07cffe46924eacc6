// COeView: the order-entry pane under the board: a small order ticket that
// follows the board — the selected pair, the side and price of the half of
// the tile last clicked, the document's account — suggests its height to
// the frame and places that order (a limit order at the clicked price,
// immediate or cancel, of the user's default forex quantity, on the forex
// market's route of the preferences) through the order client with its
// Place button. Made by the frame, deletes itself with its window; the
// window's thread only.
#pragma once
#include <string>

#include "CFXDocument.h"
#include "com/atlptr.h"
#include "mfc/afxview.h"
#include "ui/controls.h"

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

  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, void* object) override;
  void OnDraw(CDC* dc) override;
  // Sends the ticket's order; false (the reason in a message box and in
  // LastResult) when it cannot. LastResult holds the order's token once sent.
  bool Place();
  const std::string& LastResult() const { return m_strLastResult; }
  HWND PlaceButton() const { return m_place.m_hWnd; }

  static constexpr UINT kPlaceId = 1;

 protected:
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy) override;

 private:
  void SetAccount(IZorAccount* account);

  std::string m_strSymbol, m_strSide;
  double m_dPrice = 0;
  LONG m_lTemplate = 0;
  CComPtr<IZorAccount> m_spAccount;
  int m_nAccountSets = 0;
  std::string m_strLastResult;
  CButton m_place;
};
