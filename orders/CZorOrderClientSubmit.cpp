// Order placement: Submit and Submit2.
#include "CExceptionMsg.h"
#include "COrderParamsSafeArray.h"
#include "CZorOrderClient.h"

HRESULT CZorOrderClient::Submit(LONG, LONG, BSTR, double, double, LONG, LONG, LONG, LONG, LONG, IZorAccount*, BSTR,
                                BSTR, double, double, DATE, DATE, LONG, LONG, double, LONG, LONG, BSTR*,
                                VARIANT_BOOL*) {
  // Nothing is written through the pointer arguments, so callers must test the HRESULT before
  // reading them.
  return E_NOTIMPL;
}

// The array is neither read nor freed here.
HRESULT CZorOrderClient::Submit2(SAFEARRAY**, BSTR*, VARIANT_BOOL*) { return E_NOTIMPL; }
