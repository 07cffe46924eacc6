/*
 * Offers an order's open quantity and price for editing. The constructor reads the order once, so
 * a fill that arrives while the dialog is open does not change the quantity offered. OnInitDialog
 * then adds the descriptive texts and, through SetFieldSteps, the steps and decimal places of the
 * symbol, while DoDataExchange carries quantity and price between the members and the edits.
 */
#include "CFillOrderDlg.h"

#include <cmath>

#include "AdminDialogSupport.h"
#include "QuoteRecords.h"
#include "SaturatingSum.h"
#include "TextFormat.h"
#include "zorcommon/CMapFidToCaption.h"
#include "zorcommon/CSymbolData.h"
#include "zorcommon/SecurityType.h"
#include "zorcommon/WindowHelpers.h"

namespace {

using namespace admindlg;

const ZorDialogTemplate& Template() {
  static const ZorDialogTemplate t{CFillOrderDlg::kResourceId,
                                   "Fill Order",
                                   195,
                                   90,
                                   {
                                       Label("Account:", 7, 7, 62),
                                       ValueStatic(kAccountStatic, 72, 5, 116),
                                       Label("Order ID:", 7, 21, 62),
                                       ValueStatic(kOrderIdStatic, 72, 19, 116),
                                       Label("Action:", 7, 35, 62),
                                       ValueStatic(CFillOrderDlg::kActionStatic, 72, 33, 116, "BUY XXX"),
                                       Label("&Quantity to Fill:", 7, 53, 62),
                                       EditBox(CFillOrderDlg::kQuantityEdit, 72, 51, 56),
                                       Label("Fill &Price:", 7, 70, 62),
                                       EditBox(CFillOrderDlg::kPriceEdit, 72, 68, 56),
                                       Button(IDOK, "Give Fill", 138, 50),
                                       Button(IDCANCEL, "Cancel", 138, 67),
                                   }};
  return t;
}

// A pair the symbol data does not know takes its pip places from a quote.
int ForexDecimalPlaces(const std::string& symbol) {
  const CSymbolData& data = CSymbolData::GetStaticInstance();
  // 0 means the places are unknown; the quote is fetched only then, and if that gives none either
  // the result is 2.
  int places = data.GetForexPipPlaces(symbol.c_str());
  if (places == 0) {
    CQuoteRecord record;
    CComPtr<IZorQuotes> quotes = Quotes();
    CComBSTR text(symbol.c_str());
    if (quotes && SUCCEEDED(quotes->GetQuoteSnapshot(text, &record)) && record.bstrSymbol)
      places = data.GetForexPipPlaces(&record);
  }
  return places == 0 ? 2 : places;
}

}  // namespace

CFillOrderDlg::CFillOrderDlg(IZorOpenOrder* order, CWnd* parent) : CDialog(Template(), parent), m_spOrder(order) {
  // Without an order the quantity and price stay 0 and the symbol empty, and OnInitDialog leaves
  // the account and order number blank.
  if (!order) return;
  LONG quantity = 0, filled = 0;
  order->get_Quantity(&quantity);
  order->get_SharesFilled(&filled);
  // 500 ordered with 200 filled opens at 300; 500 with 600 filled gives a negative rest and opens
  // at 0. A plain signed subtraction could overflow on extreme values.
  const LONG open = SaturatingSub(quantity, filled);
  m_lQuantity = open < 1 ? 0 : open;
  order->get_Price(&m_dPrice);
  m_strSymbol = Text([&](BSTR* t) { return order->get_Symbol(t); });
}

BOOL CFillOrderDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_btnOK.SetDefault(TRUE);
  // Without a symbol there is no type to look steps up for, so the edits keep the settings they
  // were constructed with.
  if (!m_strSymbol.empty()) SetFieldSteps();
  LONG side = 0;
  if (m_spOrder) m_spOrder->get_BuySell(&side);
  m_staticAction.SetWindowText(FormatText("%s %s", CMapFidToCaption::GetStaticMap()[side], m_strSymbol.c_str()));
  CComPtr<IZorAccount> account;
  // The getter can succeed and still give no account, so both are tested before the account is
  // used.
  if (m_spOrder && SUCCEEDED(m_spOrder->get_Account(&account)) && account)
    m_staticAccount.SetWindowText(Text([&](BSTR* t) { return account->get_SemiDelimited(t); }));
  if (m_spOrder) m_staticOrderId.SetWindowText(Text([&](BSTR* t) { return m_spOrder->get_OrderNumber(t); }));
  SetWindowText("Fill Order");
  AddOrRemoveClientEdge(this);
  return TRUE;
}

// Runs only after the base OnInitDialog: it sets up the attached edits, and its closing exchange
// writes the members into them.
void CFillOrderDlg::SetFieldSteps() {
  const int32_t type = GetSecurityType(m_strSymbol.c_str());
  FieldSteps steps = StepsFor(m_strSymbol, type);
  int places = 2;
  if (type == stForex) {
    places = ForexDecimalPlaces(m_strSymbol);
    // A pair's price step is counted in units of its last pip place: with 4 places a step of 1
    // becomes 0.0001, with 2 places 0.01.
    steps.price *= std::pow(10.0, -places);
  }
  m_editQuantity.SetDelta(steps.quantity);
  m_editPrice.SetDelta(steps.price);
  m_editPrice.SetNumDecimalPlaces(places);
  // The price was shown before its places were known: show it with them.
  UpdateData(FALSE);
}

void CFillOrderDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  // The controls are attached before the numbers are exchanged, because the numeric exchange works
  // through the attached edit members.
  DDX_Control(dx, kActionStatic, m_staticAction);
  DDX_Control(dx, kAccountStatic, m_staticAccount);
  DDX_Control(dx, kOrderIdStatic, m_staticOrderId);
  DDX_Control(dx, IDOK, m_btnOK);
  DDX_Control(dx, IDCANCEL, m_btnCancel);
  DDX_Control(dx, kQuantityEdit, m_editQuantity);
  DDX_Control(dx, kPriceEdit, m_editPrice);
  DDX_qrxNumEdit(dx, kQuantityEdit, m_editQuantity, m_lQuantity);
  DDX_qrxNumEdit(dx, kPriceEdit, m_editPrice, m_dPrice);
}
