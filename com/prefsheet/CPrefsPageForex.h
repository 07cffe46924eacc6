// The FX Board page: the board's five fonts, its colours, whether it shows
// positions and the spread meter, the meter's limits with their colours,
// and the removal confirmation. Each limit is checked against its
// neighbours when its edit is left (RWM_ZOR_POSTKILLFOCUS).
#pragma once
#include <array>

#include "CPrefsPageBase.h"

class CPrefsPageForex : public CPrefsPageBase {
 public:
  explicit CPrefsPageForex(CPropertySheet* sheet);
  void SaveToPrefs(PrefsData& data) override;

  int m_bPosVisible, m_bSMVisible, m_bConfirmRemoval;
  std::array<double, 3> m_dSpreadLimit;  // narrow, medium, wide: the last valid values

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void InitColorCombos() override;

 private:
  // Validates the limit edit that lost the focus (its control id).
  void OnPostKillFocus(int id);
  CQrxHoverCombo m_comboFonts;
  CQrxHoverButton m_btnFxFont;
  std::array<CColorPicker, 4> m_pickers;  // narrow, medium, wide, all other
  std::array<CQrxNumEdit, 3> m_editLimits{CQrxNumEdit(398, FALSE, 0, 1), CQrxNumEdit(399, FALSE, 0, 1),
                                          CQrxNumEdit(404, FALSE, 0, 1)};
};
