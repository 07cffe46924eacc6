#include "CZorChartPropPage.h"

#include "com/atlmodule.h"
#include "ui/controls.h"

namespace {
const ZorDialogTemplate& PageDialog() {
  static const ZorDialogTemplate t = [] {
    ZorDialogTemplate d{IDD_PROPPAGE_ZORCHART, "", 250, 62, {}};
    d.controls.push_back(ZorControlAt(ZorControlKind::Static, -1, "&Symbol:", 7, 9, 34, 8, 0));
    d.controls.push_back(ZorControlAt(ZorControlKind::Edit, IDC_ZORPAGE_SYMBOL, "", 44, 7, 80, 12,
                                      WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL));
    d.controls.push_back(ZorControlAt(ZorControlKind::AutoCheckBox, IDC_ZORPAGE_CAPTIONBAR, "Show &captionbar", 7, 26,
                                      100, 10, WS_TABSTOP));
    return d;
  }();
  return t;
}
}  // namespace

// No exchange of its own: the common page's serves its edit and check box.
CZorChartPropPage::CZorChartPropPage() : CZorPropertyPage(PageDialog(), "General") {}

HRESULT CZorChartPropPage::UpdateRegistry(BOOL bRegister) {
  if (!_pAtlModule) return E_UNEXPECTED;
  // A property page is found by its class id alone.
  return _pAtlModule->UpdateRegistryClass(CLSID_ZorChartPropPage, nullptr, nullptr, "ZorChart Property Page",
                                          THREADFLAGS_APARTMENT, bRegister);
}
