// CFillOrderDlg: "Fill Order" (template 106), the quantity and price of an
// administrator's fill of an open order: it opens at the order's remaining
// quantity (0 when none remains) and its price, with the steps and decimal
// places of the order's symbol. Holds a reference to the order while it
// lives. Caller's thread, for one DoModal; GetQuantity and GetPrice after IDOK.
#pragma once
#include <string>

#include "com/atlbase.h"
#include "idl/zororders.h"
#include "zorcommon/QrxControls.h"

class CFillOrderDlg : public CDialog {
 public:
  static constexpr int kResourceId = 106;
  static constexpr int kQuantityEdit = 211;
  static constexpr int kPriceEdit = 218;
  static constexpr int kActionStatic = 243;

  CFillOrderDlg(IZorOpenOrder* order, CWnd* parent = nullptr);
  LONG GetQuantity() const { return m_lQuantity; }
  double GetPrice() const { return m_dPrice; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  // The fields' steps and the price's decimal places for the symbol.
  void SetFieldSteps();

  CQrxNumEdit m_editQuantity{260, TRUE, 0, 2};
  CQrxNumEdit m_editPrice{262, FALSE, 0, 2};
  CStatic m_staticAction, m_staticAccount, m_staticOrderId;
  CQrxHoverButton m_btnOK, m_btnCancel;
  CComPtr<IZorOpenOrder> m_spOrder;
  LONG m_lQuantity = 0;
  double m_dPrice = 0;
  std::string m_strSymbol;
};
