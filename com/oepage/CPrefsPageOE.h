// CPrefsPageOE: the Order Entry page of the preference sheet: quantities,
// spin increments, warnings and offset prefills per security type (one
// type at a time, chosen by the tabs "Stocks", "Futures", "Options",
// "Forex"), confirmations, the price-away warning, the forex stop method,
// each market's routing defaults and the house route's price-versus-speed
// slider. It copies its values from the preferences when it is made and
// writes them back in SaveToPrefs. Lives on the sheet's thread.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "CPrefsPageBase.h"
#include "CRoutingFrame.h"
#include "CZORXSlider.h"
#include "OrderClientRoutes.h"
#include "ui/tabctrl.h"

class CPrefsPageOE : public CPrefsPageBase {
 public:
  static constexpr int kTypes = 4;
  template <class T>
  using PerType = std::array<T, kTypes>;

  explicit CPrefsPageOE(CPropertySheet* sheet);
  void SaveToPrefs(PrefsData& data) override;

  BOOL OnKillActive() override;
  BOOL OnWizardFinish() override;

  // id 0: the three quantity edits; else that one. FALSE after a balloon
  // told the user what is wrong (the focus is then on that edit).
  BOOL ValidateQuantityEdit(int id);
  // The key of the market the market combo selects; false for none.
  bool GetCurrentMarket(std::string& market) const;
  // The security type of the selected tab.
  int CurrentType() const { return m_nType; }
  // The display name of a market key (the key itself when unknown).
  static std::string MarketDisplayName(const std::string& key);
  // The order types and expirations offered for a market, in combo order,
  // given whether any route allows a code.
  template <class Allows>
  static std::vector<LONG> OrderTypesFor(const std::string& market, Allows anyRouteAllows);
  template <class Allows>
  static std::vector<LONG> ExpirationsFor(const std::string& market, Allows anyRouteAllows);

  // The page's values (index: enumSecurityType).
  PerType<LONG> m_lDefaultQty{}, m_lSpinQty{}, m_lQuantityWarning{}, m_lTrailingFormat{}, m_lTTOFormat{};
  PerType<double> m_dSpinPrice{}, m_dPriceMicro{}, m_dPriceMacro{}, m_dTrailingFixed{}, m_dTrailingPercent{};
  PerType<double> m_dTTOUpperPercent{}, m_dTTOLowerPercent{}, m_dTTOUpperFixed{}, m_dTTOLowerFixed{};
  PerType<double> m_dTTOTargetPercent{}, m_dTTOStopPercent{}, m_dTTOTargetFixed{}, m_dTTOStopFixed{};
  double m_dPriceWarningPercent = 0;
  int m_bWarnPrice = 0;
  int m_nZORXPriceVsSpeed = 0;
  LONG m_lReserveShowQty = 0;
  int m_bConfirmOrderPlace = 0, m_bConfirmOrderCancel = 0, m_bConfirmOrderChange = 0;
  int m_bLiveCloseWarning = 0, m_bPosCloseWarning = 0, m_bUsePositionQty = 0, m_bSyncLimitStopPrice = 0;
  int m_nForexStopMethod = 0;
  CMapMarketToInfo m_markets;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnThemeChanged() override;

 private:
  void OnSelchangingTab(LRESULT* result);
  void OnSelchangeTab();
  void OnSelchangeMarket();
  void OnSelchangeRoutingCombo(int id);
  void OnCheckOption();
  void UpdateTheme();
  // The live preferences: whether forex quantities are in lots, the forex
  // lot size, the spin quantity of a type.
  bool LiveForexUseLots() const;
  LONG LiveForexLotSize() const;
  LONG LiveSpinQty(int type) const;
  void ExchangeOffset(CDataExchange* dx, int id, CQrxNumEdit& edit, LONG format, double& fixed, double& percent);
  void SetCaptions();
  std::string LabelBefore(int id) const;

  CRoutingFrame m_frame;
  CZORXSlider m_slider;
  CTabCtrl m_tab;
  CQrxNumEdit m_editDefQty, m_editReserve, m_editQtyWarning, m_editSpinQty, m_editSpinPrice, m_editMicro,
      m_editMacro, m_editTrailing, m_editUpper, m_editLower, m_editTarget, m_editStop, m_editPriceWarning;
  CQrxHoverCombo m_comboMarket, m_comboOrdType, m_comboTIF, m_comboRoute, m_comboClosing;

  std::vector<std::string> m_marketKeys;  // combo item data: index here
  std::vector<OrderRoute> m_routes;
  CComPtr<IZorOrderClient> m_client;
  int m_nType = stEquity;
  BOOL m_bInitialized = FALSE;
  BOOL m_bNoZORXRoute = FALSE;
  BOOL m_bThemed = FALSE;
  bool m_bForexAccount = false;
  int m_nScratchStopMethod = 0;
  CMapMarketToInfo m_storedMarkets;  // as the preferences held them
  bool m_bRefocusing = false;        // a refused edit takes the focus back
  int m_nPendingCheck = 0;           // the quantity edit the focus left, not yet checked
};

template <class Allows>
std::vector<LONG> CPrefsPageOE::OrderTypesFor(const std::string& m, Allows anyRouteAllows) {
  static constexpr LONG kOrderTypes[] = {10030, 10050, 10054, 10064, 10057, 10056, 10031, 10051,
                                         10055, 10039, 10038, 10033, 10032, 10065, 10053, 10067,
                                         10068, 10034, 10040, 10044, 10052, 10043, 10063};
  const bool nyseAmex = m == "NYSE" || m == "AMEX";
  std::vector<LONG> out;
  for (LONG code : kOrderTypes) {
    if (code != 10030 && code != 10031) {
      if ((code == 10039 || code == 10057) && !nyseAmex) continue;
      if (code == 10063 && !nyseAmex && m != "NAS") continue;
      if (m == "OPRA" && code != 10032 && code != 10033 && code != 10034) continue;
      if (!anyRouteAllows(code)) continue;
    }
    out.push_back(code);
  }
  return out;
}

template <class Allows>
std::vector<LONG> CPrefsPageOE::ExpirationsFor(const std::string& m, Allows anyRouteAllows) {
  static constexpr LONG kExpirations[] = {10011, 10009, 10010, 10008};
  std::vector<LONG> out;
  for (LONG code : kExpirations) {
    if (m == "FX" && code != 10008) continue;
    if (m == "OPRA" && code != 10011) continue;
    if (code == 10011 || anyRouteAllows(code)) out.push_back(code);
  }
  return out;
}
