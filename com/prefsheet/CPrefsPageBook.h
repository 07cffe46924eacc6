// The Orderbook page: the order notification, scrolling, the book's view
// and which kinds of orders the normal and summary views show.
#pragma once
#include "CPrefsPageBase.h"

class CPrefsPageBook : public CPrefsPageBase {
 public:
  explicit CPrefsPageBook(CPropertySheet* sheet);
  void SaveToPrefs(PrefsData& data) override;

  // The view's radio index from a BookView value (0 for one not shown) and back.
  static int ViewToIndex(LONG view);
  static LONG IndexToView(int index);

  int m_nOrderNotification, m_bScrollLast, m_nView;
  LONG m_lShowFlags;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void OnChangeViewOption();
};
