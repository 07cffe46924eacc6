/*
 * Collects one account's figures and position rows into m_totals and shows them in the form's
 * controls. SetupNewAccount rebuilds everything for a new or newly loaded account; later position
 * and balance events change rows or strings and set m_bTotalsDirty, and the next OnDraw sums the
 * rows in one pass. UpdateTotals ends in the virtual CalcRealtimeFields, where a layout can apply
 * its own rules first. Dropped accounts and menu commands go to the document, which may replace
 * this view while the call is running. Teardown ends the event subscription and frees the rows.
 */
#include "CBalViewBase.h"

#include <string_view>

#include "BalResources.h"
#include "BalTexts.h"
#include "CBalDoc.h"
#include "CZorQQApp.h"
#include "TAutoLockItems.h"
#include "com/atlbstr.h"
#include "com/bstr.h"
#include "idl/zorcom.h"
#include "idl/zorprefs_enums.h"
#include "zddll.h"
#include "zorcommon/CActiveXDocControl.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/DragDropAccount.h"

namespace {
constexpr UINT WM_INITIALUPDATE = 0x0364;  // the framework's initial-update message
constexpr LONG kForexAccount = 20;
// Value and label are both listed, so hovering over either shows the tip. A control added here
// also needs a case in CounterOf, or its tip stays empty.
constexpr int kTipIds[] = {IDC_BAL_TRADES, IDC_BAL_TRADES_LABEL, IDC_BAL_SHARES,
                           IDC_BAL_SHARES_LABEL, IDC_BAL_CANCELS, IDC_BAL_CANCELS_LABEL};

std::string Utf8(BSTR text) { return text ? ZorUtf8FromBstr(text) : std::string(); }

CSharedCOMPtrs* Shared() { return CActiveXDocControl::tsm_ComPtrs; }

// Which day counter a control shows: trades, cancels or shares.
enum class Counter { kNone, kTrades, kCancels, kShares };
Counter CounterOf(int id) {
  switch (id) {
    case IDC_BAL_TRADES:
    case IDC_BAL_TRADES_LABEL: return Counter::kTrades;
    case IDC_BAL_CANCELS:
    case IDC_BAL_CANCELS_LABEL: return Counter::kCancels;
    case IDC_BAL_SHARES:
    case IDC_BAL_SHARES_LABEL: return Counter::kShares;
    default: return Counter::kNone;
  }
}

// The route is an index into the order client's routes, or -1 for the day's total. The count stays
// 0 when a call leaves it unset.
LONG Count(IZorAccount* account, Counter counter, LONG route) {
  LONG n = 0;
  switch (counter) {
    case Counter::kTrades: account->get_TradesToday(route, &n); break;
    case Counter::kCancels: account->get_CancelsToday(route, &n); break;
    case Counter::kShares: account->get_SharesToday(route, &n); break;
    case Counter::kNone: break;
  }
  return n;
}
}  // namespace

// Windows gives the same number for the same name throughout a session, so the message can also
// arrive from another sender; OnSetAccount therefore checks the id it carries.
UINT CBalViewBase::SetAccountMessage() {
  static const UINT message = RegisterWindowMessage("RWM_ZOR_SET_ACCOUNT");
  return message;
}

CBalViewBase::CBalViewBase(const ZorDialogTemplate& form)
    : CQQViewBase(form), m_crNeutral(GetSysColor(COLOR_WINDOWTEXT)) {
  // Set here because ResetRealtimeFields does not touch the margin used.
  m_totals.dMMRUsed = 0;
  m_lAcctType = 1;
  // Virtual calls do not reach a derived class during construction; the qualified name makes that
  // plain.
  CBalViewBase::ResetRealtimeFields(TRUE);
  m_bTotalsDirty = FALSE;
  IZorOrderClient* client = OrderClient();
  if (client) client->get_Positions(&m_spPositions);
  // Without a client the test stops before the advise. After a failure m_bOrdersAdvised stays
  // FALSE, so Teardown has nothing to unadvise.
  if (!client || FAILED(m_ordersSink.DispEventAdvise(client))) {
    const char* text = "CBalViewBase: warning: failed to Advise OrderClient events";
    theApp.DoMessageBox(text, MB_OK | MB_ICONWARNING, 0);
    zd_msg(ZD_WARNING, text);
    return;
  }
  m_bOrdersAdvised = TRUE;
  m_ordersSink.AddEvent(DISPID_OrderClient_OnBalanceUpdate);
  m_ordersSink.AddEvent(DISPID_OrderClient_OnPositionAdded);
  m_ordersSink.AddEvent(DISPID_OrderClient_OnPositionUpdated);
}

CBalViewBase::~CBalViewBase() { Teardown(); }

IZorOrderClient* CBalViewBase::OrderClient() const {
  CSharedCOMPtrs* shared = Shared();
  return shared ? shared->m_spOrderClient.p : nullptr;
}

// A missing shared object, a missing manager or a failed call counts as no administrator.
bool CBalViewBase::IsAdministrator() const {
  CSharedCOMPtrs* shared = Shared();
  LONG type = 0;
  return shared && shared->m_spComMgr && SUCCEEDED(shared->m_spComMgr->get_CustomerType(&type)) &&
         IsAdminCustomerType(type);
}

// Asks the document's account rather than the cached m_lAcctType; 0 when there is no document or
// account.
LONG CBalViewBase::DocumentAccountType() const {
  auto* doc = static_cast<CAxDocument*>(GetDocument());
  LONG type = 0;
  if (IZorAccount* account = doc ? doc->GetAccount() : nullptr) account->get_AcctType(&type);
  return type;
}

bool CBalViewBase::IsOwnAccount(IZorAccount* account) const {
  return account && m_spAccount && m_spAccount.IsEqualObject(account);
}

CPosition* CBalViewBase::Row(const std::string& symbol) const {
  auto it = m_rows.find(symbol);
  return it == m_rows.end() ? nullptr : it->second;
}

// The map holds plain pointers that this view owns, so the rows are deleted before the entries go.
void CBalViewBase::DeleteRows() {
  for (auto& [symbol, row] : m_rows) delete row;
  m_rows.clear();
}

void CBalViewBase::SetMoneyFormats(std::initializer_list<CMoneyStatic*> automatic,
                                   std::initializer_list<CMoneyStatic*> plain) {
  for (CMoneyStatic* d : automatic) {
    // A layout may lack the control, which then has no window to format.
    if (!d->GetSafeHwnd()) continue;
    d->SetAutoColor(TRUE);
    d->SetMoneyFormat(TRUE, FALSE);
  }
  for (CMoneyStatic* d : plain)
    if (d->GetSafeHwnd()) d->SetMoneyFormat(TRUE, FALSE);
}

// The controls up to the currency must exist in both layouts; those after it are bound when the
// form has them. The methods that write to an optional control check its window first.
void CBalViewBase::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_BAL_SHORT_MV, m_shortMV);
  DDX_Control(dx, IDC_BAL_LONG_MV, m_longMV);
  DDX_Control(dx, IDC_BAL_REALIZED, m_realized);
  DDX_Control(dx, IDC_BAL_UNREALIZED, m_unrealized);
  DDX_Control(dx, IDC_BAL_TOTAL_PNL, m_totalPnL);
  DDX_Control(dx, IDC_BAL_EXCESS_EQUITY, m_excessEquity);
  DDX_Control(dx, IDC_BAL_OVERNIGHT_EXCESS, m_overnightExcess);
  DDX_Control(dx, IDC_BAL_HEAD_TOTALS, m_headTotals);
  DDX_Control(dx, IDC_BAL_HEAD_PNL, m_headPnL);
  DDX_Control(dx, IDC_BAL_HEAD_SUMMARY, m_headSummary);
  DDX_Text(dx, IDC_BAL_TRADES, m_strTrades);
  DDX_Text(dx, IDC_BAL_CANCELS, m_strCancels);
  DDX_Text(dx, IDC_BAL_SHARES, m_strShares);
  DDX_Text(dx, IDC_BAL_ACCOUNT_TYPE, m_strAcctType);
  DDX_Text(dx, IDC_BAL_CURRENCY, m_strCurrency);
  // The fields a layout may leave out.
  if (GetDlgItem(IDC_BAL_ACCOUNT_VALUE)) DDX_Control(dx, IDC_BAL_ACCOUNT_VALUE, m_accountValue);
  if (GetDlgItem(IDC_BAL_CASH)) DDX_Control(dx, IDC_BAL_CASH, m_cash);
  if (GetDlgItem(IDC_BAL_CREDIT)) DDX_Text(dx, IDC_BAL_CREDIT, m_strCredit);
  if (GetDlgItem(IDC_BAL_PERCENT_EQUITY)) DDX_Control(dx, IDC_BAL_PERCENT_EQUITY, m_percentEquity);
  if (GetDlgItem(IDC_BAL_MARGIN_DEBIT)) DDX_Control(dx, IDC_BAL_MARGIN_DEBIT, m_marginDebit);
  if (GetDlgItem(IDC_BAL_FUT_OVERNIGHT)) DDX_Control(dx, IDC_BAL_FUT_OVERNIGHT, m_futOvernight);
  // Read from the account at each exchange, so an UpdateData call also refreshes these two
  // figures; without an account they show 0.
  double excess = 0, overnight = 0;
  if (m_spAccount) {
    m_spAccount->get_CurrentExcess(&excess);
    m_spAccount->get_OvernightExcess(&overnight);
  }
  m_excessEquity.SetValue(excess);
  m_overnightExcess.SetValue(overnight);
}

void CBalViewBase::OnInitialUpdate() {
  // While this is set, Prefs_OnPrefsChanged applies the colors even though they have not changed
  // since the last read.
  m_bInInitialUpdate = TRUE;
  CQQViewBase::OnInitialUpdate();
  if (CFont* font = GetFont()) {
    LOGFONT lf{};
    font->GetLogFont(&lf);
    lf.lfWeight = 700;
    // The font is a member because the controls keep just its handle: it must live as long as they
    // use it.
    m_boldFont.CreateFontIndirect(&lf);
    for (CStatic* head : {&m_headSummary, &m_headPnL, &m_headTotals})
      if (head->GetSafeHwnd()) head->SetFont(&m_boldFont);
  }
  if (m_tooltip.Create(this, TTS_ALWAYSTIP)) {
    // TTDT_AUTOMATIC sets all three times in proportion (200 gives 2000 for autopop and 40 for
    // reshow), so it must precede the single settings below, which override it.
    m_tooltip.SetDelayTime(TTDT_AUTOMATIC, 200);
    m_tooltip.Activate(TRUE);
    // A tooltip breaks lines at "\n" once a maximum width is set; without this the routes would
    // run together on one line.
    m_tooltip.SetMaxTipWidth(32767);
    m_tooltip.SetDelayTime(TTDT_AUTOPOP, 32767);
    m_tooltip.SetDelayTime(TTDT_INITIAL, 200);
    m_tooltip.SetDelayTime(TTDT_RESHOW, 200);
    // The callback text makes the tooltip ask through TTN_NEEDTEXT when it is about to show, so
    // the counts are current.
    for (int id : kTipIds)
      if (CWnd* control = GetDlgItem(id)) m_tooltip.AddTool(control, LPSTR_TEXTCALLBACK);
    ::SetWindowPos(m_tooltip.m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  SetMoneyFormats({&m_unrealized, &m_realized, &m_totalPnL, &m_excessEquity, &m_overnightExcess, &m_futOvernight},
                  {&m_longMV, &m_shortMV, &m_cash});
  Prefs_OnPrefsChanged();
  SetupNewAccount();
  m_dropTarget.Register(this);
  m_bInInitialUpdate = FALSE;
}

void CBalViewBase::OnUpdate(CView*, LPARAM hint, void*) {
  if (hint == AXDOC_HINT_ACCOUNT || hint == CBalDoc::kHintAccountLoaded) SetupNewAccount();
}

// Starts from an empty set of rows, since they are keyed by symbol alone and would otherwise mix
// two accounts. The account pointer is set before the balance and position calls, as both compare
// against it.
void CBalViewBase::SetupNewAccount() {
  ++m_nSetUps;
  DeleteRows();
  auto* doc = static_cast<CAxDocument*>(GetDocument());
  m_spAccount = doc ? doc->GetAccount() : nullptr;
  if (m_spAccount) {
    m_spAccount->get_AcctType(&m_lAcctType);
    m_spAccount->get_MorningExcess(&m_totals.dMorningExcess);
    m_spAccount->get_MMRUsed(&m_totals.dMMRUsed);
    CComBSTR currency;
    m_spAccount->get_BaseCurrency(&currency);
    m_strCurrency = Utf8(currency);
    FormatMoney(m_totals.dMorningExcess, m_strMorningExcess);
    // Morning excess and margin used, read just above, survive this reset.
    ResetRealtimeFields(TRUE);
    m_strAcctType = AccountTypeText(m_lAcctType);
    if (IsAdministrator()) {
      double plan = 0;
      CComBSTR routing;
      // The plan sits on a second interface that the account may not offer; it then stays 0 in the
      // suffix.
      if (CComQIPtr<IZorAccountPriv> priv(m_spAccount.p); priv) priv->get_CommissionPlan(&plan);
      m_spAccount->get_RoutingID(&routing);
      m_strAcctType += AdminAccountSuffix(plan, Utf8(routing));
    }
    // Called directly, as if an update had arrived. The call is virtual, so a derived view fills
    // its own fields too.
    OrderClient_OnBalanceUpdate(m_spAccount);
    if (m_spPositions) {
      try {
        // The lock spans the count and the loop that depends on it. AddPosition drops the
        // positions of other accounts.
        TAutoLockItems<IZorPositions> lock(m_spPositions);
        LONG count = 0;
        m_spPositions->get_Count(&count);
        for (LONG i = 0; i < count; ++i) {
          CComPtr<IZorPosition> position;
          if (SUCCEEDED(m_spPositions->get_Item(i, &position)) && position) AddPosition(position);
        }
      } catch (const _com_error& e) {
        zd_sev_msg(ZD_WARNING, "CBalViewBase: cannot read the positions (0x%08X)", static_cast<unsigned>(e.Error()));
      }
    }
  }
  m_bTotalsDirty = TRUE;
  if (m_hWnd) {
    UpdateData(FALSE);
    Invalidate(TRUE);
  }
}

void CBalViewBase::AddPosition(IZorPosition* position) {
  if (!position || !m_spAccount) return;
  CComPtr<IZorAccount> account;
  if (FAILED(position->get_Account(&account)) || !IsOwnAccount(account)) return;
  CComBSTR symbol;
  position->get_Symbol(&symbol);
  const std::string key = Utf8(symbol);
  // A new symbol yields a null slot that is filled here; a known one keeps its row, so adding a
  // position twice only updates it.
  CPosition*& row = m_rows[key];
  if (!row) row = new CPosition(position, this);
  row->Update();
  m_bTotalsDirty = TRUE;
  if (m_hWnd) Invalidate(TRUE);
}

// An update for a symbol without a row is treated as an addition, so the order in which the two
// events arrive does not matter.
void CBalViewBase::UpdatePosition(IZorPosition* position) {
  if (!position || !m_spAccount) return;
  CComPtr<IZorAccount> account;
  if (FAILED(position->get_Account(&account)) || !IsOwnAccount(account)) return;
  CComBSTR symbol;
  position->get_Symbol(&symbol);
  if (CPosition* row = Row(Utf8(symbol)))
    row->Update();
  else
    AddPosition(position);
  m_bTotalsDirty = TRUE;
  // A forex account gets its totals at once; other types wait for the next draw.
  if (DocumentAccountType() == kForexAccount) UpdateTotals();
  if (m_hWnd) Invalidate(TRUE);
}

void CBalViewBase::OrderClient_OnPositionAdded(IZorPosition* position) { AddPosition(position); }
void CBalViewBase::OrderClient_OnPositionUpdated(IZorPosition* position) { UpdatePosition(position); }

// Marks the totals instead of computing them, so several changes before the next paint cost one
// pass.
void CBalViewBase::OnPositionChanged(CPosition*) {
  m_bTotalsDirty = TRUE;
  if (m_hWnd) Invalidate(TRUE);
}

void CBalViewBase::OnDraw(CDC* dc) {
  if (m_bTotalsDirty) {
    UpdateTotals();
    m_bTotalsDirty = FALSE;
  }
  CQQViewBase::OnDraw(dc);
}

void CBalViewBase::UpdateTotals() {
  ++m_nTotalsPasses;
  // Clears the sums that the loop rebuilds; without it each pass would add the rows to the
  // previous result.
  ResetRealtimeFields(FALSE);
  for (auto& [symbol, row] : m_rows) {
    double realized = 0;
    LONG overnight = 0, intraday = 0;
    if (IZorPosition* position = row->GetPosition()) {
      position->get_RealizedPNL(&realized);
      position->get_OvernightPosition(&overnight);
      position->get_IntradayPosition(&intraday);
    }
    m_totals.dRealizedPNL += realized;
    m_totals.dFutOvernightReq += row->GetFuturesOvernightReq();
    // The sign of the net quantity picks the side: 300 overnight and -500 intraday make -200, a
    // short row. A net of 0 also goes to the short side.
    SumPosition(row, symbol.c_str(), overnight + intraday > 0);
  }
  double equity = 0;
  if (m_spAccount) m_spAccount->get_CurrentEquity(&equity);
  // Must follow the loop and precede CalcRealtimeFields, whose layout rules use the gross and the
  // account value set here.
  m_totals.Finish(m_spAccount != nullptr, equity);
  if (m_futOvernight.GetSafeHwnd()) m_futOvernight.SetValue(m_totals.dFutOvernightReq);
  CalcRealtimeFields();
}

void CBalViewBase::SumPosition(CPosition* row, const char*, BOOL isLong) {
  m_totals.Sum(row->GetPNL(), row->GetMarketValue(), isLong);
}

void CBalViewBase::ResetRealtimeFields(BOOL all) { m_totals.Reset(all); }

void CBalViewBase::CalcRealtimeFields() {
  // Without a window the totals are still computed, just not shown.
  if (!m_hWnd) return;
  m_unrealized.SetValue(m_totals.dUnrealizedPNL);
  m_shortMV.SetValue(m_totals.dShortMarketValue);
  m_longMV.SetValue(m_totals.dLongMarketValue);
  m_totals.dTotalPNL = m_totals.dRealizedPNL + m_totals.dUnrealizedPNL;
  m_totalPnL.SetValue(m_totals.dTotalPNL);
  if (m_accountValue.GetSafeHwnd()) m_accountValue.SetWindowText(MoneyText(m_totals.dAccountValue));
  if (m_marginDebit.GetSafeHwnd()) m_marginDebit.SetWindowText(MoneyText(m_totals.dMarginDebit));
  if (m_percentEquity.GetSafeHwnd()) m_percentEquity.SetWindowText(PercentEquityText(m_totals.dPercentEquity));
  if (m_cash.GetSafeHwnd()) m_cash.SetValue(m_totals.dCash);
}

// Puts the counters and the credit into strings, which appear at the next UpdateData(FALSE).
// Realized and total P&L go straight to their controls if these already have a window.
void CBalViewBase::OrderClient_OnBalanceUpdate(IZorAccount* account) {
  if (!IsOwnAccount(account)) return;
  m_spAccount->get_MMRUsed(&m_totals.dMMRUsed);
  double credit = 0;
  m_spAccount->get_Credit(&credit);
  FormatMoney(credit, m_strCredit);
  m_spAccount->get_DailyRealizedPL(&m_totals.dRealizedPNL);
  if (m_realized.GetSafeHwnd()) m_realized.SetValue(m_totals.dRealizedPNL);
  // Uses the unrealized P&L of the last pass over the rows; the flag below has the next draw sum
  // them again.
  m_totals.dTotalPNL = m_totals.dRealizedPNL + m_totals.dUnrealizedPNL;
  if (m_totalPnL.GetSafeHwnd()) m_totalPnL.SetValue(m_totals.dTotalPNL);
  LONG trades = 0, cancels = 0;
  m_spAccount->get_TradesToday(-1, &trades);
  m_spAccount->get_CancelsToday(-1, &cancels);
  m_strTrades = LongText(trades);
  m_strCancels = LongText(cancels);
  m_bTotalsDirty = TRUE;
}

void CBalViewBase::Prefs_OnPrefsChanged() {
  // Taken before the base class handles the change, so that old and new colors can be compared
  // afterwards.
  const COLORREF up = GetRisingColor(), down = GetFallingColor();
  CQQViewBase::Prefs_OnPrefsChanged();
  if (!m_bInInitialUpdate && up == GetRisingColor() && down == GetFallingColor()) return;
  for (CMoneyStatic* d : {&m_unrealized, &m_realized, &m_totalPnL})
    d->SetTextColors(GetRisingColor(), GetFallingColor(), m_crNeutral);
  // Rising and neutral share a color here, so these two fields stand out only when they are
  // negative.
  for (CMoneyStatic* d : {&m_excessEquity, &m_overnightExcess})
    d->SetTextColors(m_crNeutral, GetFallingColor(), m_crNeutral);
}

// Empty text means there is no tip: the control is no counter, there is no account, or the routes
// could not be read.
std::string CBalViewBase::ToolTipText(int controlId) const {
  const Counter counter = CounterOf(controlId);
  if (counter == Counter::kNone || !m_spAccount) return {};
  IZorOrderClient* client = OrderClient();
  CComPtr<IZorRoutes> routes;
  if (!client || FAILED(client->get_Routes(&routes)) || !routes) return {};
  std::vector<std::pair<std::string, LONG>> counts;
  try {
    TAutoLockItems<IZorRoutes> lock(routes);
    LONG n = 0;
    routes->get_Count(&n);
    for (LONG i = 0; i < n; ++i) {
      CComPtr<IZorRoute> route;
      // A route that cannot be read is skipped, but i still advances: if route 1 of three fails,
      // routes 0 and 2 keep their own counts.
      if (FAILED(routes->get_Item(i, &route)) || !route) continue;
      CComBSTR name;
      route->get_Name(&name);
      counts.emplace_back(Utf8(name), Count(m_spAccount, counter, i));
    }
  } catch (const _com_error&) {
    // Drops what was gathered so far, so a partial list is not shown as the whole.
    return {};
  }
  return CounterTipText(counts);
}

BOOL CBalViewBase::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header && header->code == TTN_NEEDTEXT) {
    auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
    // With TTF_IDISHWND, idFrom carries the control's window handle instead of its id.
    const int id = (info->uFlags & TTF_IDISHWND) ? ::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom))
                                                 : static_cast<int>(header->idFrom);
    const std::string text = ToolTipText(id);
    if (text.empty()) {
      *result = FALSE;
      return TRUE;
    }
    // The local string is gone when this method returns, so the text is copied into the
    // structure's own buffer and lpszText points there. One byte is kept for the terminator.
    const size_t n = std::min(text.size(), sizeof info->szText - 1);
    text.copy(info->szText, n);
    info->szText[n] = 0;
    info->lpszText = info->szText;
    *result = TRUE;
    return TRUE;
  }
  return CQQViewBase::OnNotify(wParam, lParam, result);
}

BOOL CBalViewBase::PreTranslateMessage(MSG* msg) {
  // The tooltip learns of mouse movement through the messages relayed here.
  if (m_tooltip.GetSafeHwnd()) m_tooltip.RelayEvent(msg);
  return CQQViewBase::PreTranslateMessage(msg);
}

void CBalViewBase::OnContextMenu(CWnd*, CPoint point) {
  CMenu menu;
  if (!menu.LoadMenu(BalancesMenu())) return;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return;
  CSharedCOMPtrs* shared = Shared();
  LONG accounts = 0;
  if (shared && shared->m_spAccounts) shared->m_spAccounts->get_Count(&accounts);
  // With fewer than two accounts there is nothing to select. Once the command is gone, a separator
  // may be left at the top of the menu.
  if (accounts < 2) {
    popup->DeleteMenu(ID_BAL_SELECT_ACCOUNT, MF_BYCOMMAND);
    if (popup->GetMenuState(0, MF_BYPOSITION) & MF_SEPARATOR) popup->DeleteMenu(0, MF_BYPOSITION);
  }
  // The commands' updates, as the menu opens.
  for (int i = 0; i < popup->GetMenuItemCount(); ++i) {
    CMenu* sub = popup->GetSubMenu(i);
    // The submenu is found by its first command, not by position, because the deletion above may
    // have shifted the items.
    if (!sub || sub->GetMenuItemID(0) != ID_BAL_GIVE_BALANCE_CREDIT) continue;
    if (!IsAdministrator())
      popup->DeleteMenu(static_cast<UINT>(i), MF_BYPOSITION);
    else
      sub->EnableMenuItem(ID_BAL_GIVE_BALANCE_CREDIT, m_spAccount ? MF_ENABLED : MF_GRAYED);
    // Leaves the loop after the match, so a deletion cannot upset the index.
    break;
  }
  RemoveFunkyMenuSeparators(popup->GetSafeHmenu());
  CWnd* owner = GetParent() ? GetParent() : this;
  // TPM_RETURNCMD hands back the chosen id instead of sending WM_COMMAND, so it is dispatched
  // below; 0 means the menu was dismissed.
  const UINT command = static_cast<UINT>(
      popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x, point.y, owner));
  // Stays the last step, since the command may replace this view.
  if (command) OnCmdMsg(command);
}

BOOL CBalViewBase::OnCmdMsg(UINT id) {
  if (id == ID_BAL_GIVE_BALANCE_CREDIT) {
    OnGiveBalCredit();
    return TRUE;
  }
  // The document's commands may replace this view: nothing of it is used after.
  auto* doc = dynamic_cast<CBalDoc*>(GetDocument());
  return doc ? doc->OnCmdMsg(id) : FALSE;
}

BOOL CBalViewBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  // lParam is 0 for menu and accelerator commands; a control's notification carries its window
  // handle there and goes to the base class.
  if (lParam == 0 && OnCmdMsg(static_cast<UINT>(wParam & 0xFFFF))) return TRUE;
  return CQQViewBase::OnCommand(wParam, lParam);
}

void CBalViewBase::OnGiveBalCredit() {
  // Tested again because the id can also arrive through OnCommand, without the context menu.
  if (!m_spAccount || !IsAdministrator()) return;
  CSharedCOMPtrs* shared = Shared();
  if (shared && shared->m_spOrderClientPriv) shared->m_spOrderClientPriv->GiveBalanceCredit(m_spAccount);
}

// The message carries an id and the key waits in m_pendingAccounts. Posting lets OnDrop return
// before the document changes the account and perhaps this view.
BOOL CBalViewBase::DropAccount(const std::string& key) {
  if (key.empty() || !m_hWnd) return FALSE;
  const LPARAM id = m_nextDropId++;
  m_pendingAccounts[id] = key;
  return PostMessage(SetAccountMessage(), 0, id);
}

DROPEFFECT CBalViewBase::OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point) {
  return OnDragOver(data, keyState, point);
}

DROPEFFECT CBalViewBase::OnDragOver(COleDataObject* data, DWORD, CPoint) {
  std::string key;
  // The key itself is not used; finding one decides whether the cursor offers a copy.
  return GetDragDropAccount(data, key) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

BOOL CBalViewBase::OnDrop(COleDataObject* data, DROPEFFECT, CPoint) {
  std::string key;
  return GetDragDropAccount(data, key) && DropAccount(key);
}

LRESULT CBalViewBase::OnSetAccount(LPARAM id) {
  // Only an id this view handed out names an account; anything else is ignored.
  auto it = m_pendingAccounts.find(id);
  if (it == m_pendingAccounts.end()) return 1;
  // The key is moved out and its entry erased before the document is called, because the map may
  // vanish with the view. An id therefore works once.
  const std::string key = std::move(it->second);
  m_pendingAccounts.erase(it);
  auto* doc = static_cast<CAxDocument*>(GetDocument());
  // The document may replace this view: nothing of it is used after.
  if (doc) doc->SetAccountSemiDelimited(key.c_str());
  return 1;
}

LRESULT CBalViewBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The number is known only at run time, so it cannot be a case label.
  if (message == SetAccountMessage()) return OnSetAccount(lParam);
  if (message == WM_CONTEXTMENU) {
    // The halves are signed: on a monitor left of the primary one x may be 0xFF9C, which must
    // become -100 and not 65436.
    OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),
                  CPoint(static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)));
    return 0;
  }
  return CQQViewBase::WindowProc(message, wParam, lParam);
}

// Runs from OnDestroy or the destructor, whichever comes first; the flag turns the second call
// into a no-op. Events are unadvised first, so that none finds the view with its rows already
// deleted.
void CBalViewBase::Teardown() {
  if (m_bDestroyed) return;
  m_bDestroyed = TRUE;
  if (m_bOrdersAdvised)
    if (IZorOrderClient* client = OrderClient()) m_ordersSink.DispEventUnadvise(client);
  m_bOrdersAdvised = FALSE;
  m_dropTarget.Revoke();
  m_spPositions.Release();
  m_spAccount.Release();
  DeleteRows();
  m_pendingAccounts.clear();
}

void CBalViewBase::OnDestroy() {
  Teardown();
  CQQViewBase::OnDestroy();
}
