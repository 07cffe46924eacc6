// CGivePositionDlg: "Give Position" (template 100), what an administrator's
// position grant carries: side, quantity, symbol, price, route, contra and
// reference order id. 500 ms after the last keystroke in the symbol it
// subscribes to the symbol's level-1 quotes and fills the price from the
// first quote with a price, unless the user typed one; the fields' steps and
// the quantity's unit (lots for forex) follow the symbol and the account.
// "Give Position" is enabled while quantity and price are above 0 and a
// contra is given.
//
// Threads: everything runs on the caller's thread, the dialog's. The quote
// server may call the dialog's quote sink on its own threads; the sink only
// posts the quotes to the dialog window (CWindowQuoteSink), and OnQuoteData
// runs when the dialog takes them on its thread. The caller keeps the
// account text alive while the dialog runs.
#pragma once
#include <string>

#include "AdminDialogSupport.h"
#include "WindowQuoteSink.h"

class CGivePositionDlg : public CAdminDialog {
 public:
  static constexpr int kResourceId = 100;
  static constexpr int kSideCombo = 210;
  static constexpr int kQuantityEdit = 211;
  static constexpr int kContraEdit = 214;
  static constexpr int kRouteEdit = 217;
  static constexpr int kPriceEdit = 218;
  static constexpr int kRefOrdIdEdit = 221;
  static constexpr int kQuantityLabel = 231;
  static constexpr int kSymbolLabel = 233;
  static constexpr int kSymbolEdit = 258;
  static constexpr UINT_PTR kQuoteTimer = 1000;
  static constexpr UINT kQuoteDelayMs = 500;
  // Posted by the quote sink when quotes wait for the dialog.
  static constexpr UINT kQuotesArrived = WM_APP + 1;

  CGivePositionDlg(const std::string& accountText, CWnd* parent = nullptr);
  ~CGivePositionDlg() override;

  LONG GetBuySell() const { return m_lBuySell; }
  LONG GetQuantity() const { return m_lQuantity; }
  double GetPrice() const { return m_dPrice; }
  const std::string& GetSymbol() const { return m_strSymbol; }
  const std::string& GetContra() const { return m_strContra; }
  const std::string& GetRoute() const { return m_strRoute; }
  const std::string& GetRefOrdId() const { return m_strRefOrdId; }

  // A quote, on the dialog's thread (from its sink); always 0.
  HRESULT OnQuoteData(QUOTERECORD* record);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnTimer(UINT_PTR id) override;
  void OnDestroy() override;
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void UpdateIncrementsAndFormats();
  bool CanGive() const { return m_lQuantity > 0 && m_dPrice > 0 && !m_strContra.empty(); }

  CQrxHoverCombo m_comboSide;
  CQrxHoverEdit m_editSymbol, m_editContra;
  CQrxNumEdit m_editQuantity{260, TRUE, 0, 2};
  CQrxNumEdit m_editPrice{262, FALSE, 0, 2};
  CStatic m_staticAccount;
  CQrxHoverButton m_btnOK, m_btnCancel;

  LONG m_lQuantity = 0;
  double m_dPrice = 0;
  std::string m_strSymbol, m_strContra, m_strRefOrdId, m_strRoute;
  LONG m_lBuySell = 10000;
  UINT_PTR m_nTimer = 0;
  bool m_bForexAcct = false;
  bool m_bPriceTyped = false;
  CWindowQuoteSink* m_pSink = nullptr;  // one reference, from initialisation to destruction of the window
  const std::string& m_strAccount;
};
