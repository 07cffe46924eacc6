// The pages of the grid windows, each a few options with the window's
// colours and font: Open Orders, Positions, Watchlist, Basket, Managed
// Account Trading, Messages and Option Chain.
#pragma once
#include "CPrefsPageBase.h"

class CPrefsPageOpen : public CPrefsPageBase {
 public:
  explicit CPrefsPageOpen(CPropertySheet* sheet);
  void SaveToPrefs(PrefsData& data) override;
  // An int, not a bool, because DDX_Check exchanges an int; SaveToPrefs reduces it to 0 or 1.
  int m_bUseBookColors;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

class CPrefsPagePositions : public CPrefsPageBase {
 public:
  explicit CPrefsPagePositions(CPropertySheet* sheet);
  void SaveToPrefs(PrefsData& data) override;
  // Index of the selected radio, counted from 0 in template order.
  int m_nView;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

class CPrefsPageWatch : public CPrefsPageBase {
 public:
  explicit CPrefsPageWatch(CPropertySheet* sheet);
  void SaveToPrefs(PrefsData& data) override;
  // The three boxes are independent, each with its own word in the preferences data.
  int m_bConfirmRemoval, m_bEnterNewLine, m_bBidAskColoring;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

class CPrefsPageBasket : public CPrefsPageBase {
 public:
  explicit CPrefsPageBasket(CPropertySheet* sheet);
  void SaveToPrefs(PrefsData& data) override;
  int m_bConfirmRemoval, m_bEnterNewLine;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

class CPrefsPageMat : public CPrefsPageBase {
 public:
  explicit CPrefsPageMat(CPropertySheet* sheet);
  void SaveToPrefs(PrefsData& data) override;
  int m_bLiveHilite, m_bOpenUseBookColors;
  // Percentages, not fractions: 100 stands for the whole amount, and the edits limit them to 0.01
  // to 100.
  double m_dOpenAddPercent, m_dClosePercent;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  // Overridden to set the edit limits before the base class runs the first exchange.
  BOOL OnInitDialog() override;

 private:
  // The ids must equal those in the page template. The members have no window until the first
  // exchange attaches them.
  CQrxNumEdit m_editOpenAdd{429, FALSE, 0, 2};
  CQrxNumEdit m_editClose{430, FALSE, 0, 2};
};

class CPrefsPageAlerts : public CPrefsPageBase {
 public:
  explicit CPrefsPageAlerts(CPropertySheet* sheet);
  void SaveToPrefs(PrefsData& data) override;
  // The first is a radio index from 0 to 2, the second a check value.
  int m_nNotification, m_bConnectAlerts;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

class CPrefsPageOptChain : public CPrefsPageBase {
 public:
  explicit CPrefsPageOptChain(CPropertySheet* sheet);
  void SaveToPrefs(PrefsData& data) override;
  // m_nPutCall is a radio index: 0 calls, 1 puts, 2 both.
  int m_nPutCall, m_bBoldPos, m_bLiveHilite;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};
