#include "CZorQQPropPage.h"

#include "com/atlmodule.h"
#include "idl/zorqq.h"

HRESULT CZorQQPropPage::UpdateRegistry(BOOL bRegister) {
  if (!_pAtlModule) return E_UNEXPECTED;
  return _pAtlModule->UpdateRegistryClass(CLSID_ZorQQPropPage, "Ravelin.ZorQQPropPage.1", nullptr,
                                          "ZorQQ Property Page", THREADFLAGS_APARTMENT, bRegister);
}
