/*
 * Shows the live level-1 quote of the document's symbol and turns keys, drops and outside messages
 * into symbol changes. Symbol input ends in the document's SetSymbol; the view itself switches
 * when OnUpdate gets AXDOC_HINT_SYMBOL, ending the old subscription, clearing the fields and
 * subscribing anew. Records then reach OnQuoteData, which compares them with the saved last price,
 * volume and trade size. m_strSymbol names the subscription and can differ from the text being
 * typed.
 */
#include "CQQView.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "CZorQQApp.h"
#include "CZorQQCtrl.h"
#include "QQMessages.h"
#include "com/bstr.h"
#include "win/atom.h"
#include "zddll.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CSymbolData.h"
#include "zorcommon/DragDropSymbol.h"
#include "zorcommon/SymbolAutoComplete.h"
#include "zorcommon/CZorDateTime.h"

namespace {
// The buffer a dropped symbol is read into.
constexpr int kDropSymbolBuffer = 25;
// The longest symbol a container hands over as text or as an atom.
constexpr size_t kMaxExternalSymbol = 47;
constexpr LONG kLevel1 = ZOR_QUOTES_LEVEL1;

std::string Text(BSTR b) { return b ? ZorUtf8FromBstr(b) : std::string(); }

// Frees the strings a snapshot leaves with the caller, then zeroes the record so that a second
// call frees only nulls, which SysFreeString accepts.
void FreeRecord(QUOTERECORD& r) {
  SysFreeString(r.bstrSymbol);
  SysFreeString(r.bstrMarket);
  SysFreeString(r.bstrExtra1);
  SysFreeString(r.bstrExtra2);
  r = QUOTERECORD{};
}

std::string TradeTime(DATE when) { return CZorDateTime(when).FormatDisplayTime(CZorDateTime::kDisplaySeconds); }
}  // namespace

CQQView::CQQView() : CQQViewBase(QQDialogTemplate()) {}

CQQView::~CQQView() { m_spAutoComplete.Release(); }

void CQQView::DoDataExchange(CDataExchange* dx) {
  CQQViewBase::DoDataExchange(dx);
  if (m_editSymbol.m_hWnd) return;  // bound once
  DDX_Control(dx, IDC_QQ_SYMBOL, m_editSymbol);
  DDX_Control(dx, IDC_QQ_LAST, m_last);
  DDX_Control(dx, IDC_QQ_CHANGE, m_change);
  DDX_Control(dx, IDC_QQ_BID, m_bid);
  DDX_Control(dx, IDC_QQ_ASK, m_ask);
  DDX_Control(dx, IDC_QQ_SPREAD, m_spread);
  DDX_Control(dx, IDC_QQ_HIGH, m_high);
  DDX_Control(dx, IDC_QQ_LOW, m_low);
  DDX_Control(dx, IDC_QQ_OPEN, m_open);
  DDX_Control(dx, IDC_QQ_CLOSE, m_close);
  DDX_Control(dx, IDC_QQ_BIDSIZE, m_bidSize);
  DDX_Control(dx, IDC_QQ_ASKSIZE, m_askSize);
  DDX_Control(dx, IDC_QQ_VOLUME, m_volume);
  DDX_Control(dx, IDC_QQ_LASTVOL, m_lastVol);
  DDX_Control(dx, IDC_QQ_TICK, m_tick);
  DDX_Control(dx, IDC_QQ_TIME, m_time);
  DDX_Control(dx, IDC_QQ_MARKET, m_market);
  DDX_Control(dx, IDC_QQ_RESTRICTED, m_restricted);
}

void CQQView::OnInitialUpdate() {
  zd_msg(ZD_TRACE, "CQQView::OnInitialUpdate");
  CSharedCOMPtrs* shared = CActiveXDocControl::tsm_ComPtrs;
  CQQViewBase::OnInitialUpdate();
  m_spAutoComplete = SymbolAutoCompleteList(shared, acSymbols);
  AttachSymbolAutoComplete(m_spAutoComplete, m_editSymbol.m_hWnd, Prefs());
  if (!m_dropTarget.Register(this))
    theApp.DoMessageBox("Could not register as drag/drop target", MB_OK | MB_ICONWARNING, 0);
  m_change.SetAutoColor(TRUE);
  m_restricted.SetWindowText("");
  Prefs_OnPrefsChanged();
  // Comes last, so it also wipes the template's placeholder texts and any time
  // Prefs_OnPrefsChanged has just written.
  Reset();
}

void CQQView::Prefs_OnPrefsChanged() {
  CQQViewBase::Prefs_OnPrefsChanged();
  // The base has stored the colours by now. A call before the controls are bound stops here;
  // OnInitialUpdate calls again once they exist.
  if (!m_change.m_hWnd) return;
  m_change.SetTextColors(GetRisingColor(), GetFallingColor(), GetSysColor(COLOR_WINDOWTEXT));
  m_tick.SetColors(GetRisingColor(), GetFallingColor());
  m_restricted.SetTextColor(GetFallingColor());
  const std::string& symbol = GetDocument() ? static_cast<CAxDocument*>(GetDocument())->GetSymbol() : m_strSymbol;
  // OnQuoteData rewrites the time only when last, volume or trade size changes, so a quiet symbol
  // would keep its old text after a preference change; a snapshot supplies the trade time again.
  if (IZorQuotes* quotes = Quotes(); quotes && !symbol.empty()) {
    QUOTERECORD record{};
    BSTR s = ZorBstrFromUtf8(symbol.c_str());
    if (SUCCEEDED(quotes->GetQuoteSnapshot(s, &record)) && record.bstrSymbol && record.dtTradeTime != 0)
      m_time.SetWindowText(TradeTime(record.dtTradeTime));
    SysFreeString(s);
    FreeRecord(record);
  }
  CheckForexLots();
}

void CQQView::Reset() {
  for (CMoneyStatic* s : {&m_last, &m_change, &m_bid, &m_ask, &m_spread, &m_high, &m_low, &m_open, &m_close})
    s->SetWindowText("");
  for (CVolumeStatic* s : {&m_bidSize, &m_askSize, &m_volume, &m_lastVol}) s->Clear();
  m_tick.SetWindowText("");
  m_time.SetWindowText("");
  m_market.SetWindowText("");
  // With zeros saved, the first record with a positive last price, volume or trade size counts as
  // a change and shows its time; a positive last also takes the rising colour.
  m_dSavedLast = 0;
  m_lSavedVolume = 0;
  m_lSavedTradeSize = 0;
  m_bChangeShown = false;
}

// Lots mode needs a forex symbol and the ForexUseLots preference; missing preferences or a failed
// read count as off. The volume fields are touched only when the result flips, as when going from
// EUR/USD in lots to a stock.
void CQQView::CheckForexLots() {
  bool lots = false;
  if (CAxDocument::IsForexSymbol(m_strSymbol)) {
    VARIANT_BOOL on = VARIANT_FALSE;
    IZorPrefs* prefs = Prefs();
    lots = prefs && SUCCEEDED(prefs->get_ForexUseLots(&on)) && on != VARIANT_FALSE;
  }
  if (lots == m_bForexLots) return;
  m_bForexLots = lots;
  for (CVolumeStatic* s : {&m_volume, &m_bidSize, &m_askSize, &m_lastVol}) s->SetLotsMode(lots ? TRUE : FALSE);
}

void CQQView::OnUpdate(CView* sender, LPARAM hint, void* object) {
  if (hint != AXDOC_HINT_SYMBOL) {
    CQQViewBase::OnUpdate(sender, hint, object);
    return;
  }
  IZorQuotes* quotes = Quotes();
  // m_strSymbol is the view's record of what is subscribed, so the old symbol must be ended before
  // it is overwritten; otherwise that subscription would last until the destructor's UnadviseAll.
  if (!m_strSymbol.empty() && quotes) {
    BSTR old = ZorBstrFromUtf8(m_strSymbol.c_str());
    quotes->UnadviseSymbol(GetNotify(), old, kLevel1);
    SysFreeString(old);
  }
  m_strSymbol = static_cast<CAxDocument*>(GetDocument())->GetSymbol();
  m_editSymbol.SetWindowText(m_strSymbol);
  const int places = CSymbolData::GetStaticInstance().GetMinNumDecimalPlaces(m_strSymbol.c_str());
  // Each price static once. (A new format shows the static's value again,
  // so the values are cleared after it.)
  for (CMoneyStatic* s : {&m_last, &m_ask, &m_bid, &m_close, &m_high, &m_low, &m_open, &m_change, &m_spread}) {
    s->SetMoneyFormat(FALSE, FALSE);
    s->SetMinNumDecimalPlaces(places);
  }
  // Must follow the loop, which gives the spread the price's decimal places; a forex spread is
  // shown in pips instead.
  if (CAxDocument::IsForexSymbol(m_strSymbol)) m_spread.SetMinNumDecimalPlaces(1);  // sub-pips
  m_restricted.SetWindowText("");
  Reset();
  CheckForexLots();

  if (m_strSymbol.empty()) return;
  BSTR s = ZorBstrFromUtf8(m_strSymbol.c_str());
  if (!quotes || FAILED(quotes->AdviseSymbol(GetNotify(), s, kLevel1)))
    zd_sev_msg(ZD_WARNING, "CQQView::OnUpdate: no quotes for %s", m_strSymbol.c_str());
  if (m_spAutoComplete) m_spAutoComplete->AddItem(s);
  SysFreeString(s);
}

void CQQView::OnQuoteData(QUOTERECORD* r) {
  // Drops a record for another symbol, such as a late one for the previous subscription; the match
  // is exact, including case.
  if (m_strSymbol.empty() || Text(r->bstrSymbol) != m_strSymbol) return;
  const bool shown = r->dLast > 0 && r->dClose > 0;
  if (shown != m_bChangeShown) {
    m_change.SetMoneyFormat(FALSE, shown ? FALSE : TRUE);
    m_bChangeShown = shown;
  }
  if (r->lTotalVolume != m_lSavedVolume || r->lLastTradeSize != m_lSavedTradeSize || r->dLast != m_dSavedLast)
    m_time.SetWindowText(TradeTime(r->dtTradeTime));
  m_lSavedVolume = r->lTotalVolume;
  m_lSavedTradeSize = r->lLastTradeSize;
  if (r->dLast > 0) {
    // An equal price keeps its colour: 10.00 then 9.98 turns falling, and another 9.98 stays
    // falling until a different price arrives.
    if (r->dLast < m_dSavedLast) {
      m_last.SetTextColor(GetFallingColor());
      m_dSavedLast = r->dLast;
    } else if (r->dLast > m_dSavedLast) {
      m_last.SetTextColor(GetRisingColor());
      m_dSavedLast = r->dLast;
    }
    m_last.SetValue(r->dLast);
    if (shown) m_change.SetValue(r->dLast - r->dClose);
  }
  m_tick.SetTick(r->lTick == 0 ? TRUE : FALSE);
  m_ask.SetValue(r->dAsk);
  m_bid.SetValue(r->dBid);
  m_close.SetValue(r->dClose);
  m_high.SetValue(r->dHigh);
  m_low.SetValue(r->dLow);
  m_open.SetValue(r->dOpen);
  double spread = r->dAsk - r->dBid;
  if (CAxDocument::IsForexSymbol(m_strSymbol)) {
    // In pips with one decimal: a fifth of a pip is a sub-pip.
    int pip = CSymbolData::GetStaticInstance().GetForexPipPlaces(r);
    // Without a usable pip size, four places are assumed: an ask of 1.10013 and a bid of 1.10000
    // differ by 0.00013, which becomes 1.3 pips.
    if (pip <= 0) pip = 4;
    spread = std::round(spread * std::pow(10.0, pip) * 10.0) / 10.0;
  } else {
    spread = std::round(spread * 1e8) / 1e8;  // no binary rest of the subtraction
  }
  m_spread.SetValue(spread);
  m_market.SetWindowText(Text(r->bstrMarket));
  m_volume.SetValue(r->lTotalVolume);
  m_bidSize.SetValue(r->lBidSize);
  m_askSize.SetValue(r->lAskSize);
  m_lastVol.SetValue(r->lLastTradeSize);
}

void CQQView::AcceptEdit() {
  auto* doc = static_cast<CAxDocument*>(GetDocument());
  if (!doc) return;
  // If the edit loses the focus while SetSymbol runs, OnCommand would put the document's symbol
  // back over the entered text; the flag holds that off.
  m_bAccepting = true;
  doc->SetSymbol(m_editSymbol.GetWindowText().c_str(), nullptr);
  m_bAccepting = false;
}

void CQQView::RestoreEdit() {
  if (auto* doc = static_cast<CAxDocument*>(GetDocument())) m_editSymbol.SetWindowText(doc->GetSymbol());
}

BOOL CQQView::PreTranslateMessage(MSG* msg) {
  if (!m_editSymbol.m_hWnd) return FALSE;
  if (msg->message == WM_KEYDOWN) {
    switch (msg->wParam) {
      case VK_TAB: {
        AcceptEdit();
        // FALSE stands unless an event handler writes through the pointer, and lets the Tab key go
        // on to normal processing; TRUE consumes it here.
        VARIANT_BOOL allow = VARIANT_FALSE;
        if (auto* doc = static_cast<CAxDocument*>(GetDocument()))
          if (auto* ctrl = dynamic_cast<CZorQQCtrl*>(doc->GetCtrl())) ctrl->FireTabbingOut(&allow);
        return allow != VARIANT_FALSE ? TRUE : FALSE;
      }
      case VK_RETURN:
        AcceptEdit();
        SelectAll();
        return TRUE;
      case VK_ESCAPE:
        RestoreEdit();
        SelectAll();
        return TRUE;
      default:
        return FALSE;
    }
  }
  if (msg->message == WM_KEYUP && msg->wParam == VK_RETURN) {
    // Closes an auto-complete list the Enter left open.
    for (WPARAM key : {static_cast<WPARAM>(VK_DELETE), static_cast<WPARAM>(VK_ESCAPE)}) {
      // Enter has left all the text selected, so a Delete reaching the edit would erase it. The
      // Escape must come second: when the message loop brings it through this method, RestoreEdit
      // puts the document's symbol back.
      m_editSymbol.PostMessage(WM_KEYDOWN, key, 1);
      m_editSymbol.PostMessage(WM_KEYUP, key, 1);
    }
    return TRUE;
  }
  return FALSE;
}

BOOL CQQView::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(wParam & 0xFFFF);
  const WORD code = static_cast<WORD>((wParam >> 16) & 0xFFFF);
  // Text typed but not accepted is dropped when the edit loses the focus; the two flags exempt a
  // symbol change already under way.
  if (id == IDC_QQ_SYMBOL && code == EN_KILLFOCUS && !m_bAccepting && !m_bExternalSymbol) RestoreEdit();
  return CQQViewBase::OnCommand(wParam, lParam);
}

void CQQView::OnSetFocus(CWnd*) {
  if (m_editSymbol.m_hWnd) m_editSymbol.SetFocus();
}

void CQQView::OnLButtonDown(UINT flags, CPoint point) {
  CQQViewBase::OnLButtonDown(flags, point);
  // A press on the view drags its symbol.
  if (!m_strSymbol.empty()) ::DoDragDrop(m_strSymbol.c_str(), nullptr);
}

DROPEFFECT CQQView::DropTarget::OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint) {
  char symbol[kDropSymbolBuffer];
  return GetDragDropSymbol(data, ZOR_DRAG_ANY_FORMAT, symbol, sizeof symbol) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

DROPEFFECT CQQView::DropTarget::OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) {
  return OnDragEnter(wnd, data, keyState, point);
}

BOOL CQQView::DropTarget::OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint) {
  char symbol[kDropSymbolBuffer];
  if (!GetDragDropSymbol(data, ZOR_DRAG_ANY_FORMAT, symbol, sizeof symbol)) return FALSE;
  m_view->SetSymbolFromOutside(symbol);
  return TRUE;
}

LRESULT CQQView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == RWM_ZOR_QQEXTERNALSYMBOL && message != 0) return OnExternalSymbol(wParam, lParam);
  return CQQViewBase::WindowProc(message, wParam, lParam);
}

void CQQView::SetSymbolFromOutside(const std::string& symbol) {
  if (auto* doc = static_cast<CAxDocument*>(GetDocument())) doc->SetSymbol(symbol.c_str(), nullptr);
}

// Takes three forms, tested in this order: a nonzero wParam is a typed character, an lParam above
// 0xFFFF points to text, and a smaller nonzero one is a global atom. With both zero the symbol
// stays. The flag keeps OnCommand from restoring the edit meanwhile.
LRESULT CQQView::OnExternalSymbol(WPARAM wParam, LPARAM lParam) {
  m_bExternalSymbol = true;
  if (wParam != 0) {
    // The user goes on typing after the character.
    const char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(wParam & 0xFF)));
    // Focus comes first because taking it selects all the text; done after SetSel, it would make
    // the next key replace the character. For 'e' the edit ends up with E and the caret behind it.
    m_editSymbol.SetFocus();
    SelectAll();
    m_editSymbol.SetWindowText(std::string(1, ch));
    m_editSymbol.SetSel(1, 1);
  } else if ((static_cast<uintptr_t>(lParam) & ~static_cast<uintptr_t>(0xFFFF)) != 0) {
    // A text of this process: read no further than a symbol can be.
    const char* text = reinterpret_cast<const char*>(lParam);
    // A text of 60 characters is cut to its first 47.
    SetSymbolFromOutside(std::string(text, strnlen(text, kMaxExternalSymbol)));
  } else if (lParam != 0) {
    // The extra byte holds the terminator, and the zero fill leaves an empty name if the lookup
    // fails. The atom is read but not deleted here.
    char name[kMaxExternalSymbol + 1] = {};
    GlobalGetAtomName(static_cast<ATOM>(lParam), name, sizeof name);
    SetSymbolFromOutside(name);
  }
  m_bExternalSymbol = false;
  return 1;
}
