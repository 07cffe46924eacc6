// Cancel and Replace of open orders.
#include "CExceptionMsg.h"
#include "CZorOrderClient.h"

// Both calls return E_NOTIMPL at once and leave the returned text and the VARIANT_BOOL as the
// caller set them.
HRESULT CZorOrderClient::Cancel(BSTR, BSTR*, VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT CZorOrderClient::Replace(BSTR, LONG, LONG, LONG, LONG, double, double, double, double, BSTR*,
                                 VARIANT_BOOL*) {
  return E_NOTIMPL;
}
