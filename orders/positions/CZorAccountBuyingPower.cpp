// The account's buying power for a symbol (IZorAccountPriv slots 4 and 5),
// on the caller's thread: the account's inputs are copied under its lock.
#include "CZorAccount.h"
#include "CZorOrderClient.h"
#include "CZorSymbolBP.h"
#include "com/bstr.h"

namespace {

SymbolBPInputs InputsOf(CZorAccount& account) {
  const CZorAccount::BuyingPowerInputs in = account.GetBuyingPowerInputs();
  return {in.currentExcess, in.mmrMultiplier, in.currency.empty() ? "USD" : in.currency};
}

IZorQuotes* QuotesOf(CZorAccount& account) {
  CZorOrderClient* client = account.GetClient();
  return client ? client->GetQuotes() : nullptr;
}

}  // namespace

HRESULT CZorAccount::GetSymbolBuyingPower(BSTR symbol, double* bp) {
  if (!bp) return E_POINTER;
  *bp = 0.0;
  const std::string text = ZorUtf8FromBstr(symbol);
  if (!text.empty()) *bp = SymbolBuyingPower(InputsOf(*this), text, QuotesOf(*this));
  return S_OK;
}

HRESULT CZorAccount::GetSymbolBuyingPowerQuantity(BSTR symbol, double price, LONG* qty) {
  if (!qty) return E_POINTER;
  *qty = 0;
  const std::string text = ZorUtf8FromBstr(symbol);
  if (!text.empty()) *qty = SymbolBuyingPowerQuantity(InputsOf(*this), text, price, QuotesOf(*this));
  return S_OK;
}
