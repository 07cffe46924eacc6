// The order client's account collection: made at final construction,
// installed in the dispatcher's accounts slot, handed out as Accounts; at
// final release the slot goes back to its default before the collection goes.
#include "CZorAccounts.h"
#include "CZorOrderClient.h"

HRESULT CZorOrderClient::CreateAccounts() {
  CComObject<CZorAccounts>* accounts = nullptr;
  HRESULT hr = CComObject<CZorAccounts>::CreateInstance(&accounts);
  if (FAILED(hr)) return hr;
  m_unkAccounts = accounts->GetUnknown();
  m_pAccounts = accounts;
  accounts->SetClient(this);
  m_trading.accounts = &accounts->Trading();
  return S_OK;
}

void CZorOrderClient::ReleaseAccounts() {
  m_trading.accounts = TradingState().accounts;
  m_pAccounts = nullptr;
  m_unkAccounts.Release();
}

HRESULT CZorOrderClient::get_Accounts(IZorAccounts** accounts) {
  if (!accounts) return E_POINTER;
  *accounts = m_pAccounts;
  if (m_pAccounts) m_pAccounts->AddRef();
  return S_OK;
}
