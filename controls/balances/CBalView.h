// CBalView: the balances layout of stock, option and futures accounts
// (dialog 101), with the morning excess and the shares traded today. Owner
// thread only.
#pragma once
#include "CBalViewBase.h"

class CBalView : public CBalViewBase {
 public:
  CBalView();
  const char* GetViewClassName() const override { return "CBalView"; }
  void DoDataExchange(CDataExchange* dx) override;
  void OrderClient_OnBalanceUpdate(IZorAccount* account) override;
  void CalcRealtimeFields() override;
};
