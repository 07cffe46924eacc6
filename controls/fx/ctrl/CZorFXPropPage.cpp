/*
 * Supplies the property page's one-label dialog and its class registration; the template is built
 * on first use and the same one serves each page made later.
 */
#include "CZorFXPropPage.h"

#include "com/atlmodule.h"
#include "ui/controls.h"

namespace {
const ZorDialogTemplate& PageDialog() {
  static const ZorDialogTemplate t = [] {
    ZorDialogTemplate d{IDD_PROPPAGE_ZORFX, "", 250, 62, {}};
    // The label's id is -1 because no code here needs to find it.
    d.controls.push_back(ZorControlAt(ZorControlKind::Static, -1, "ZorFX Prop Page", 7, 7, 100, 8, 0));
    return d;
  }();
  return t;
}
}  // namespace

CZorFXPropPage::CZorFXPropPage() : COlePropertyPage(PageDialog(), "ZorFXBoard Property Page") {}

// Nothing to exchange beyond the frame's own bookkeeping.
void CZorFXPropPage::DoDataExchange(CDataExchange* dx) { DDP_PostProcessing(dx); }

HRESULT CZorFXPropPage::UpdateRegistry(BOOL bRegister) {
  if (!_pAtlModule) return E_UNEXPECTED;
  return _pAtlModule->UpdateRegistryClass(CLSID_ZorFXPropPage, "ZORFX.ZorFXPropPage.1", nullptr,
                                          "ZorFXBoard Property Page", THREADFLAGS_APARTMENT, bRegister);
}
