/*
 * Extends the shared balances view with forex figures. The reset, sum and calculate hooks carry
 * the commission through a totals pass, while buying power and the lot size are worked out afresh
 * at each dialog data exchange. The day's quantity is kept as text, renewed on a balance update or
 * a preference change before the exchange that follows.
 */
#include "CBalViewFX.h"

#include "BalResources.h"
#include "BalTexts.h"
#include "zorcommon/CActiveXDocControl.h"
#include "zorcommon/ForexLotSize.h"

LONG GetForexLotSize() { return g_lForexLotSize.load(); }

CBalViewFX::CBalViewFX() : CBalViewBase(BalancesFXDialog()) {}

// Units are the fallback: no preferences object, a failed read or a false value all give FALSE.
BOOL CBalViewFX::ForexUseLots() const {
  VARIANT_BOOL lots = VARIANT_FALSE;
  IZorPrefs* prefs = Prefs();
  return prefs && SUCCEEDED(prefs->get_ForexUseLots(&lots)) && lots != VARIANT_FALSE;
}

LONG CBalViewFX::ForexLotSize() const {
  LONG size = 0;
  IZorPrefs* prefs = Prefs();
  if (prefs) prefs->get_ForexLotSize(&size);
  return size;
}

void CBalViewFX::DoDataExchange(CDataExchange* dx) {
  CBalViewBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_BAL_COMMISSIONS, m_commissions);
  DDX_Control(dx, IDC_BAL_BUYING_POWER, m_buyingPower);
  if (CWnd* label = GetDlgItem(IDC_BAL_SHARES_LABEL))
    label->SetWindowText(ForexUseLots() ? "Lots Today:" : "Quantity Today:");
  // Over the overnight excess the shared exchange placed in that display.
  m_overnightExcess.SetWindowText("1 = " + std::to_string(ForexLotSize()));
  double excess = 0, multiplier = 0;
  if (m_spAccount) {
    m_spAccount->get_CurrentExcess(&excess);
    m_spAccount->get_MMRMultiplier(&multiplier);
  }
  // A failed read leaves its zero, so a missing account or figure shows 0; an excess of 35000 with
  // a multiplier of 4 shows 140000.
  m_buyingPower.SetValue(excess * multiplier);
}

void CBalViewFX::OnInitialUpdate() {
  CBalViewBase::OnInitialUpdate();
  SetMoneyFormats({&m_buyingPower}, {&m_commissions});
}

void CBalViewFX::UpdateLotsOrQuantityToday() {
  if (!m_spAccount) {
    m_strShares.clear();
    return;
  }
  LONG quantity = 0;
  m_spAccount->get_SharesToday(-1, &quantity);
  m_strShares = DayQuantityText(quantity, ForexUseLots(), GetForexLotSize());
}

void CBalViewFX::OrderClient_OnBalanceUpdate(IZorAccount* account) {
  if (IsOwnAccount(account)) UpdateLotsOrQuantityToday();
  CBalViewBase::OrderClient_OnBalanceUpdate(account);
  if (!m_hWnd) return;
  UpdateData(FALSE);
  Invalidate(FALSE);
}

void CBalViewFX::Prefs_OnPrefsChanged() {
  CBalViewBase::Prefs_OnPrefsChanged();
  UpdateLotsOrQuantityToday();
  if (m_hWnd) UpdateData(FALSE);
}

void CBalViewFX::ResetRealtimeFields(BOOL all) {
  CBalViewBase::ResetRealtimeFields(all);
  // Cleared whatever the flag says, since SumPosition only adds: a second pass over rows of 5 and
  // 7 would otherwise reach 24, not 12.
  m_dCommissions = 0;
}

void CBalViewFX::SumPosition(CPosition* row, const char* symbol, BOOL isLong) {
  m_dCommissions += row->GetCommission();
  CBalViewBase::SumPosition(row, symbol, isLong);
}

void CBalViewFX::CalcRealtimeFields() {
  m_totals.CalcForex();
  if (m_commissions.GetSafeHwnd()) m_commissions.SetValue(m_dCommissions);
  CBalViewBase::CalcRealtimeFields();
}
