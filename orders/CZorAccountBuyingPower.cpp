// The account's buying power for a symbol (IZorAccountPriv slots 4 and 5).
#include "CZorAccount.h"

HRESULT CZorAccount::GetSymbolBuyingPower(BSTR, double* bp) {
  if (!bp) return E_POINTER;
  *bp = 0.0;
  return S_OK;
}

HRESULT CZorAccount::GetSymbolBuyingPowerQuantity(BSTR, double, LONG* qty) {
  if (!qty) return E_POINTER;
  *qty = 0;
  return S_OK;
}
