// The order client's position collection: made at final construction,
// installed as the trading state's positions, handed out as Positions.
#include "CZorOrderClient.h"
#include "CZorPositions.h"

HRESULT CZorOrderClient::CreatePositions() {
  CComObject<CZorPositions>* positions = nullptr;
  HRESULT hr = CComObject<CZorPositions>::CreateInstance(&positions);
  if (FAILED(hr)) return hr;
  m_unkPositions = positions->GetUnknown();
  m_pPositions = positions;
  positions->SetOrderClient(this);
  m_trading.positions = positions;
  return S_OK;
}

void CZorOrderClient::ReleasePositions() {
  m_trading.positions = TradingState().positions;
  m_pPositions = nullptr;
  m_unkPositions.Release();
}

HRESULT CZorOrderClient::get_Positions(IZorPositions** positions) {
  if (!positions) return E_POINTER;
  *positions = m_pPositions;
  if (m_pPositions) m_pPositions->AddRef();
  return S_OK;
}
