/*
 * Runs the dialog that changes an open order's type, quantity and prices. The constructor copies
 * the order into members, DoDataExchange moves these to and from the controls, and OnOK checks
 * them and passes them to the client's Replace. Quotes and order events that arise on other
 * threads arrive as posted messages, so the controls are touched on the dialog's own thread; the
 * window handle they are posted to is guarded by a lock. For a threshold sell the two prices are
 * swapped on the way in and swapped back on the way out.
 */
#include "CCxlReplaceDlg.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "CZorAccount.h"
#include "CZorOpenOrder.h"
#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "QuoteRecords.h"
#include "SaturatingSum.h"
#include "SignedCBItemData.h"
#include "SymbolHelpers.h"
#include "TextFormat.h"
#include "com/atlbstr.h"
#include "win/thread.h"
#include "zddll.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CMapFidToCaption.h"
#include "zorcommon/CSymbolData.h"
#include "zorcommon/SecurityType.h"

namespace {

using enum CCxlReplaceDlg::OrderCode;

// The codes the type list considers, in this order.
constexpr LONG kListedTypes[] = {kLimit, kMarket, kStopLimit, kStop, kTrailing, kReserve, kDiscReserve,
                                 kDiscretion, kThreshold};

bool In(LONG code, std::initializer_list<LONG> codes) {
  for (LONG c : codes)
    if (c == code) return true;
  return false;
}

// The member pointer lets one function ask for any of the route's permissions. A call that fails
// counts as not allowed.
bool Allows(IZorRoute* route, HRESULT (IZorRoute::*get)(VARIANT_BOOL*)) {
  VARIANT_BOOL allowed = VARIANT_FALSE;
  return SUCCEEDED((route->*get)(&allowed)) && allowed != VARIANT_FALSE;
}

// Whether the list offers `code` for an order whose own type is `current`.
bool Offered(LONG code, LONG current, IZorRoute* route) {
  // The choice is not symmetrical: a reserve order may become a limit order, but a limit order is
  // not offered reserve. Trailing and threshold orders keep their type, so a dialog never changes
  // between these and the other types.
  switch (code) {
    case kLimit: return In(current, {kLimit, kMarket, kReserve});
    case kMarket: return In(current, {kLimit, kMarket, kReserve}) && Allows(route, &IZorRoute::get_AllowMarket);
    case kStop: return In(current, {kStop, kStopLimit}) && Allows(route, &IZorRoute::get_AllowStop);
    case kStopLimit: return In(current, {kStop, kStopLimit}) && Allows(route, &IZorRoute::get_AllowStopLimit);
    case kTrailing: return current == kTrailing && Allows(route, &IZorRoute::get_AllowTrailingStop);
    case kThreshold: return current == kThreshold;
    case kReserve: return In(current, {kReserve, kDiscReserve});
    case kDiscretion:
    case kDiscReserve: return In(current, {kDiscretion, kDiscReserve});
    default: return false;
  }
}

// The two discretionary types are named here; the remaining captions come from the shared map.
std::string Caption(LONG code) {
  if (code == kDiscretion) return "Discretionary";
  if (code == kDiscReserve) return "Discretionary Reserve";
  return CMapFidToCaption::GetStaticMap()[code];
}

// The client of the order's own account goes first, the global one is the fallback. Both may be
// null, which is why m_pClient is tested before use.
CZorOrderClient* ClientOf(CZorOpenOrder* order) {
  CZorAccount* account = order->GetZorAccount();
  CZorOrderClient* client = account ? account->GetClient() : nullptr;
  return client ? client : g_pOrderClient.load();
}

std::string Utf8(const CComBSTR& text) { return text.ToUtf8(); }

// A label's text as a refusal names it: without "&" and ":".
std::string FieldName(HWND label) {
  // "&Lower trigger" becomes "Lower trigger", so a refusal uses the label's present text,
  // including one that ApplyType has set.
  std::string name;
  for (char c : ZorGetWindowText(label))
    if (c != '&' && c != ':') name += c;
  return name;
}

}  // namespace

// --- Construction --------------------------------------------------------------

CCxlReplaceDlg::CCxlReplaceDlg(CZorOpenOrder* order, CWnd* parent)
    : CDialog(ChangeOrderTemplate(), parent),
      m_pOrder(order),
      m_pClient(ClientOf(order)),
      m_dwThreadId(GetCurrentThreadId()),
      m_sink(this, FALSE) {
  IZorPrefs* prefs = m_pClient ? m_pClient->GetPrefs() : nullptr;
  LONG reserveShow = 0;
  if (prefs && FAILED(prefs->get_ReserveShowQty(&reserveShow))) reserveShow = 0;
  {
    // The lock is held over all the reads, so that another holder of it cannot change the order
    // between two of them.
    CZorOpenOrder::ObjectLock lock(*order);
    m_strSymbol = order->GetSymbol();
    m_strOrderNumber = order->GetOrderNumber();
    order->get_Quantity(&m_lQuantity);
    order->get_Price(&m_dLimitPrice);
    order->get_StopLimit(&m_dStopPrice);
    order->get_OrderType(&m_lOrderType);
    order->get_BuySell(&m_lSide);
    order->get_TimeInForce(&m_lTif);
    order->get_Replaceable(&m_bReplaceable);
    // The stop price member also serves as the discretion price, replacing the value read above;
    // ApplyType labels the edit to match.
    if (m_lOrderType == kDiscretion || m_lOrderType == kDiscReserve) {
      order->get_DiscPrice(&m_dStopPrice);
    } else if (m_lOrderType == kTrailing || m_lOrderType == kThreshold) {
      // m_bTrailing makes the display edit hold the offset instead of a quantity. It can stay
      // fixed because Offered never lets such an order change to another type.
      order->get_TrailingOffset(&m_dTrailingOffset);
      m_bTrailing = true;
    }
    // Only the reserve types have a display quantity of their own; the others start from the
    // user's preference, or 0 if it can't be read.
    if (m_lOrderType == kReserve || m_lOrderType == kDiscReserve)
      order->get_DisplayQuantity(&m_lDisplayQty);
    else
      m_lDisplayQty = reserveShow;
    // The lower trigger of a sell is its stop price.
    if (m_lOrderType == kThreshold && m_lSide != kBuy) std::swap(m_dLimitPrice, m_dStopPrice);
  }
  // Kept apart because m_lOrderType follows the list, while the choices offered depend on the type
  // the order came with.
  m_lOrigType = m_lOrderType;

  // The order's text: the last "Enter" or "Live" record of its history.
  CComPtr<IZorOrderHistories> histories;
  if (m_pClient && SUCCEEDED(m_pClient->get_OrderHistories(&histories)) && histories) {
    // Keeps the count and the indexes valid during the loop. The loop skips records with continue
    // and never returns, so the unlock below is always reached.
    histories->LockItems();
    LONG count = 0;
    histories->get_Count(&count);
    // The loop does not stop at a match, so a later record overwrites an earlier one: after
    // "Enter" and then "Live", the text of "Live" remains.
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IZorOrderHistory> record;
      if (FAILED(histories->get_Item(i, &record)) || !record) continue;
      CComBSTR number, event;
      record->get_OrderNumber(&number);
      record->get_Event(&event);
      const std::string what = Utf8(event);
      if (Utf8(number) != m_strOrderNumber || (what != "Enter" && what != "Live")) continue;
      CComBSTR message;
      record->get_Message(&message);
      m_strDescription = Utf8(message);
      m_bHasDescription = true;
    }
    histories->UnlockItems();
  }

  // Only forex symbols can be entered in lots; for others the preference is not read.
  if (IsForexSymbol(m_strSymbol) && prefs && FAILED(prefs->get_ForexUseLots(&m_bUseLots))) m_bUseLots = VARIANT_FALSE;

  // The subset is set before advising, so an event never meets it half made.
  m_sink.AddEvent(DISPID_OrderClient_OnExecute);
  m_sink.AddEvent(DISPID_OrderClient_OnRemove);
  m_sink.AddEvent(DISPID_OrderClient_OnAcknowledge);
  m_bAdvised = m_pClient && SUCCEEDED(m_sink.DispEventAdvise(m_pClient->GetUnknown()));
  // Not fatal: the dialog still opens, but it will not hear of executions or of the order's
  // removal. In silent mode only the log tells.
  if (!m_bAdvised) {
    if (!m_pClient || !m_pClient->IsSilentMode())
      ZorOrdersMessageBox("CCxlReplaceDlg::CCxlReplaceDlg: warning: failed to Advise OrderClient events", MB_OK);
    zd_sev_msg(ZD_DEBUG, "CCxlReplaceDlg::CCxlReplaceDlg warning: failed to Advise OrderClient events");
  }
}

// Unadvises only what was advised, so no event reaches a destroyed dialog. ReleaseQuotes does
// nothing if OnDestroy has already run it.
CCxlReplaceDlg::~CCxlReplaceDlg() {
  if (m_bAdvised && m_pClient) m_sink.DispEventUnadvise(m_pClient->GetUnknown());
  ReleaseQuotes();
}

// --- Initialisation ----------------------------------------------------------

BOOL CCxlReplaceDlg::OnInitDialog() {
  // Must come first: it runs the data exchange that attaches the control members used from the
  // next line on.
  CDialog::OnInitDialog();
  m_editCurrent.ModifyStyle(ES_AUTOHSCROLL, 0);
  m_nFieldGap = CWindowRect(&m_editLimit).left - CWindowRect(&m_editQty).right;
  m_btnOk.SetDefault(TRUE);
  // Must precede UpdateData(TRUE), which reads the order type back from the list's selection.
  FillTypeList();
  CZorAccount* account = m_pOrder->GetZorAccount();
  SetWindowText(FormatText("Change Order (%s)", account ? account->GetSemiDelimited().c_str() : ""));
  // Its save branch runs ApplyType, which enables the edits that the order's type uses.
  UpdateData(TRUE);
  SetUpEdits();
  // The sink collects quotes given on the quote server's threads and tells this window by
  // WM_ZOR_QUOTE.
  m_pQuotesNotify = CWindowQuoteSink::Create(m_hWnd, WM_ZOR_QUOTE);
  {
    std::lock_guard<std::mutex> guard(m_postLock);
    // From here on PostOrderEvent can post; it reads the handle on other threads, hence the lock.
    m_hPostTarget = m_hWnd;
  }
  if (IZorQuotes* quotes = m_pClient ? m_pClient->GetQuotes() : nullptr) {
    CComBSTR symbol(m_strSymbol.c_str());
    const HRESULT hr = quotes->AdviseSymbol(m_pQuotesNotify, symbol, ZOR_QUOTES_LEVEL1);
    // Without live prices the dialog still changes the order.
    if (FAILED(hr))
      zd_sev_msg(ZD_WARNING, "CCxlReplaceDlg::OnInitDialog warning: failed to AdviseSymbol %s, error 0x%x",
                 m_strSymbol.c_str(), static_cast<unsigned>(hr));
  }
  m_editQty.SetFocus();
  m_editQty.SelectAll();
  UpdateData(FALSE);
  // Comes after UpdateData(FALSE), which has written the order's prices into all edits; the
  // disabled ones then get the market price.
  UpdateDisabledPrices();
  AddOrRemoveClientEdge(this);
  if (m_comboType.GetCount() < 2) m_comboType.EnableWindow(FALSE);
  HideUnusedControls();
  // Until now UpdateOrder ignores events, because its data exchange would read controls that are
  // not yet set up.
  m_bInitialised = true;
  // FALSE keeps the focus on the quantity, where it was set above.
  return FALSE;
}

// Without a client, or if the order's route is not found, the list stays empty and OnInitDialog
// disables it.
void CCxlReplaceDlg::FillTypeList() {
  CComPtr<IZorRoutes> routes;
  CComPtr<IZorRoute> route;
  if (!m_pClient || FAILED(m_pClient->get_Routes(&routes)) || !routes) return;
  CComBSTR name(m_pOrder->GetRoute().c_str());
  if (FAILED(routes->Find(name, &route)) || !route) return;
  // Each entry carries its code as item data, and DoDataExchange reads the chosen type from there,
  // not from the caption.
  for (LONG code : kListedTypes)
    if (Offered(code, m_lOrigType, route)) m_comboType.AddString(Caption(code), static_cast<DWORD_PTR>(code));
  m_comboType.SelectItemData(static_cast<DWORD_PTR>(m_lOrderType));
}

void CCxlReplaceDlg::SetUpEdits() {
  const int32_t type = GetSecurityType(m_strSymbol.c_str());
  const auto securityType = static_cast<enumSecurityType>(type);
  IZorPrefs* prefs = m_pClient ? m_pClient->GetPrefs() : nullptr;
  CSymbolData& symbols = CSymbolData::GetStaticInstance();
  // A step of 0 stands when no preference can be read. Futures take the increment of their root
  // instead of the preference.
  double step = 0;
  if (type == stFuture)
    step = symbols.GetIncrementForFutureRoot(m_strSymbol.c_str());
  else if (prefs && FAILED(prefs->get_SpinPrice(securityType, &step)))
    step = 0;
  int places = 2;
  int quantityFormat = 1;
  if (type == stForex) {
    if (m_bUseLots != VARIANT_FALSE) {
      quantityFormat = 3;
      SetDlgItemText(m_hWnd, IDC_QTY_LABEL, "&Lots");
    }
    // 0 means that the places are not known for the symbol. A quote snapshot is tried next, and 2
    // is the last resort.
    places = symbols.GetForexPipPlaces(m_strSymbol.c_str());
    IZorQuotes* quotes = m_pClient ? m_pClient->GetQuotes() : nullptr;
    if (places == 0 && quotes) {
      CQuoteRecord quote;
      CComBSTR symbol(m_strSymbol.c_str());
      // A snapshot with a quote tells the pip places of its prices.
      if (SUCCEEDED(quotes->GetQuoteSnapshot(symbol, &quote)) && quote.bstrSymbol)
        places = symbols.GetForexPipPlaces(&quote);
    }
    if (places == 0) places = 2;
    // The forex step is given in pips, so this has to wait until the places are settled: 5 with 4
    // places becomes 0.0005.
    step *= std::pow(10.0, -places);
  }
  LONG quantityStep = 1;
  if (prefs && FAILED(prefs->get_SpinQty(securityType, &quantityStep))) quantityStep = 1;
  for (CQrxNumEdit* price : {&m_editLimit, &m_editStop}) {
    price->SetNumDecimalPlaces(places);
    price->SetDelta(step);
  }
  m_editQty.SetFormat(quantityFormat);
  m_editQty.SetDelta(quantityStep);
  // The display edit holds either a price offset or a number of shares or lots, so it takes its
  // step and format from the matching kind.
  if (m_bTrailing) {
    m_editDisplay.SetDelta(step);
    m_editDisplay.SetNumDecimalPlaces(places);
  } else {
    m_editDisplay.SetFormat(quantityFormat);
    m_editDisplay.SetDelta(quantityStep);
  }
}

// --- Data exchange -----------------------------------------------------------

void CCxlReplaceDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CURRENT, m_editCurrent);
  DDX_Control(pDX, IDC_NOT_REPLACEABLE, m_staticNotReplaceable);
  DDX_Control(pDX, IDOK, m_btnOk);
  DDX_Control(pDX, IDCANCEL, m_btnCancel);
  DDX_Control(pDX, IDC_LIMIT, m_editLimit);
  DDX_Control(pDX, IDC_STOP, m_editStop);
  DDX_Control(pDX, IDC_QTY, m_editQty);
  DDX_Control(pDX, IDC_DISPLAY, m_editDisplay);
  DDX_Control(pDX, IDC_ORDTYPE, m_comboType);
  DDX_Control(pDX, IDC_CURRENT_LABEL, m_staticCurrentLabel);
  DDX_qrxNumEdit(pDX, IDC_QTY, m_editQty, m_lQuantity);
  DDX_qrxNumEdit(pDX, IDC_LIMIT, m_editLimit, m_dLimitPrice);
  DDX_qrxNumEdit(pDX, IDC_STOP, m_editStop, m_dStopPrice);
  // One control serves two members. The offset is a price and needs format 0, which is set before
  // the exchange so that its decimals are kept.
  if (m_bTrailing) {
    if (m_editDisplay.GetFormat() != 0) m_editDisplay.SetFormat(0);
    DDX_qrxNumEdit(pDX, IDC_DISPLAY, m_editDisplay, m_dTrailingOffset);
  } else {
    DDX_qrxNumEdit(pDX, IDC_DISPLAY, m_editDisplay, m_lDisplayQty);
  }
  DDX_qrxCBItemData(pDX, IDC_ORDTYPE, m_lOrderType);
  // After reading, the edits are adapted to the type just read. After writing, the text about the
  // current order is written anew.
  if (pDX->m_bSaveAndValidate) {
    ApplyType();
    UpdateDisabledPrices();
  } else {
    WriteCurrentOrder();
  }
}

// Enables the edits that the type uses: a stop-limit order gets limit and stop, a market order
// neither. A threshold order gets the offset only if it came with one above 0.
void CCxlReplaceDlg::ApplyType() {
  const LONG t = m_lOrderType;
  m_editLimit.EnableWindow(In(t, {kLimit, kStopLimit, kThreshold, kReserve, kDiscretion, kDiscReserve}));
  m_editStop.EnableWindow(In(t, {kStop, kStopLimit, kThreshold, kDiscretion, kDiscReserve}));
  m_editDisplay.EnableWindow(In(t, {kTrailing, kReserve, kDiscReserve}) || (t == kThreshold && m_dTrailingOffset > 0));
  // A label once changed keeps its new text.
  if (t == kTrailing || (t == kThreshold && m_dTrailingOffset > 0))
    SetDlgItemText(m_hWnd, IDC_DISPLAY_LABEL, "Trailing &Offset");
  if (t == kThreshold) {
    SetDlgItemText(m_hWnd, IDC_LIMIT_LABEL, "&Lower trigger");
    SetDlgItemText(m_hWnd, IDC_STOP_LABEL, "&Upper trigger");
  }
  if (t == kDiscretion || t == kDiscReserve) SetDlgItemText(m_hWnd, IDC_STOP_LABEL, "&Disc. Price");
}

void CCxlReplaceDlg::UpdateDisabledPrices() {
  // Does nothing while the edits have no windows yet.
  if (!m_editLimit.m_hWnd || !m_editStop.m_hWnd) return;
  const double price = m_lQuantity < 0 ? m_dBid : m_dAsk;
  // Only a disabled edit follows the market; an enabled one belongs to the user. The next
  // UpdateData(TRUE) reads the shown price into the member as well.
  if (!m_editLimit.IsWindowEnabled()) m_editLimit.SetValue(price);
  if (!m_editStop.IsWindowEnabled()) m_editStop.SetValue(price);
}

// Reading the controls is enough: the save branch of DoDataExchange applies the new type and
// refreshes the disabled prices.
void CCxlReplaceDlg::OnSelchangeOrdtype() { UpdateData(TRUE); }

// --- Events --------------------------------------------------------------------

void CCxlReplaceDlg::OnOrderEvent(IZorOpenOrder* order, BOOL removed) {
  // The client reports events for its other orders too. The cast makes both sides pointers to the
  // same interface, so the comparison is by identity.
  if (order != static_cast<IZorOpenOrder*>(m_pOrder)) return;
  if (GetCurrentThreadId() == m_dwThreadId)
    UpdateOrder(order, removed);
  else
    PostOrderEvent(removed);
}

void CCxlReplaceDlg::PostOrderEvent(BOOL removed) {
  // A caller outside an apartment: the event came on the firing thread.
  std::lock_guard<std::mutex> guard(m_postLock);
  // Posting does not wait for the dialog's thread, so the lock is held only briefly. The message
  // carries just the removed flag; WindowProc supplies the order. Once OnDestroy has cleared the
  // handle, nothing is posted.
  if (m_hPostTarget) ::PostMessage(m_hPostTarget, WM_ZOR_ORDER_EVENT, removed ? 1 : 0, 0);
}

void CCxlReplaceDlg::UpdateOrder(IZorOpenOrder* order, BOOL removed) {
  if (order != static_cast<IZorOpenOrder*>(m_pOrder) || !m_hWnd || !m_bInitialised) return;
  // Saves what the user has typed so far; without it, UpdateData(FALSE) below would put the older
  // member values back into the edits.
  UpdateData(TRUE);
  // Once the order can't be replaced it stays so: the flag is not asked for again, and a removal
  // clears it for good.
  if (m_bReplaceable != VARIANT_FALSE) m_pOrder->get_Replaceable(&m_bReplaceable);
  if (removed) m_bReplaceable = VARIANT_FALSE;
  UpdateData(FALSE);
}

// The disabled edits are rewritten only if bid or ask has changed, so a quote that alters other
// values leaves them alone.
HRESULT CCxlReplaceDlg::OnQuoteData(QUOTERECORD* record) {
  bool changed = false;
  if (record->dBid != m_dBid) {
    m_dBid = record->dBid;
    changed = true;
  }
  if (record->dAsk != m_dAsk) {
    m_dAsk = record->dAsk;
    changed = true;
  }
  if (changed) UpdateDisabledPrices();
  return S_OK;
}

LRESULT CCxlReplaceDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ZOR_QUOTE) {
    // One message may stand for several quotes, so all that are waiting are taken. A message still
    // queued after ReleaseQuotes finds a null sink and is dropped.
    if (m_pQuotesNotify)
      for (const std::unique_ptr<CQuoteRecord>& record : m_pQuotesNotify->TakeQuotes()) OnQuoteData(record.get());
    return 0;
  }
  if (message == WM_ZOR_ORDER_EVENT) {
    UpdateOrder(m_pOrder, wParam != 0);
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CCxlReplaceDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word holds the control's id and the high word the notification code; commands other
  // than a new choice of type go to the base class.
  const int id = static_cast<int>(wParam & 0xFFFF);
  const WORD code = static_cast<WORD>((wParam >> 16) & 0xFFFF);
  if (id == IDC_ORDTYPE && code == CBN_SELCHANGE) {
    OnSelchangeOrdtype();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// --- OK and the end ------------------------------------------------------------

void CCxlReplaceDlg::Balloon(CQrxNumEdit& edit, const std::string& text) {
  // Selecting the content lets the user type the correction straight over the refused value.
  edit.SetFocus();
  edit.SelectAll();
  CBalloonHelp::LaunchExclamationError(text, CWindowRect(&edit).TopLeft(), this);
}

void CCxlReplaceDlg::OnOK() {
  // The order may have been filled or removed while the dialog was open; OK then closes it as a
  // cancel and sends nothing.
  if (m_bReplaceable == VARIANT_FALSE) {
    EndDialog(IDCANCEL);
    return;
  }
  UpdateData(TRUE);
  if (m_lOrderType == kReserve || m_lOrderType == kDiscReserve) {
    // Only the unfilled part can be shown. With quantity 1000 and 300 filled, 100 to 700 is
    // accepted, while 50 and 800 are refused. With nothing filled, 1000 is refused too, as it
    // would hide nothing.
    const LONG open = SaturatingSub(m_lQuantity, m_pOrder->GetFilled());
    if (m_lDisplayQty < 100 || m_lDisplayQty > open || m_lDisplayQty == m_lQuantity) {
      Balloon(m_editDisplay, FormatText("Invalid %s quantity.", "show"));
      return;
    }
  }
  if (m_lQuantity < 1) {
    Balloon(m_editQty, FormatText("Invalid %s quantity.", ""));
    return;
  }
  const std::pair<CQrxNumEdit*, double> prices[] = {{&m_editLimit, m_dLimitPrice}, {&m_editStop, m_dStopPrice}};
  // A price of 0 is refused only where the type uses it; a disabled edit may hold 0.
  for (const auto& [edit, value] : prices) {
    if (!edit->IsWindowEnabled() || value != 0) continue;
    // The label is found as the window just before the edit in the window order, so the template
    // must keep each label directly in front of its edit.
    Balloon(*edit, FormatText("Invalid %s", FieldName(::GetWindow(edit->m_hWnd, GW_HWNDPREV)).c_str()));
    return;
  }
  // Placed after the checks, so that a refused OK leaves the prices running.
  Unadvise();
  double price = m_dLimitPrice, stop = m_dStopPrice;
  // Undoes the constructor's swap on local copies. A sell with limit 11 and stop 9 was shown as
  // lower 9 and upper 11, and goes out as price 11 and stop 9 again.
  if (m_lOrderType == kThreshold && m_lSide != kBuy) std::swap(price, stop);
  const double offset = m_lOrderType == kTrailing || m_lOrderType == kThreshold ? m_dTrailingOffset : 0;
  if (m_pClient) {
    // Replace checks, confirms and reports on its own.
    CComBSTR number(m_strOrderNumber.c_str());
    // Replace gets the address of this string, so what is freed afterwards is whatever the pointer
    // then holds.
    BSTR message = SysAllocString(L"");
    VARIANT_BOOL ok = VARIANT_FALSE;
    m_pClient->Replace(number, m_lQuantity, m_lDisplayQty, m_lOrderType, m_lTif, price, stop, offset, 0, &message,
                       &ok);
    SysFreeString(message);
  }
  CDialog::OnOK();
}

// Called by OnOK and again by OnDestroy, which also covers a dialog that is cancelled. It needs
// the sink, so it must come before ReleaseQuotes.
void CCxlReplaceDlg::Unadvise() {
  IZorQuotes* quotes = m_pClient ? m_pClient->GetQuotes() : nullptr;
  if (!quotes || !m_pQuotesNotify) return;
  const HRESULT hr = quotes->UnadviseAll(m_pQuotesNotify);
  if (FAILED(hr))
    zd_sev_msg(ZD_WARNING, "CCxlReplaceDlg warning: failed to UnadviseAll, error 0x%x", static_cast<unsigned>(hr));
}

void CCxlReplaceDlg::ReleaseQuotes() {
  if (!m_pQuotesNotify) return;
  // The quote server may still hold a reference, so Release alone need not end the sink; detaching
  // it first keeps later quotes from this window.
  m_pQuotesNotify->Detach();
  m_pQuotesNotify->Release();
  m_pQuotesNotify = nullptr;
}

void CCxlReplaceDlg::OnDestroy() {
  Unadvise();
  ReleaseQuotes();
  {
    // The lock lets a post that is under way finish before the handle is cleared; later events
    // then find null and post nothing to a destroyed window.
    std::lock_guard<std::mutex> guard(m_postLock);
    m_hPostTarget = nullptr;
  }
  CDialog::OnDestroy();
}
