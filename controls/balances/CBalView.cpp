/*
 * Extends the base view with the two stock fields and applies the stock rules before the base
 * writes the totals to the controls.
 */
#include "CBalView.h"

#include "BalResources.h"
#include "BalTexts.h"

CBalView::CBalView() : CBalViewBase(BalancesDialog()) {}

void CBalView::DoDataExchange(CDataExchange* dx) {
  CBalViewBase::DoDataExchange(dx);
  DDX_Text(dx, IDC_BAL_MORNING_EXCESS, m_strMorningExcess);
}

void CBalView::OrderClient_OnBalanceUpdate(IZorAccount* account) {
  CBalViewBase::OrderClient_OnBalanceUpdate(account);
  if (!IsOwnAccount(account)) return;
  LONG shares = 0;
  m_spAccount->get_SharesToday(-1, &shares);
  m_strShares = LongText(shares);
  if (!m_hWnd) return;
  // The base handler fills strings; this moves them into the controls.
  UpdateData(FALSE);
  Invalidate(FALSE);
}

void CBalView::CalcRealtimeFields() {
  m_totals.CalcStock();
  CBalViewBase::CalcRealtimeFields();
}
