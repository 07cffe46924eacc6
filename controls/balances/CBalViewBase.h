// CBalViewBase: what the two balances layouts share. It shows the
// document's account: its balances and day counters from the order client
// and totals built from the rows of the account's positions (one CPosition
// per symbol, kept live by the quote server). Position rows only mark the
// totals dirty; they are rebuilt once at the next paint. It hears balance
// updates and position events, the preference change, a dropped account and
// its context menu. Owner (user-interface) thread only; every event arrives
// on it.
#pragma once
#include <map>
#include <string>
#include <unordered_map>

#include "BalTotals.h"
#include "CPosition.h"
#include "CQQViewBase.h"
#include "COrdersSink2.h"
#include "ui/afxcmn.h"
#include "ui/oledata.h"
#include "zorcommon/CMoneyStatic.h"

class CBalViewBase : public CQQViewBase, public OrderClientEvents, public CPositionClient {
 public:
  explicit CBalViewBase(const ZorDialogTemplate& form);
  ~CBalViewBase() override;

  // The class name the document chooses views by.
  virtual const char* GetViewClassName() const = 0;

  virtual void CalcRealtimeFields();
  virtual void SumPosition(CPosition* row, const char* symbol, BOOL isLong);
  virtual void ResetRealtimeFields(BOOL all);

  void DoDataExchange(CDataExchange* dx) override;
  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, void* object) override;
  void OnDraw(CDC* dc) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnQuoteData(QUOTERECORD*) override {}

  void Prefs_OnPrefsChanged() override;
  void OrderClient_OnPositionAdded(IZorPosition* position) override;
  void OrderClient_OnPositionUpdated(IZorPosition* position) override;
  void OrderClient_OnBalanceUpdate(IZorAccount* account) override;
  void OnPositionChanged(CPosition* row) override;

  // The context menu at a screen point, its commands routed to the view
  // and then the document.
  void OnContextMenu(CWnd* wnd, CPoint point);
  BOOL OnCmdMsg(UINT id);
  void OnGiveBalCredit();
  // The text of a day counter's tip (empty: no tip).
  std::string ToolTipText(int controlId) const;
  // An account dropped on the view: taken after the drop has returned.
  BOOL DropAccount(const std::string& key);
  // The drop target's questions: copy for data that carries an account.
  DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point);
  DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point);
  BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point);

  // What tests and the document read.
  const CBalTotals& Totals() const { return m_totals; }
  IZorAccount* Account() const { return m_spAccount; }
  size_t RowCount() const { return m_rows.size(); }
  CPosition* Row(const std::string& symbol) const;
  BOOL IsTotalsDirty() const { return m_bTotalsDirty; }
  BOOL IsOrdersAdvised() const { return m_bOrdersAdvised; }
  CToolTipCtrl& ToolTip() { return m_tooltip; }
  // How often the totals were rebuilt and the account set up.
  int TotalsPasses() const { return m_nTotalsPasses; }
  int SetUps() const { return m_nSetUps; }

  // "RWM_ZOR_SET_ACCOUNT": wParam unused, lParam the id of a pending account.
  static UINT SetAccountMessage();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  void SetupNewAccount();
  void AddPosition(IZorPosition* position);
  void UpdatePosition(IZorPosition* position);
  void UpdateTotals();
  void DeleteRows();
  // Unadvises and lets go of the order client's objects and the rows; once.
  void Teardown();
  bool IsOwnAccount(IZorAccount* account) const;
  IZorOrderClient* OrderClient() const;
  bool IsAdministrator() const;
  LONG DocumentAccountType() const;
  LRESULT OnSetAccount(LPARAM id);
  void SetMoneyFormats(std::initializer_list<CMoneyStatic*> automatic, std::initializer_list<CMoneyStatic*> plain);

  CStatic m_headSummary, m_headPnL, m_headTotals;
  CStatic m_accountValue, m_marginDebit, m_percentEquity;
  CMoneyStatic m_shortMV, m_longMV, m_unrealized, m_realized, m_totalPnL, m_cash, m_excessEquity, m_overnightExcess,
      m_futOvernight;
  std::string m_strTrades, m_strCancels, m_strShares;
  std::string m_strAcctType, m_strCredit, m_strCurrency, m_strMorningExcess;
  CToolTipCtrl m_tooltip;
  // Accepts dropped accounts for the view.
  class CDropTarget : public COleDropTarget {
   public:
    explicit CDropTarget(CBalViewBase* view) : m_view(view) {}
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD keyState, CPoint point) override {
      return m_view->OnDragEnter(data, keyState, point);
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD keyState, CPoint point) override {
      return m_view->OnDragOver(data, keyState, point);
    }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint point) override {
      return m_view->OnDrop(data, effect, point);
    }

   private:
    CBalViewBase* m_view;
  };
  CDropTarget m_dropTarget{this};
  CComPtr<IZorPositions> m_spPositions;
  CComPtr<IZorAccount> m_spAccount;
  BOOL m_bTotalsDirty = FALSE;
  COLORREF m_crNeutral;
  CFont m_boldFont;
  LONG m_lAcctType = 1;
  CBalTotals m_totals;

 private:
  COrdersSink2<CBalViewBase> m_ordersSink{this, FALSE};
  BOOL m_bOrdersAdvised = FALSE;
  std::unordered_map<std::string, CPosition*> m_rows;
  // Dropped accounts waiting for their message, by the id it carries.
  std::map<LPARAM, std::string> m_pendingAccounts;
  LPARAM m_nextDropId = 1;
  BOOL m_bInInitialUpdate = FALSE;
  BOOL m_bDestroyed = FALSE;
  int m_nTotalsPasses = 0, m_nSetUps = 0;
};
