// The order client's route collection: made at final construction, handed
// out as IZorOrderClient::Routes. Until the collection is built there is none.
#include "CZorOrderClient.h"

HRESULT CZorOrderClient::CreateRoutes() { return S_OK; }

HRESULT CZorOrderClient::get_Routes(IZorRoutes** routes) {
  if (!routes) return E_POINTER;
  *routes = nullptr;
  return E_NOTIMPL;
}
