/*
 * Collects the details of a position and proposes a price from a live quote. Typing a symbol
 * starts a timer; when it fires, OnTimer subscribes the sink to that symbol, the sink signals
 * kQuotesArrived, and WindowProc passes each quote to OnQuoteData. That fills in the price unless
 * the user typed one, then ends the subscription. A nonzero m_nTimer means that a look-up is
 * pending, and quotes are ignored until it has run.
 */
#include "CGivePositionDlg.h"

#include <cmath>

#include "SymbolHelpers.h"
#include "TextTrim.h"
#include "zorcommon/CMapFidToCaption.h"
#include "zorcommon/CSymbolData.h"
#include "zorcommon/SecurityType.h"
#include "zorcommon/WindowHelpers.h"

namespace {

using namespace admindlg;

constexpr LONG kForexAccountType = 20;
// Each value is both the key of its caption and the item data of its combo entry.
constexpr LONG kSides[] = {10000, 10001, 10002};

const ZorDialogTemplate& Template() {
  using G = CGivePositionDlg;
  static const ZorDialogTemplate t{
      G::kResourceId,
      "Give Position",
      213,
      97,
      {
          Label("Account:", 7, 7, 54),
          ValueStatic(kAccountStatic, 62, 5, 144),
          Label("&Action:", 7, 22, 54),
          ZorControlAt(ZorControlKind::ComboBox, G::kSideCombo, "", 62, 20, 46, 60, CBS_SORT | WS_TABSTOP),
          ZorControlAt(ZorControlKind::Static, G::kSymbolLabel, "Symbol:", 114, 22, 32, 8),
          EditBox(G::kSymbolEdit, 148, 20, 58, true),
          ZorControlAt(ZorControlKind::Static, G::kQuantityLabel, "&Quantity:", 7, 37, 54, 8),
          EditBox(G::kQuantityEdit, 62, 35, 46),
          Label("&Price:", 114, 37, 32),
          EditBox(G::kPriceEdit, 148, 35, 58),
          Label("&Route", 7, 52, 54),
          EditBox(G::kRouteEdit, 62, 50, 46, true),
          Label("&Contra:", 114, 52, 32),
          EditBox(G::kContraEdit, 148, 50, 58, true),
          Label("Ref. Order ID:", 7, 67, 54),
          EditBox(G::kRefOrdIdEdit, 62, 65, 46, true),
          Button(IDOK, "Give Position", 98, 78, 54),
          Button(IDCANCEL, "Cancel", 156, 78),
      }};
  return t;
}

LONG DefaultQuantity(enumSecurityType type) {
  LONG quantity = 0;
  CComPtr<IZorPrefs> prefs = Prefs();
  if (prefs && FAILED(prefs->get_DefaultQty(type, &quantity))) quantity = 0;
  return quantity;
}

// Symbols still being typed, which no quote can answer: a future root
// without its month, an option root, an index, a bare Canadian prefix.
bool CanSubscribe(const std::string& symbol) {
  if (symbol.empty()) return false;
  // "/ABC" is held back and "/ABCD" is let through; an option symbol passes from four characters
  // on, the "+" included.
  if (symbol[0] == '/' && symbol.size() < 5) return false;
  if (symbol[0] == '+' && symbol.size() < 4) return false;
  if (symbol[0] == '$') return false;
  if (symbol == "CAT." || symbol == "CAV.") return false;
  return true;
}

}  // namespace

CGivePositionDlg::CGivePositionDlg(const std::string& accountText, CWnd* parent)
    : CAdminDialog(Template(), parent), m_strAccount(accountText) {
  m_lQuantity = DefaultQuantity(stEquity);
  enumSecurityType type = stEquity;
  CComPtr<IZorAccounts> accounts = Accounts();
  CComPtr<IZorAccount> account;
  CComBSTR key(accountText.c_str());
  LONG acctType = 0;
  // S_OK is asked for by name because SUCCEEDED would also accept S_FALSE. An account that is not
  // found, or whose type cannot be read, is treated as an equity account.
  if (accounts && accounts->FindBySemiDelimited(key, &account) == S_OK && account &&
      SUCCEEDED(account->get_AcctType(&acctType)) && acctType == kForexAccountType) {
    type = stForex;
    m_bForexAcct = true;
  }
  m_lQuantity = DefaultQuantity(type);
}

CGivePositionDlg::~CGivePositionDlg() {
  // The window goes while this object's OnDestroy can still run.
  if (m_hWnd) DestroyWindow();
  // OnDestroy clears m_pSink after releasing it, so the reference is given back once whichever of
  // the two gets there first.
  if (m_pSink) {
    m_pSink->Detach();
    m_pSink->Release();
  }
}

BOOL CGivePositionDlg::OnInitDialog() {
  CAdminDialog::OnInitDialog();
  // The sink needs the window handle, which does not exist yet in the constructor.
  m_pSink = CWindowQuoteSink::Create(m_hWnd, kQuotesArrived);
  m_btnOK.SetDefault(TRUE);
  const CMapFidToCaption& captions = CMapFidToCaption::GetStaticMap();
  for (LONG side : kSides) m_comboSide.AddString(captions[side], static_cast<DWORD_PTR>(side));
  // The exchange in the base OnInitDialog ran while the combo was still empty, so the side is
  // selected here. It is found by item data because the sorted combo orders its entries by
  // caption.
  m_comboSide.SelectItemData(static_cast<DWORD_PTR>(m_lBuySell));
  UpdateIncrementsAndFormats();
  m_staticAccount.SetWindowText(m_strAccount);
  AddOrRemoveClientEdge(this);
  return TRUE;
}

void CGivePositionDlg::UpdateIncrementsAndFormats() {
  bool lots = false;
  // In a forex account an empty symbol already counts as a pair, so the quantity label is right
  // before anything is typed.
  if (IsForexSymbol(m_strSymbol) || (m_bForexAcct && m_strSymbol.empty())) {
    VARIANT_BOOL useLots = VARIANT_FALSE;
    CComPtr<IZorPrefs> prefs = Prefs();
    lots = prefs && SUCCEEDED(prefs->get_ForexUseLots(&useLots)) && useLots != VARIANT_FALSE;
  }
  if (CWnd* label = GetDlgItem(kQuantityLabel)) label->SetWindowText(lots ? "&Lots (1=10k):" : "&Quantity:");
  const int32_t type = GetSecurityType(m_strSymbol.c_str());
  FieldSteps steps = StepsFor(m_strSymbol, type);
  int format = 1;
  if (m_bForexAcct || type == stForex) {
    format = lots ? 3 : 1;
    const int pipPlaces = CSymbolData::GetStaticInstance().GetForexPipPlaces(m_strSymbol.c_str());
    // With 2 places a step of 5 becomes 0.05. For 0, an unknown pair or no pair at all, the step
    // stays as it was looked up.
    if (pipPlaces != 0) steps.price *= std::pow(10.0, -pipPlaces);
  }
  m_editQuantity.SetFormat(format);
  m_editQuantity.SetDelta(steps.quantity);
  m_editPrice.SetDelta(steps.price);
}

void CGivePositionDlg::DoDataExchange(CDataExchange* dx) {
  // Declared before anything is written: setting an edit's text sends EN_CHANGE from within the
  // call, and OnCommand must already be able to tell it from typing.
  Exchange exchange(*this, dx);
  CAdminDialog::DoDataExchange(dx);
  DDX_Control(dx, kSideCombo, m_comboSide);
  DDX_Control(dx, kSymbolEdit, m_editSymbol);
  DDX_Control(dx, kContraEdit, m_editContra);
  DDX_Control(dx, kQuantityEdit, m_editQuantity);
  DDX_Control(dx, kPriceEdit, m_editPrice);
  DDX_Control(dx, kAccountStatic, m_staticAccount);
  DDX_Control(dx, IDOK, m_btnOK);
  DDX_Control(dx, IDCANCEL, m_btnCancel);
  // The combo exchange works on a ULONG, so the side passes through a copy in both directions.
  ULONG side = static_cast<ULONG>(m_lBuySell);
  DDX_qrxCBItemData(dx, kSideCombo, side);
  m_lBuySell = static_cast<LONG>(side);
  DDX_Text(dx, kSymbolEdit, m_strSymbol);
  DDX_Text(dx, kContraEdit, m_strContra);
  DDX_Text(dx, kRouteEdit, m_strRoute);
  DDX_Text(dx, kRefOrdIdEdit, m_strRefOrdId);
  DDX_qrxNumEdit(dx, kQuantityEdit, m_editQuantity, m_lQuantity);
  DDX_qrxNumEdit(dx, kPriceEdit, m_editPrice, m_dPrice);
  // Only the members are trimmed; the edits keep the typed blanks until the members are next
  // written back.
  m_strSymbol = Trim(m_strSymbol);
  m_strContra = Trim(m_strContra);
  // Comes after the trimming, so CanGive judges the final values, and runs in both directions, so
  // the button follows every exchange.
  m_btnOK.EnableWindow(CanGive());
}

BOOL CGivePositionDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = CommandId(wParam);
  if (CommandCode(wParam) != EN_CHANGE) return CAdminDialog::OnCommand(wParam, lParam);
  if (IsShowingMembers()) return TRUE;
  switch (id) {
    case kSymbolEdit:
      // Setting a timer that is already running restarts it, so a burst of keystrokes leads to one
      // look-up after the last. Until then m_strSymbol may still hold the earlier symbol.
      m_nTimer = SetTimer(kQuoteTimer, kQuoteDelayMs, nullptr);
      // A price typed for the previous symbol no longer counts, so the next quote may replace it.
      m_bPriceTyped = false;
      return TRUE;
    case kPriceEdit:
      m_bPriceTyped = true;
      UpdateData(TRUE);
      return TRUE;
    case kQuantityEdit:
    case kContraEdit:
    case kRouteEdit:
    case kRefOrdIdEdit:
      UpdateData(TRUE);
      return TRUE;
    default:
      return CAdminDialog::OnCommand(wParam, lParam);
  }
}

void CGivePositionDlg::OnTimer(UINT_PTR id) {
  if (id == kQuoteTimer) {
    // A window timer repeats until killed. Clearing m_nTimer as well lets OnQuoteData accept
    // quotes again.
    KillTimer(kQuoteTimer);
    m_nTimer = 0;
    UpdateData(TRUE);
    CComPtr<IZorQuotes> quotes = Quotes();
    if (quotes && m_pSink) {
      // The old subscription goes even when the new text cannot be subscribed, so an abandoned
      // symbol stops sending quotes.
      quotes->UnadviseAll(m_pSink);
      if (CanSubscribe(m_strSymbol)) {
        CComBSTR symbol(m_strSymbol.c_str());
        quotes->AdviseSymbol(m_pSink, symbol, ZOR_QUOTES_LEVEL1);
      }
    }
  }
  CAdminDialog::OnTimer(id);
}

LRESULT CGivePositionDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kQuotesArrived) {
    // A message still handled after OnDestroy finds no sink and is dropped. The records belong to
    // the taken collection, so OnQuoteData must not keep the pointer.
    if (m_pSink)
      for (const std::unique_ptr<CQuoteRecord>& quote : m_pSink->TakeQuotes()) OnQuoteData(quote.get());
    return 0;
  }
  return CAdminDialog::WindowProc(message, wParam, lParam);
}

HRESULT CGivePositionDlg::OnQuoteData(QUOTERECORD* record) {
  // While a newer symbol waits for its own look-up, a quote of the old one
  // would write the old symbol back over the typing.
  if (!record || !record->bstrSymbol || m_nTimer != 0) return 0;
  // Quotes of the previous symbol may already have been waiting when the subscription changed.
  if (ZorUtf8FromBstr(record->bstrSymbol) != m_strSymbol) return 0;
  // A quote without any price leaves the subscription in place, so a later one can still supply
  // it.
  if (record->dLast == 0 && record->dAsk == 0 && record->dBid == 0) return 0;
  if (!m_bPriceTyped) {
    // Last comes first, then ask, then bid: with no last, an ask of 10.5 and a bid of 10.4, the
    // price becomes 10.5.
    m_dPrice = record->dLast != 0 ? record->dLast : record->dAsk != 0 ? record->dAsk : record->dBid;
    UpdateData(FALSE);
  }
  // One priced quote is enough; the subscription ends even when the typed price was kept.
  if (CComPtr<IZorQuotes> quotes = Quotes(); quotes && m_pSink) quotes->UnadviseAll(m_pSink);
  UpdateIncrementsAndFormats();
  return 0;
}

void CGivePositionDlg::OnOK() {
  // Reads the controls once more because a change of side sends no EN_CHANGE, and a symbol may
  // have been typed too recently for the timer to have read it.
  if (!UpdateData(TRUE) || !CanGive()) return;
  EndDialog(IDOK);
}

void CGivePositionDlg::OnDestroy() {
  if (m_nTimer) KillTimer(kQuoteTimer);
  m_nTimer = 0;
  // The sink is unsubscribed first, then detached from the window, and only then released, since
  // others may still hold references to it. The null pointer tells the destructor and WindowProc
  // that it is gone.
  if (m_pSink) {
    if (CComPtr<IZorQuotes> quotes = Quotes()) quotes->UnadviseAll(m_pSink);
    m_pSink->Detach();
    m_pSink->Release();
    m_pSink = nullptr;
  }
  CAdminDialog::OnDestroy();
}
