// The order client's route collection: made at final construction, handed
// the preferences with SetPrefs, handed out as IZorOrderClient::Routes.
#include "CZorOrderClient.h"
#include "CZorRoutes.h"

HRESULT CZorOrderClient::CreateRoutes() {
  CComObject<CZorRoutes>* routes = nullptr;
  HRESULT hr = CComObject<CZorRoutes>::CreateInstance(&routes);
  if (FAILED(hr)) return hr;
  m_unkRoutes = routes->GetUnknown();
  m_pRoutes = routes;
  return S_OK;
}

HRESULT CZorOrderClient::get_Routes(IZorRoutes** routes) {
  if (!routes) return E_POINTER;
  *routes = m_pRoutes;
  if (m_pRoutes) m_pRoutes->AddRef();
  return S_OK;
}
