// CBalViewFX: the balances layout of forex accounts (dialog 109), with the
// approximate buying power, gross commissions, the lot size and the day's
// quantity in lots or units. Owner thread only.
#pragma once
#include "CBalViewBase.h"

// The forex lot size the preferences publish (the common library's g_lForexLotSize).
LONG GetForexLotSize();

class CBalViewFX : public CBalViewBase {
 public:
  CBalViewFX();
  const char* GetViewClassName() const override { return "CBalViewFX"; }
  void DoDataExchange(CDataExchange* dx) override;
  void OnInitialUpdate() override;
  void OrderClient_OnBalanceUpdate(IZorAccount* account) override;
  void Prefs_OnPrefsChanged() override;
  void ResetRealtimeFields(BOOL all) override;
  void CalcRealtimeFields() override;
  void SumPosition(CPosition* row, const char* symbol, BOOL isLong) override;

  double Commissions() const { return m_dCommissions; }

 private:
  // The day's quantity into its text, in lots or units as the preferences say.
  void UpdateLotsOrQuantityToday();
  BOOL ForexUseLots() const;
  LONG ForexLotSize() const;

  CMoneyStatic m_commissions, m_buyingPower;
  double m_dCommissions = 0;
};
