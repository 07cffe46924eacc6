// The order client's open-order collection: made at final construction,
// installed as the trading state's open orders, handed out as OpenOrders;
// each Connect starts the day's trades log afresh and closes the allocation
// log. Its cancels of many orders come back to the client's own cancel.
#include "CZorOpenOrders.h"
#include "CZorOrderClient.h"

HRESULT CZorOrderClient::CreateOpenOrders() {
  CComObject<CZorOpenOrders>* orders = nullptr;
  HRESULT hr = CComObject<CZorOpenOrders>::CreateInstance(&orders);
  if (FAILED(hr)) return hr;
  m_unkOpenOrders = orders->GetUnknown();
  m_pOpenOrders = orders;
  orders->SetOrderClient(this);
  orders->SetCanceller(this);
  m_trading.openOrders = orders;
  return S_OK;
}

void CZorOrderClient::ReleaseOpenOrders() {
  m_trading.openOrders = TradingState().openOrders;
  if (m_pOpenOrders) m_pOpenOrders->SetCanceller(nullptr);
  m_pOpenOrders = nullptr;
  m_unkOpenOrders.Release();
}

void CZorOrderClient::ReopenOrderLogs() {
  if (!m_pOpenOrders) return;
  OpenOrderLogs& logs = m_pOpenOrders->Logs();
  logs.CloseTradesLog();
  logs.OpenTradesLog();
  logs.CloseAllocLog();
}

HRESULT CZorOrderClient::get_OpenOrders(IZorOpenOrders** orders) {
  if (!orders) return E_POINTER;
  *orders = m_pOpenOrders;
  if (m_pOpenOrders) m_pOpenOrders->AddRef();
  return S_OK;
}
