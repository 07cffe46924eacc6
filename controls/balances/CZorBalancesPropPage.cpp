/*
 * Builds the balances property page from a dialog template with one check box and registers the
 * page's class with the module.
 */
#include "CZorBalancesPropPage.h"

#include "com/atlmodule.h"
#include "ui/controls.h"

namespace {
const ZorDialogTemplate& PageDialog() {
  // Built on the first call and kept until the process ends, so the reference handed to the page's
  // base class stays valid.
  static const ZorDialogTemplate t = [] {
    ZorDialogTemplate d{IDD_PROPPAGE_ZORBALANCES, "", 250, 62, {}};
    d.controls.push_back(ZorControlAt(ZorControlKind::AutoCheckBox, IDC_ZORPAGE_CAPTIONBAR, "Show &captionbar", 7, 7,
                                      100, 10, WS_TABSTOP));
    return d;
  }();
  return t;
}
}  // namespace

// No exchange of its own: the common page's serves its check box.
CZorBalancesPropPage::CZorBalancesPropPage() : CZorPropertyPage(PageDialog(), "General") {}

HRESULT CZorBalancesPropPage::UpdateRegistry(BOOL bRegister) {
  if (!_pAtlModule) return E_UNEXPECTED;
  return _pAtlModule->UpdateRegistryClass(CLSID_ZorBalancesPropPage, "Ravelin.ZorBalancesPropPage.1", nullptr,
                                          "ZorBalances Property Page", THREADFLAGS_APARTMENT, bRegister);
}
