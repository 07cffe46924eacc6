// The Market Depth page: the ticker and level II options, the monitored
// market makers, and two colour lists (ticker colours, price tier colours)
// with the tier font and the ticker font.
#pragma once
#include <string>
#include <vector>

#include "CPrefsPageBase.h"

// The monitored market makers a text gives: split at ",", each trimmed;
// entries with anything but "A"-"Z" and "0"-"9" (or nothing) are dropped.
std::vector<std::string> FilterMonitoredMMIDs(const std::string& text);
// The text the page shows for a monitored list: joined with ",", every
// "ISLAND" removed, no empty entries, no commas at either end.
std::string MonitoredMMIDText(const std::vector<std::string>& mmids);

class CPrefsPageL2 : public CPrefsPageBase {
 public:
  explicit CPrefsPageL2(CPropertySheet* sheet);
  void SaveToPrefs(PrefsData& data) override;

  int m_bTickerNewTop, m_bTickerTradeflow, m_nTickerTimeFormat;
  LONG m_lTickerMeterHistory;
  int m_bShowBids, m_bShowAsks, m_bShowTrades;
  int m_bShowRoundLots, m_bShowSeconds, m_bExcludeClosed, m_bScrollbar, m_bBooksCombined, m_bUseDefEcnHighlight;
  int m_nSortBy;  // 0 by time, 1 by size
  std::string m_strMonitored;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void InitColorCombos() override;

 private:
  void OnSelchangeTierList();
  void OnTierPickerChanged();
  CQrxHoverCombo m_comboTier;
  CColorPicker m_pickerTier;
  CQrxHoverButton m_btnTickerFont;
  CQrxNumEdit m_editHistory{313, TRUE};
};
