#include "CZorBalancesCtrl.h"

#include "CBalDoc.h"
#include "CBalView.h"
#include "ZorQQRegistration.h"
#include "com/atlmodule.h"
#include "com/bstr.h"
#include "zddll.h"

namespace {
constexpr DWORD kMiscStatus = 0x20191;  // OLEMISC bits of the control's registration
constexpr int kToolboxBitmap = 2;
// The control flags: the standard ones (clipPaintDC 0x01, fastBeginPaint
// 0x02) with pointer-inactive 0x04, no-flicker activation 0x08 and
// can-optimize-draw 0x20.
constexpr DWORD kStandardFlags = 0x01 | 0x02;
// Version 2.0 of the saved properties; older ones are saved again in its form.
constexpr DWORD kPropVersion = 0x00020000;
}  // namespace

CZorBalancesCtrl::CZorBalancesCtrl() {
  zd_msg(ZD_TRACE, "CZorBalancesCtrl::CZorBalancesCtrl");
  SetCtrlKind(ciZorBalances);
  SetInitialCaptionFormat("Balances (%%AccountSemiDelimited%%) %%ACCTTYPE%%");
  SetIIDs(IID__DZorBalances, DIID__DZorBalancesEvents);
  // The stock layout until the document's account asks for another.
  AddDocTemplate(CActiveXDocTemplate::Make<CBalDoc, CAxDocFrame, CBalView>());
}

CZorBalancesCtrl::~CZorBalancesCtrl() {
  zd_msg(ZD_TRACE, "CZorBalancesCtrl::~CZorBalancesCtrl");
  if (m_hWnd) DestroyWindow();
}

HRESULT CZorBalancesCtrl::UpdateRegistry(BOOL bRegister) {
  zd_sev_msg(ZD_DEBUG, "CZorBalancesCtrlFactory::UpdateRegistry(bRegister=%d)", bRegister);
  if (!_pAtlModule) return E_UNEXPECTED;
  HRESULT hr = _pAtlModule->UpdateRegistryClass(CLSID_ZorBalances, "Ravelin.ZorBalancesCtrl.1", nullptr,
                                                "ZorBalances Control", THREADFLAGS_APARTMENT, bRegister);
  if (FAILED(hr) || !bRegister) return hr;
  return ZorQQRegisterControlKeys(CLSID_ZorBalances, kMiscStatus, kToolboxBitmap);
}

DWORD CZorBalancesCtrl::GetMiscStatusBits() const { return kMiscStatus; }
DWORD CZorBalancesCtrl::GetControlFlags() { return kStandardFlags | 0x04 | 0x08 | 0x20; }

void CZorBalancesCtrl::OnDraw(CDC* dc, const RECT& bounds, const RECT&) {
  if (AmbientUserMode()) return;  // the frame and view draw
  dc->FillSolidRect(bounds, RGB(255, 255, 255));
  RECT r = bounds;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  dc->DrawText("ZorBalances", &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

HRESULT CZorBalancesCtrl::get_Account(IDispatch** account) {
  if (!account) return E_POINTER;
  *account = GetAccount();
  return S_OK;
}

HRESULT CZorBalancesCtrl::put_Account(IDispatch* account) {
  SetAccount(account);
  return S_OK;
}

HRESULT CZorBalancesCtrl::get_AccountSemiDelimited(BSTR* key) {
  if (!key) return E_POINTER;
  *key = GetAccountSemiDelimited();
  return S_OK;
}

HRESULT CZorBalancesCtrl::put_AccountSemiDelimited(BSTR key) {
  SetAccountSemiDelimited(ZorUtf8FromBstr(key).c_str());
  return S_OK;
}

HRESULT CZorBalancesCtrl::GetPages(CAUUID* pages) { return ZorSinglePropertyPage(pages, CLSID_ZorBalancesPropPage); }

void CZorBalancesCtrl::DoPropExchange(CPropExchange* px) {
  if (!ExchangeVersion(px, kPropVersion, TRUE)) return;
  CActiveXDocControl::DoPropExchange(px);
}
