// Order placement: Submit (one order as arguments) and Submit2 (an array of
// order records with option flags in the message string).
#include "BstrHelpers.h"
#include "CExceptionMsg.h"
#include "COrderParamsSafeArray.h"
#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "OrderSubmission.h"
#include "zddll.h"
#include "zorcommon/CHookedMsgBox.h"

namespace {

// A string of the record's own: the whole text, length and all.
BSTR Copy(BSTR text) { return text ? SysAllocStringLen(text, SysStringLen(text)) : nullptr; }

}  // namespace

// Wraps the arguments in an array of one record, so a single order takes the same path as many.
// The text in pbstrRetMsg is passed on as well, and Submit2 reads option flags from it.
HRESULT CZorOrderClient::Submit(LONG lBuySell, LONG lVolume, BSTR bstrSymbol, double dPrice, double dStopPrice,
                                LONG lTif, LONG lCapacity, LONG lOrdType, LONG lVolType, LONG lDisplayQty,
                                IZorAccount* pAcct, BSTR bstrMarket, BSTR bstrPrefMMID, double dPriceOther,
                                double dPriceOther2, DATE timeActivate, DATE timeExpire, LONG lExpMonth,
                                LONG lExpYear, double dStrikePrice, LONG lCondType, LONG lPriceVsSpeed,
                                BSTR* pbstrRetMsg, VARIANT_BOOL* pRet) {
  COrderParamsSafeArray orders;
  HRESULT hr = orders.Create(1, FALSE, TRUE);
  if (FAILED(hr)) return hr;
  hr = orders.AccessData();
  if (FAILED(hr)) return hr;
  OrderParams& p = orders[0];
  p.lBuySell = lBuySell;
  p.lVolume = lVolume;
  p.bstrSymbol = Copy(bstrSymbol);
  p.dPrice = dPrice;
  p.dStopPrice = dStopPrice;
  p.lTif = lTif;
  p.lCapacity = lCapacity;
  p.lOrdType = lOrdType;
  p.lVolType = lVolType;
  p.lDisplayQty = lDisplayQty;
  p.pAcct = pAcct;
  // The record holds a reference of its own, just as it holds its own copies of the strings.
  if (pAcct) pAcct->AddRef();
  p.bstrMarket = Copy(bstrMarket);
  p.bstrPrefMMID = Copy(bstrPrefMMID);
  p.dPriceOther = dPriceOther;
  p.dPriceOther2 = dPriceOther2;
  p.timeActivate = timeActivate;
  p.timeExpire = timeExpire;
  p.lExpMonth = lExpMonth;
  p.lExpYear = lExpYear;
  p.dStrikePrice = dStrikePrice;
  p.lCondType = lCondType;
  p.lPriceVsSpeed = lPriceVsSpeed;
  // The access is given up before the call because SubmitOrders accesses the same array again. The
  // local owner stays alive until Submit2 has returned.
  orders.UnaccessData();
  SAFEARRAY* array = orders.GetArray();
  return Submit2(&array, pbstrRetMsg, pRet);
}

HRESULT CZorOrderClient::Submit2(SAFEARRAY** array, BSTR* pbstrRetMsg, VARIANT_BOOL* pRet) {
  if (!array || !*array || !pRet) return E_POINTER;
  *pRet = VARIANT_FALSE;

  OrderSubmission::Flags flags;
  // The string carries flags in and messages out. They must be read here, since SubmitOrders
  // empties it before anything runs.
  if (pbstrRetMsg && *pbstrRetMsg && SysStringLen(*pbstrRetMsg) > 0) {
    const std::string given = ZorUtf8FromBstr(*pbstrRetMsg);
    flags.msgOnly = HasFlag(&given, "MSGONLY=", 0) != 0;
    flags.multi = HasFlag(&given, "MULTI=", 0) != 0;
    flags.mat = HasFlag(&given, "MAT=", 0) != 0;
  }
  return SubmitOrders(*this, array, flags, pbstrRetMsg, pRet);
}

HRESULT SubmitOrders(CZorOrderClient& client, SAFEARRAY** array, const OrderSubmission::Flags& flags,
                     BSTR* pbstrRetMsg, VARIANT_BOOL* pRet) {
  if (!array || !*array || !pRet) return E_POINTER;
  *pRet = VARIANT_FALSE;
  // Clearing first keeps the caller's flags from standing in front of a refusal text, which is
  // appended.
  if (pbstrRetMsg) SetBSTR(std::string(), pbstrRetMsg);

  COrderParamsSafeArray orders;
  HRESULT hr = orders.Attach(*array, TRUE, FALSE);
  if (FAILED(hr)) return hr;
  // An empty array is reported as a bad index, not as a refused order.
  if (orders.GetSize() < 1) return DISP_E_BADINDEX;
  if (FAILED(hr = orders.AccessData())) return hr;

  OrderSubmission call(client, flags);
  // A refusal is a result, not a call failure: the method still returns S_OK, with pRet left false
  // and the reason in the message. Only a bad index inside the run becomes an error code.
  try {
    call.Run(orders, pbstrRetMsg);
    *pRet = VARIANT_TRUE;
  } catch (const OrderSubmission::BadIndex&) {
    return DISP_E_BADINDEX;
  } catch (const CExceptionMsg& refusal) {
    PipeAppendBSTR(refusal.GetText(), pbstrRetMsg);
    const std::string logged = "Failed to submit order: " + refusal.GetText();
    // The text goes in as an argument, so a percent sign in it is not read as a format.
    zd_sev_msg(ZD_INFO, "%s", logged.c_str());
    // A dismissed price warning is logged here but shows no second box.
    if (!client.IsSilentMode() && refusal.ShowBox()) ZorOrdersMessageBox(logged.c_str(), MB_OK);
  }
  return S_OK;
}
