/*
 * Hosts the quick-quote document, frame and view as an ActiveX control and links them to the
 * container. The constructor registers the document template from which the view is made; OnCreate
 * then measures that view to find the height to suggest. Properties and TabIn carry the
 * container's requests inward, while FireEvent carries Tab and height notices outward.
 */
#include "CZorQQCtrl.h"

#include "CQQDocument.h"
#include "CQQView.h"
#include "ZorQQRegistration.h"
#include "com/bstr.h"
#include "zddll.h"

namespace {
constexpr DWORD kMiscStatus = 0x20191;  // OLEMISC bits of the control's registration
}

CZorQQCtrl::CZorQQCtrl() {
  zd_msg(ZD_TRACE, "CZorQQCtrl::CZorQQCtrl");
  SetCtrlKind(ciZorQQ);
  SetInitialCaptionFormat("Quick Quote - %%Symbol%%");
  SetIIDs(IID__DZorQQ, DIID__DZorQQEvents);
  AddDocTemplate(CActiveXDocTemplate::Make<CQQDocument, CAxDocFrame, CQQView>());
}

CZorQQCtrl::~CZorQQCtrl() {
  zd_msg(ZD_TRACE, "CZorQQCtrl::~CZorQQCtrl");
  // The window goes while this class's part of the object still exists, before the base
  // destructors run.
  if (m_hWnd) DestroyWindow();
}

HRESULT CZorQQCtrl::UpdateRegistry(BOOL bRegister) {
  zd_sev_msg(ZD_DEBUG, "CZorQQCtrlFactory::UpdateRegistry(bRegister=%d)", bRegister);
  if (!_pAtlModule) return E_UNEXPECTED;
  HRESULT hr = _pAtlModule->UpdateRegistryClass(CLSID_ZorQQ, "Ravelin.ZorQQCtrl.1", nullptr, "ZorQQ Control",
                                                THREADFLAGS_APARTMENT, bRegister);
  // Unregistering ends here; the additional control keys are written only after a successful
  // registration.
  if (FAILED(hr) || !bRegister) return hr;
  return ZorQQRegisterControlKeys(CLSID_ZorQQ, kMiscStatus, 1);
}

DWORD CZorQQCtrl::GetMiscStatusBits() const { return kMiscStatus; }

int CZorQQCtrl::OnCreate(CREATESTRUCT* create) {
  if (CActiveXDocControl::OnCreate(create) == -1) return -1;
  LONG bottom = 0;
  if (CView* view = GetActiveView()) {
    for (HWND child = ::GetWindow(view->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      RECT r{};
      ::GetWindowRect(child, &r);
      POINT corner{r.right, r.bottom};
      ::ScreenToClient(view->m_hWnd, &corner);
      bottom = std::max<LONG>(bottom, corner.y);
    }
  }
  // Two pixels of margin go below the lowest child, plus the caption bar: a lowest edge at 80 and
  // a 20-pixel bar give 102. Without a view the bottom counts as 0.
  LONG height = bottom + 2;
  if (CAxDocFrame* frame = GetFrame()) height += frame->GetCaptionBarHeight();
  // Set directly rather than through SetSuggestedClientHeight, and before events are enabled, so
  // the first height fires nothing and does not mark the control modified.
  m_lSuggestedClientHeight = height;  // told to nobody yet
  m_bHeightEventsEnabled = TRUE;
  return 0;
}

void CZorQQCtrl::SetSuggestedClientHeight(LONG height) {
  if (height == m_lSuggestedClientHeight) return;
  m_lSuggestedClientHeight = height;
  if (!m_bHeightEventsEnabled) return;
  SetModifiedFlag();
  VARIANT arg;
  VariantInit(&arg);
  arg.vt = VT_I4;
  arg.lVal = height;
  FireEvent(DISPID_ZorQQ_OnSuggestedClientHeightChanged, &arg, 1);
}

void CZorQQCtrl::OnCaptionBarHeightChanged(int) {}

void CZorQQCtrl::OnDraw(CDC* dc, const RECT& bounds, const RECT&) {
  if (AmbientUserMode()) return;  // the frame and view draw
  dc->FillSolidRect(bounds, RGB(255, 255, 255));
  RECT r = bounds;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  dc->DrawText("ZorQQCtrl", &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CZorQQCtrl::FireTabbingOut(VARIANT_BOOL* allow) {
  VARIANT arg;
  VariantInit(&arg);
  arg.vt = VT_BOOL | VT_BYREF;
  // The handler writes its answer straight into the caller's variable, which must therefore stay
  // alive until FireEvent returns. With no answer the caller's initial value stands.
  arg.pboolVal = allow;
  FireEvent(DISPID_ZorQQ_OnTabbingOut, &arg, 1);
}

HRESULT CZorQQCtrl::get_Symbol(BSTR* symbol) {
  if (!symbol) return E_POINTER;
  *symbol = GetSymbol();
  return S_OK;
}

HRESULT CZorQQCtrl::put_Symbol(BSTR symbol) {
  SetSymbol(ZorUtf8FromBstr(symbol).c_str());
  return S_OK;
}

HRESULT CZorQQCtrl::get_SuggestedClientHeight(LONG* height) {
  if (!height) return E_POINTER;
  *height = m_lSuggestedClientHeight;
  return S_OK;
}

HRESULT CZorQQCtrl::TabIn() {
  // Without a quick-quote view or a bound edit nothing takes the focus, yet the call still reports
  // S_OK.
  if (auto* view = dynamic_cast<CQQView*>(GetActiveView()))
    if (CQrxHoverEdit* edit = view->GetSymbolEdit()) edit->SetFocus();
  return S_OK;
}

HRESULT CZorQQCtrl::GetPages(CAUUID* pages) { return ZorSinglePropertyPage(pages, CLSID_ZorQQPropPage); }
