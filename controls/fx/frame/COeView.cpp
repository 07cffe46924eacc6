/*
 * Hosts the order-entry control and passes values between it, the document and the frame. Property
 * calls go through OE(), which gives null when the host window is gone, so callers fall back or do
 * nothing. Hints from the board come in through OnUpdate and are put on the control, while the
 * control's events come back through the sink handlers. OnDestroy takes down what OnInitialUpdate
 * set up.
 */
#include "COeView.h"

#include "CFXFrame.h"
#include "CZorFXCtrl.h"
#include "com/atlbstr.h"
#include "com/bstr.h"
#include "zddll.h"
#include "zorcommon/CActiveXDocControl.h"

namespace {
constexpr LONG kFormId = 107;
constexpr DWORD kOrderEntryStyle = 0x50010000;  // child, visible, tab stop
constexpr DWORD kClientEdge = 0x00000200;       // WS_EX_CLIENTEDGE
constexpr size_t kSymbolChars = 7;

const ZorDialogTemplate& OeForm() {
  static const ZorDialogTemplate form = [] {
    ZorDialogTemplate t{kFormId, "", 231, 123, {}};
    t.style = WS_CHILD | DS_SETFONT;
    return t;
  }();
  return form;
}
}  // namespace

COeView::COeView() : CFormView(OeForm()) {}
COeView::~COeView() = default;

// The interface pointer can outlive the host window, so it is handed out only while that window
// exists. The reference stays with m_spOE; callers must not release it.
_DZorSmOE* COeView::OE() const { return m_wndOE.GetHostWindow() && ::IsWindow(m_wndOE.GetHostWindow()) ? m_spOE.p : nullptr; }

HWND COeView::GetOEWindow() const { return OE() ? m_wndOE.GetHostWindow() : nullptr; }

LONG COeView::GetTemplate() const {
  LONG value = -1;
  if (_DZorSmOE* oe = OE(); !oe || FAILED(oe->get_Template(&value))) value = -1;
  return value;
}

void COeView::SetTemplate(LONG value) {
  if (_DZorSmOE* oe = OE()) oe->put_Template(value);
}

LONG COeView::GetSuggestedClientHeight() const {
  LONG height = 0;
  if (_DZorSmOE* oe = OE(); !oe || FAILED(oe->get_SuggestedClientHeight(&height))) height = 0;
  return height;
}

IDispatch* COeView::GetOEDispatch() const {
  if (!OE()) return nullptr;
  IDispatch* dispatch = m_wndOE.GetControlDispatch();
  if (dispatch) dispatch->AddRef();
  return dispatch;
}

void COeView::OnInitialUpdate() {
  SetScrollSizes(MM_TEXT, SIZE{0, 0});
  ModifyStyleEx(kClientEdge, 0, SWP_FRAMECHANGED);
  CFormView::OnInitialUpdate();
  if (m_wndOE.GetHostWindow()) return;  // made once
  CRect client;
  GetClientRect(&client);
  OE_INIT_INFO info{16, -1};
  // The record has to be on the view's window while the control is being created. It is taken off
  // again whether or not creation worked, before the local info goes out of scope.
  SetOeInitInfo(m_hWnd, &info);
  const HRESULT hr = m_wndOE.CreateControl("{E25A9E2A-F353-446E-B308-179E3670FCE9}", m_hWnd, client, kOrderEntryId,
                                           kOrderEntryStyle);
  RemoveOeInitInfo(m_hWnd);
  // The order of the tests matters: after a failed creation the control is not asked for its
  // interface. QueryInterface writes straight into the smart pointer, which then owns the added
  // reference.
  if (FAILED(hr) || FAILED(m_wndOE.GetControlUnknown()->QueryInterface(IID__DZorSmOE,
                                                                       reinterpret_cast<void**>(&m_spOE.p)))) {
    zd_sev_msg(ZD_WARNING, "COeView::OnInitialUpdate: no order entry (0x%08x)", static_cast<unsigned>(hr));
    m_wndOE.Destroy();
    m_spOE.Release();
    return;
  }
  m_bAdvised = SUCCEEDED(DispEventAdvise(m_wndOE.GetControlUnknown()));
}

void COeView::OnDestroy() {
  // The event connection ends first, while the control is still there to be asked; then the
  // interface is released and the host destroyed, all before the base class handles the message.
  if (m_bAdvised && m_wndOE.GetControlUnknown()) DispEventUnadvise(m_wndOE.GetControlUnknown());
  m_bAdvised = false;
  m_spOE.Release();
  m_wndOE.Destroy();
  CFormView::OnDestroy();
}

void COeView::OnSize(UINT type, int cx, int cy) {
  CFormView::OnSize(type, cx, cy);
  if (HWND oe = GetOEWindow()) ::MoveWindow(oe, 0, 0, cx, cy, FALSE);
}

BOOL COeView::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word of wParam is the command id. The command counts as handled even when there are no
  // shared preferences to show.
  if ((wParam & 0xFFFF) == kPreferencesCommand) {
    CSharedCOMPtrs* shared = CActiveXDocControl::tsm_ComPtrs;
    if (shared && shared->m_spPrefs) shared->m_spPrefs->ShowPropertySheet(prefsOrderEntry);
    return TRUE;
  }
  return CFormView::OnCommand(wParam, lParam);
}

void COeView::OnUpdate(CView*, LPARAM hint, void* object) {
  _DZorSmOE* oe = OE();
  if (hint == FXHINT_SELECTION) {
    auto* item = static_cast<CFXItem*>(object);
    if (!oe || !item || item->m_strSymbol.empty() || item->IsNew()) return;
    CComBSTR shown;
    oe->get_Symbol(&shown);
    if (ZorUtf8FromBstr(shown) != item->m_strSymbol)
      oe->put_Symbol(CComBSTR(item->m_strSymbol.substr(0, kSymbolChars).c_str()));
    // A hit on the symbol line matches neither side, so the control gets the pair and keeps its
    // old price.
    if (item->m_nHitPart == kFXHitBid) oe->put_Price(item->m_dBid);
    if (item->m_nHitPart == kFXHitAsk) oe->put_Price(item->m_dAsk);
  } else if (hint == FXHINT_ITEM && oe && GetFXDocument()) {
    // Only a change is set, so the control's event that answers it sets nothing again.
    CComPtr<IDispatch> shown;
    oe->get_Account(&shown.p);
    IZorAccount* account = GetFXDocument()->GetAccount();
    if (!shown.IsEqualObject(account)) oe->put_Account(account);
  }
}

void COeView::OnAccountChangedZorsmoectrl1(IDispatch* account) {
  CFXDocument* doc = GetFXDocument();
  if (!doc) return;
  // A null account, or one without IZorAccount, leaves chosen null, and the document's account is
  // then cleared.
  CComQIPtr<IZorAccount> chosen(account);
  doc->SetAccount(chosen, this);
}

void COeView::OnSuggestedClientSizeChangedZorsmoectrl1(LONG, LONG height) {
  if (height == 0) return;
  CFXFrame* frame = nullptr;
  // The view's direct parent is the splitter, so the search climbs until it meets the frame or
  // runs out of parents.
  for (HWND w = ::GetParent(m_hWnd); w && !frame; w = ::GetParent(w))
    frame = dynamic_cast<CFXFrame*>(CWnd::FromHandlePermanent(w));
  // While the frame's height is still 0 a report is dropped, since the frame asks for the height
  // itself at its next layout.
  if (frame && frame->GetOEHeight() > 0) frame->SetOEHeight(height);
}

void COeView::OnTemplateChangedZorsmoectrl1(LONG value) {
  CFXDocument* doc = GetFXDocument();
  if (auto* ctrl = doc ? dynamic_cast<CZorFXCtrl*>(doc->GetCtrl()) : nullptr) ctrl->FireOETemplateChanged(value);
}
