// The order client's order-history collection: made at final construction,
// installed as the trading state's histories, handed out as OrderHistories.
#include "CZorOrderClient.h"
#include "CZorOrderHistories.h"

HRESULT CZorOrderClient::CreateOrderHistories() {
  CComObject<CZorOrderHistories>* histories = nullptr;
  HRESULT hr = CComObject<CZorOrderHistories>::CreateInstance(&histories);
  if (FAILED(hr)) return hr;
  m_unkOrderHistories = histories->GetUnknown();
  m_pOrderHistories = histories;
  histories->SetOrderClient(this);
  m_trading.histories = &histories->DispatchSeam();
  return S_OK;
}

void CZorOrderClient::ReleaseOrderHistories() {
  m_trading.histories = TradingState().histories;
  m_pOrderHistories = nullptr;
  m_unkOrderHistories.Release();
}

HRESULT CZorOrderClient::get_OrderHistories(IZorOrderHistories** histories) {
  if (!histories) return E_POINTER;
  *histories = m_pOrderHistories;
  if (m_pOrderHistories) m_pOrderHistories->AddRef();
  return S_OK;
}
