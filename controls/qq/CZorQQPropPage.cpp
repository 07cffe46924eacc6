/*
 * Supplies the property page's one-check-box form and its class registration. The template is
 * built on the first PageDialog call and kept in a static, so the reference handed to the base
 * constructor stays valid after the page is made.
 */
#include "CZorQQPropPage.h"

#include "com/atlmodule.h"
#include "ui/controls.h"

namespace {
const ZorDialogTemplate& PageDialog() {
  static const ZorDialogTemplate t = [] {
    ZorDialogTemplate d{IDD_PROPPAGE_ZORQQ, "", 250, 62, {}};
    d.controls.push_back(ZorControlAt(ZorControlKind::AutoCheckBox, IDC_ZORPAGE_CAPTIONBAR, "Show &captionbar", 7, 7,
                                      100, 10, WS_TABSTOP));
    return d;
  }();
  return t;
}
}  // namespace

CZorQQPropPage::CZorQQPropPage() : CZorPropertyPage(PageDialog(), "General") {}

HRESULT CZorQQPropPage::UpdateRegistry(BOOL bRegister) {
  if (!_pAtlModule) return E_UNEXPECTED;
  return _pAtlModule->UpdateRegistryClass(CLSID_ZorQQPropPage, "Ravelin.ZorQQPropPage.1", nullptr,
                                          "ZorQQ Property Page", THREADFLAGS_APARTMENT, bRegister);
}
